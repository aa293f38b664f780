// What an audio output must do: decode clips, start, re-level and stop voices, and say which
// are still sounding. The audio system above it keeps the sources, the mixer and the voices;
// a backend only plays. One file per backend: SDL_mixer (SdlAudioBackend.cpp) and the silent
// one used when there is no audio device (SilentAudioBackend.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vantor {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "sdl:<driver>" or "silent".
    virtual std::string name() const = 0;
    virtual bool silent() const { return false; }

    // Fills `clip` (handle, length) from a WAV or OGG file; on failure returns false and puts
    // the reason in `error`. Streamed clips keep their bytes in the clip.
    virtual bool Decode(AudioClip& clip, std::vector<uint8_t> bytes, std::string& error) = 0;

    // Starts a voice at a linear gain in [0, 1]; returns its handle, or -1 when nothing could
    // start (no free channel, undecoded clip). A handle is not reused while its voice sounds.
    virtual int64_t Play(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetGain(int64_t voice, float gain) = 0;
    virtual void Stop(int64_t voice) = 0;
    // A paused voice keeps its place and counts as playing until it is stopped.
    virtual bool IsPlaying(int64_t voice) const = 0;
    virtual void Pause(int64_t /*voice*/) {}
    virtual void Resume(int64_t /*voice*/) {}
    // Real time passing, for backends that keep time themselves.
    virtual void Advance(float /*seconds*/) {}
};

// The SDL_mixer backend on the default driver, else on the "dummy" driver, else the silent
// backend; each fallback writes one log line.
std::unique_ptr<AudioBackend> OpenAudioBackend();
// Loads the sound library OpenAudioBackend uses, and nothing else (no device, no SDL call): safe
// on a thread of its own, so a start can load it while the window opens. Later calls wait for it.
void LoadAudioLibrary();
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

}  // namespace vantor
