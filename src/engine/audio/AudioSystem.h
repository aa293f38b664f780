// The audio service: the backend, the mixer, and every voice that plays, with the source it
// belongs to. A voice's gain is its source's volume times the one-shot scale times the gain of
// the source's mixer group (and the master), or 0 while the source is muted; it follows every
// change of those. Finished voices are dropped at the end of each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace vantor {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    using VoiceId = uint64_t;
    struct Voice {
        VoiceId id = 0;
        const AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
        bool loop = false;
        float gain = 0;  // as last given to the backend
        int64_t handle = -1;
    };

    // With no backend given, opens the device (OpenAudioBackend).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently made audio system that still lives.
    static AudioSystem* Current();

    AudioMixer& mixer() { return mixer_; }
    const AudioBackend& backend() const { return *backend_; }

    // A packaged sound ("Sounds/tap" finds Sounds/tap.wav or .ogg). Streamed clips (music) are
    // decoded while they play, and read when they first play. A missing file logs one line and
    // gives null; so does an unreadable one, or for a streamed clip its first play gives no voice.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path, bool streamed = false);
    std::shared_ptr<AudioClip> ClipFromBytes(const std::string& name, std::vector<uint8_t> bytes, bool streamed = false);

    // Starts a voice for `source` (which may be null); 0 when nothing could start.
    VoiceId Play(const AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop, float scale);
    void Stop(VoiceId id);
    void StopAll(const AudioSource* source);
    // Pauses or resumes every voice of a source; its new voices start paused while it is.
    void Pause(const AudioSource* source);
    void Resume(const AudioSource* source);
    bool IsPlaying(VoiceId id) const;
    // Recomputes the gains of one source's voices (all voices when null).
    void Refresh(const AudioSource* source = nullptr);

    // What is playing now, in the order it started.
    const std::vector<Voice>& voices() const { return voices_; }
    int VoiceCount(const AudioSource* source) const;

    void FrameEnd() override;

private:
    float GainOf(const Voice& v) const;
    // Reads and decodes a streamed clip's resource if it is still waiting; false when it cannot.
    bool ReadPending(AudioClip& clip);

    AudioSystem* previous_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace vantor
