// The SDL_mixer backend: effects on mixing channels, music on SDL_mixer's one music stream.
// SDL_mixer does not fall back by itself when there is no device, so opening tries the
// default driver, then the "dummy" driver, then gives the silent backend.
//
// SDL_mixer is loaded when a device is first opened rather than with the program: with its
// codecs and sound servers it brings some thirty libraries that a run without sound (headless,
// the tools) would load for nothing, a good part of the time a start takes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/LazyLibrary.h"

namespace vantor {
namespace {

// Effect handles are the channel numbers 0 to 31.
constexpr int kChannels = 32;
// Music handles lie above every channel number, so a comparison with this base tells the two kinds
// apart.
constexpr int64_t kMusicHandleBase = int64_t(1) << 32;

// The SDL_mixer functions the backend uses, from the library loaded at first use.
struct MixerLibrary {
    // decltype takes each signature from the SDL_mixer header without calling or linking the
    // function, so the pointers cannot drift from the declared types.
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_MusicDuration) MusicDuration = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
};

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Looks up one function and, on failure, adds its name to a comma-separated list, so a single
// message can name everything that is absent.
template <class F>
void Bind(void* library, const char* name, F& into, std::string& missing) {
    if (!BindFunction(library, name, into)) missing += (missing.empty() ? "" : ", ") + std::string(name);
}

// Loaded once and kept for the run; null, with the reason in `error`, when it cannot be.
const MixerLibrary* Mixer(std::string& error) {
    // Function-local statics are initialised once, and a second thread arriving meanwhile waits
    // for the first. That is what lets LoadAudioLibrary run on its own thread. The failure text is
    // kept too, so later callers receive the same reason.
    static MixerLibrary mixer;
    static std::string failure;
    static const bool loaded = [] {
        void* library = OpenLibrary(kMixerLibrary, failure);
        if (!library) return false;
        std::string missing;
        MixerLibrary& m = mixer;
        Bind(library, "Mix_Init", m.Init, missing);
        Bind(library, "Mix_Quit", m.Quit, missing);
        Bind(library, "Mix_OpenAudio", m.OpenAudio, missing);
        Bind(library, "Mix_CloseAudio", m.CloseAudio, missing);
        Bind(library, "Mix_AllocateChannels", m.AllocateChannels, missing);
        Bind(library, "Mix_QuerySpec", m.QuerySpec, missing);
        Bind(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing);
        Bind(library, "Mix_LoadMUS_RW", m.LoadMUS_RW, missing);
        Bind(library, "Mix_FreeChunk", m.FreeChunk, missing);
        Bind(library, "Mix_FreeMusic", m.FreeMusic, missing);
        Bind(library, "Mix_MusicDuration", m.MusicDuration, missing);
        Bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
        Bind(library, "Mix_PlayMusic", m.PlayMusic, missing);
        Bind(library, "Mix_Volume", m.Volume, missing);
        Bind(library, "Mix_VolumeMusic", m.VolumeMusic, missing);
        Bind(library, "Mix_HaltChannel", m.HaltChannel, missing);
        Bind(library, "Mix_HaltMusic", m.HaltMusic, missing);
        Bind(library, "Mix_Pause", m.Pause, missing);
        Bind(library, "Mix_PauseMusic", m.PauseMusic, missing);
        Bind(library, "Mix_Resume", m.Resume, missing);
        Bind(library, "Mix_ResumeMusic", m.ResumeMusic, missing);
        Bind(library, "Mix_Playing", m.Playing, missing);
        Bind(library, "Mix_PlayingMusic", m.PlayingMusic, missing);
        // The table is accepted whole or not at all, so the backend calls through its pointers
        // without testing them.
        if (missing.empty()) return true;
        failure = std::string(kMixerLibrary) + " lacks " + missing;
        // Pointers bound before the failure are invalid after this, but the function then returns
        // null and the table is not handed out.
        dlclose(library);
        return false;
    }();
    if (!loaded) error = failure;
    return loaded ? &mixer : nullptr;
}

// SDL_mixer volumes run from 0 to 128: gain 0.5 gives 64. The mixer can produce gains up to 10 for
// a group at +20 dB, and anything above 1 is held at 128.
int ToVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Expects a device already opened by TryOpen and takes over closing it. Every voice call sorts its
// handle the same way: music at or above kMusicHandleBase, a channel from 0 up, and nothing for
// negative values.
class SdlAudioBackend final : public AudioBackend {
public:
    explicit SdlAudioBackend(const MixerLibrary& mix) : mix_(mix) {
        mix_.AllocateChannels(kChannels);
        const char* driver = SDL_GetCurrentAudioDriver();
        name_ = std::string("sdl:") + (driver ? driver : "unknown");
    }
    ~SdlAudioBackend() override {
        // Channel -1 means all channels. Sound is halted before the device closes, and the audio
        // subsystem started in TryOpen is released last.
        mix_.HaltChannel(-1);
        mix_.HaltMusic();
        mix_.CloseAudio();
        mix_.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string name() const override { return name_; }

    bool Decode(AudioClip& clip, std::vector<uint8_t> bytes, std::string& error) override {
        // Probed before the bytes are moved away; the result serves only as a fallback length for
        // streamed clips.
        const auto info = ProbeSound(bytes.data(), bytes.size());
        if (clip.streamed) {
            // SDL_RWFromConstMem does not copy, and music is decoded while it plays, so the bytes
            // must live in the clip as long as the music does.
            clip.bytes = std::move(bytes);
            SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
            // The 1 hands the reader over to SDL_mixer, which closes it; the effect path below
            // passes 0 and closes it itself.
            Mix_Music* music = rw ? mix_.LoadMUS_RW(rw, 1) : nullptr;
            if (!music) {
                error = SDL_GetError();
                clip.bytes.clear();
                return false;
            }
            // The deleter carries its own copy of the function pointer, so it does not depend on
            // this backend object.
            clip.handle = std::shared_ptr<void>(
                music, [release = mix_.FreeMusic](void* m) { release(static_cast<Mix_Music*>(m)); });
            const double duration = mix_.MusicDuration(music);
            // SDL_mixer reports a negative duration when it cannot tell; the probed length is used
            // then, or 0.
            clip.length = duration > 0 ? static_cast<float>(duration) : (info ? info->length : 0.0f);
            return true;
        }
        // Closed here rather than by the loader, which leaks it on some refusals.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The whole effect is decoded here, so unlike music it no longer needs the file's bytes
        // afterwards.
        Mix_Chunk* chunk = rw ? mix_.LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) {
            error = SDL_GetError();
            return false;
        }
        clip.handle =
            std::shared_ptr<void>(chunk, [release = mix_.FreeChunk](void* c) { release(static_cast<Mix_Chunk*>(c)); });
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The decoded chunk is in the device's format, not the file's, so its length is measured
        // with the device's figures. At 44100 Hz, stereo and 16 bits, a frame takes 4 bytes and
        // 88200 bytes last 0.5 seconds.
        if (mix_.QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
            const double frameBytes = double(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
            clip.length = static_cast<float>(chunk->alen / frameBytes / frequency);
        }
        return true;
    }

    int64_t Play(const AudioClip& clip, bool loop, float gain) override {
        if (!clip.handle) return -1;
        if (clip.streamed) {
            auto* music = static_cast<Mix_Music*>(clip.handle.get());
            mix_.VolumeMusic(ToVolume(gain));
            // A loop count of -1 repeats without end; 0 plays once.
            if (mix_.PlayMusic(music, loop ? -1 : 0) != 0) return -1;
            // Each start gets a fresh handle. After a second start, the first handle no longer
            // equals music_, so a late Stop or SetGain on it leaves the new music alone.
            music_ = kMusicHandleBase + ++musicCount_;
            return music_;
        }
        // Choose an idle channel and level it before it starts, so no sound leaks out loud.
        for (int ch = 0; ch < mix_.AllocateChannels(-1); ++ch) {
            // Mix_Playing also counts paused channels, so a paused voice keeps its channel and
            // cannot be overwritten.
            if (mix_.Playing(ch)) continue;
            mix_.Volume(ch, ToVolume(gain));
            // The final -1 sets no time limit on the sound.
            if (mix_.PlayChannelTimed(ch, static_cast<Mix_Chunk*>(clip.handle.get()), loop ? -1 : 0, -1) < 0) return -1;
            return ch;
        }
        // All channels are busy: the new sound is dropped rather than cutting off an older one.
        return -1;
    }

    void SetGain(int64_t voice, float gain) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) mix_.VolumeMusic(ToVolume(gain));
        } else if (voice >= 0) {
            mix_.Volume(static_cast<int>(voice), ToVolume(gain));
        }
    }

    void Stop(int64_t voice) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) mix_.HaltMusic();
        } else if (voice >= 0) {
            // The check for negative handles matters: SDL_mixer takes channel -1 as all channels,
            // so passing on a failed handle would silence every effect.
            mix_.HaltChannel(static_cast<int>(voice));
        }
    }

    void Pause(int64_t voice) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) mix_.PauseMusic();
        } else if (voice >= 0) {
            mix_.Pause(static_cast<int>(voice));
        }
    }

    void Resume(int64_t voice) override {
        if (voice >= kMusicHandleBase) {
            if (voice == music_) mix_.ResumeMusic();
        } else if (voice >= 0) {
            mix_.Resume(static_cast<int>(voice));
        }
    }

    bool IsPlaying(int64_t voice) const override {
        // Paused music still counts as playing here, as paused channels do below, so FrameEnd
        // keeps their voices.
        if (voice >= kMusicHandleBase) return voice == music_ && mix_.PlayingMusic();
        return voice >= 0 && mix_.Playing(static_cast<int>(voice));
    }

private:
    const MixerLibrary& mix_;
    std::string name_;
    // The handle of the latest music start; -1 until there is one, which matches no music handle.
    int64_t music_ = -1;
    int64_t musicCount_ = 0;
};

// Either leaves the audio subsystem and device open or undoes what it started, so it can be called
// again with another driver.
bool TryOpen(const MixerLibrary& mix, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    mix.Init(MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz holds about 23 ms of sound.
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is taken before the cleanup calls, which could replace it.
        error = SDL_GetError();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

void LoadAudioLibrary() {
    std::string error;
    // The reason is ignored here because Mixer keeps it for OpenAudioBackend to log.
    Mixer(error);
}

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    std::string error;
    const MixerLibrary* mix = Mixer(error);
    if (!mix) {
        Log::Warning("Audio: " + error + "; running silent");
        return MakeSilentAudioBackend();
    }
    if (TryOpen(*mix, error)) return std::make_unique<SdlAudioBackend>(*mix);
    // No device: the game goes on without sound, and says so once.
    const std::string reason = error;
    // Override priority makes the hint win even over a driver chosen in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = TryOpen(*mix, error);
    // Reset whether or not the attempt worked, so the dummy driver is not forced on later opens.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        Log::Warning("Audio: no sound device (" + reason + "); playing silently through the dummy driver");
        return std::make_unique<SdlAudioBackend>(*mix);
    }
    // Both reasons are logged: the first was copied because the second attempt writes into the
    // same string.
    Log::Warning("Audio: no sound device (" + reason + ", and the dummy driver: " + error + "); running silent");
    return MakeSilentAudioBackend();
}

}  // namespace vantor
