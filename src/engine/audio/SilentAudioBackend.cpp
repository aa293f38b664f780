// The backend with no device: clips are checked, not decoded, and voices run on the frame clock
// for as long as their clip lasts, so what plays and at what gain can be tested.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace vantor {
namespace {

class SilentAudioBackend final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }

    bool Decode(AudioClip& clip, std::vector<uint8_t> bytes, std::string& error) override {
        const auto info = ProbeSound(bytes.data(), bytes.size());
        if (!info) {
            error = "not a WAV or OGG Vorbis sound";
            return false;
        }
        clip.length = info->length;
        clip.handle = std::make_shared<SoundInfo>(*info);
        if (clip.streamed) clip.bytes = std::move(bytes);
        return true;
    }

    int64_t Play(const AudioClip& clip, bool loop, float gain) override {
        if (!clip.handle) return -1;
        if (clip.streamed) {
            // One music stream at a time, as on the device.
            for (auto it = voices_.begin(); it != voices_.end();)
                it = it->second.streamed ? voices_.erase(it) : std::next(it);
        }
        voices_[next_] = Voice{clip.length, 0.0f, loop, clip.streamed, gain};
        return next_++;
    }
    void SetGain(int64_t voice, float gain) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
    }
    void Stop(int64_t voice) override { voices_.erase(voice); }
    bool IsPlaying(int64_t voice) const override { return voices_.contains(voice); }
    void Pause(int64_t voice) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
    }
    void Resume(int64_t voice) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
    }

    void Advance(float seconds) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (!v.paused) v.elapsed += seconds;
            it = !v.loop && v.elapsed >= v.length ? voices_.erase(it) : std::next(it);
        }
    }

private:
    struct Voice {
        float length;
        float elapsed;
        bool loop;
        bool streamed;
        float gain;
        bool paused = false;
    };
    std::unordered_map<int64_t, Voice> voices_;
    int64_t next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace vantor
