/*
 * Tracks each playing voice beside the backend handle that sounds it, and keeps the backend's
 * levels in step with sources and mixer. Play reads a waiting clip, computes the gain, starts the
 * backend and only then records the voice. Volume, mute and mixer changes arrive through Refresh,
 * and FrameEnd removes voices the backend reports as finished. Sources are held as plain pointers,
 * so a source must call StopAll before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Resources.h"

namespace vantor {
namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : previous_(g_current), backend_(backend ? std::move(backend) : OpenAudioBackend()) {
    g_current = this;
    // A mixer change can affect any group, so all voices are recomputed.
    mixer_.onChange = [this] { Refresh(); };
}

AudioSystem::~AudioSystem() {
    // Voices are stopped before clearing the list releases their clips, while the backend is still
    // open.
    for (const Voice& v : voices_) backend_->Stop(v.handle);
    voices_.clear();
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path, bool streamed) {
    if (streamed) {
        // Only the file's presence is checked here; reading and decoding wait for ReadPending.
        if (Resources::Locate(path).empty()) {
            Log::Warning("Audio: no sound file " + path);
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = path;
        clip->streamed = true;
        clip->pendingResource = path;
        return clip;
    }
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) {
        Log::Warning("Audio: no sound file " + path);
        return nullptr;
    }
    return ClipFromBytes(path, std::move(*bytes), streamed);
}

std::shared_ptr<AudioClip> AudioSystem::ClipFromBytes(const std::string& name, std::vector<uint8_t> bytes, bool streamed) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->streamed = streamed;
    std::string error;
    if (!backend_->Decode(*clip, std::move(bytes), error)) {
        Log::Warning("Audio: cannot read sound " + name + " (" + error + ")");
        return nullptr;
    }
    return clip;
}

float AudioSystem::GainOf(const Voice& v) const {
    // A voice without a source has no group or volume of its own, so only its scale and the master
    // apply.
    if (!v.source) return v.scale * mixer_.GroupGain("OutMaster");
    if (v.source->mute()) return 0.0f;
    return v.source->volume() * v.scale * mixer_.GroupGain(v.source->outputGroup);
}

bool AudioSystem::ReadPending(AudioClip& clip) {
    if (clip.pendingResource.empty()) return true;
    // The path is cleared before the attempt, so a failing file is read and logged once, not on
    // every play.
    const std::string path = std::exchange(clip.pendingResource, std::string());
    auto bytes = Resources::LoadBytes(path);
    // This text stands when no bytes were loaded; Decode can replace it with its own reason.
    std::string error = "the file cannot be read";
    if (bytes && backend_->Decode(clip, std::move(*bytes), error)) return true;
    Log::Warning("Audio: cannot read sound " + path + " (" + error + ")");
    return false;
}

AudioSystem::VoiceId AudioSystem::Play(const AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop, float scale) {
    if (!clip || !ReadPending(*clip)) return 0;
    Voice v;
    // Ids start at 1 and count up, so 0 can mean no voice. A failed start uses up an id.
    v.id = nextId_++;
    v.source = source;
    v.clip = std::move(clip);
    v.scale = scale;
    v.loop = loop;
    // The gain is computed first so that the voice starts at its proper level.
    v.gain = GainOf(v);
    v.handle = backend_->Play(*v.clip, loop, v.gain);
    if (v.handle < 0) return 0;
    if (source && source->paused()) backend_->Pause(v.handle);
    // A channel that finished since the last frame may have been given to this voice, and a
    // new music stream replaces the old one.
    std::erase_if(voices_, [&](const Voice& o) {
        // If channel 3 fell idle and was handed out again, the old entry would still hold handle
        // 3, and stopping that old voice would cut off the new one.
        return o.handle == v.handle || (v.clip->streamed && o.clip->streamed);
    });
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::Stop(VoiceId id) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id == id) {
            backend_->Stop(it->handle);
            voices_.erase(it);
            return;
        }
    }
}

void AudioSystem::StopAll(const AudioSource* source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source != source) return false;
        backend_->Stop(v.handle);
        return true;
    });
}

void AudioSystem::Pause(const AudioSource* source) {
    for (const Voice& v : voices_)
        if (v.source == source) backend_->Pause(v.handle);
}

void AudioSystem::Resume(const AudioSource* source) {
    for (const Voice& v : voices_)
        if (v.source == source) backend_->Resume(v.handle);
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    // A voice that ended during this frame is still listed until FrameEnd, hence the question to
    // the backend.
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == id && backend_->IsPlaying(v.handle); });
}

void AudioSystem::Refresh(const AudioSource* source) {
    for (Voice& v : voices_) {
        if (source && v.source != source) continue;
        const float gain = GainOf(v);
        // Voices whose gain did not change cost no backend call.
        if (gain != v.gain) backend_->SetGain(v.handle, gain);
        v.gain = gain;
    }
}

int AudioSystem::VoiceCount(const AudioSource* source) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }));
}

void AudioSystem::FrameEnd() {
    // Real time is used, so the time scale does not affect it. Advancing before the sweep lets a
    // voice that ends now be dropped in this same frame.
    if (auto* engine = Engine::Current()) backend_->Advance(engine->clock().unscaledDeltaTime);
    std::erase_if(voices_, [&](const Voice& v) { return !backend_->IsPlaying(v.handle); });
}

}  // namespace vantor
