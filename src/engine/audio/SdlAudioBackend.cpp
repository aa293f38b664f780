// The SDL_mixer backend: effects on mixing channels, music on SDL_mixer's one music stream.
// SDL_mixer does not fall back by itself when there is no device, so opening tries the
// default driver, then the "dummy" driver, then gives the silent backend.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/audio/AudioBackend.h"

namespace vantor {
namespace {

constexpr int kChannels = 32;
constexpr int64_t kMusicHandleBase = int64_t(1) << 32;

int ToVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() {
        Mix_AllocateChannels(kChannels);
        const char* driver = SDL_GetCurrentAudioDriver();
        name_ = std::string("sdl:") + (driver ? driver : "unknown");
    }
    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string name() const override { return name_; }

    bool Decode(AudioClip& clip, std::vector<uint8_t> bytes, std::string& error) override {
        const auto info = ProbeSound(bytes.data(), bytes.size());
        if (clip.streamed) {
            clip.bytes = std::move(bytes);
            SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
            Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
            if (!music) {
                error = Mix_GetError();
                clip.bytes.clear();
                return false;
            }
            clip.handle = std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
            const double duration = Mix_MusicDuration(music);
            clip.length = duration > 0 ? static_cast<float>(duration) : (info ? info->length : 0.0f);
            return true;
        }
        // Closed here rather than by the loader, which leaks it on some refusals.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        clip.handle = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
            const double frameBytes = double(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
            clip.length = static_cast<float>(chunk->alen / frameBytes / frequency);
        }
        return true;
    }

    int64_t Play(const AudioClip& clip, bool loop, float gain) override {
        if (!clip.handle) return -1;
        if (clip.streamed) {
            auto* music = static_cast<Mix_Music*>(clip.handle.get());
            Mix_VolumeMusic(ToVolume(gain));
            if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) return -1;
            music_ = kMusicHandleBase + ++musicCount_;
            return music_;
        }
        // Choose an idle channel and level it before it starts, so no sound leaks out loud.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
            if (Mix_Playing(ch)) continue;
            Mix_Volume(ch, ToVolume(gain));
            if (Mix_PlayChannel(ch, static_cast<Mix_Chunk*>(clip.handle.get()), loop ? -1 : 0) < 0) return -1;
            return ch;
        }
        return -1;
    }

    void SetGain(int64_t voice, float gain) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) Mix_VolumeMusic(ToVolume(gain));
        } else if (voice >= 0) {
            Mix_Volume(static_cast<int>(voice), ToVolume(gain));
        }
    }

    void Stop(int64_t voice) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) Mix_HaltMusic();
        } else if (voice >= 0) {
            Mix_HaltChannel(static_cast<int>(voice));
        }
    }

    void Pause(int64_t voice) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) Mix_PauseMusic();
        } else if (voice >= 0) {
            Mix_Pause(static_cast<int>(voice));
        }
    }

    void Resume(int64_t voice) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) Mix_ResumeMusic();
        } else if (voice >= 0) {
            Mix_Resume(static_cast<int>(voice));
        }
    }

    bool IsPlaying(int64_t voice) const override {
        if (voice >= kMusicHandleBase) return voice == music_ && Mix_PlayingMusic();
        return voice >= 0 && Mix_Playing(static_cast<int>(voice));
    }

private:
    std::string name_;
    int64_t music_ = -1;
    int64_t musicCount_ = 0;
};

bool TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    std::string error;
    if (TryOpen(error)) return std::make_unique<SdlAudioBackend>();
    // No device: the game goes on without sound, and says so once.
    const std::string reason = error;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = TryOpen(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        Log::Warning("Audio: no sound device (" + reason + "); playing silently through the dummy driver");
        return std::make_unique<SdlAudioBackend>();
    }
    Log::Warning("Audio: no sound device (" + reason + ", and the dummy driver: " + error + "); running silent");
    return MakeSilentAudioBackend();
}

}  // namespace vantor
