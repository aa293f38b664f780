/*
 * Turns a component's play, pause, volume and mute calls into requests to the current audio
 * system, which holds the actual voices. The source remembers just the voice id of its main clip;
 * one-shots are reached through the source pointer stored with their voices. With no audio system
 * the settings still change, but nothing sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

// The copy starts unpaused and with no voice, so it cannot stop or report the original's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), outputGroup(o.outputGroup),
      volume_(o.volume_), mute_(o.mute_) {}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (auto* a = AudioSystem::Current()) a->Refresh(this);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (auto* a = AudioSystem::Current()) a->Refresh(this);
}

void AudioSource::Play() {
    auto* a = AudioSystem::Current();
    if (!a) return;
    // Ends just the main voice; one-shots play on.
    if (main_) a->Stop(main_);
    main_ = 0;
    if (!clip) {
        Log::Warning("AudioSource on " + (gameObject() ? gameObject()->name() : std::string("nothing")) +
                     " has no clip to play");
        return;
    }
    main_ = a->Play(this, clip, loop, 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was given no clip");
        return;
    }
    if (auto* a = AudioSystem::Current()) a->Play(this, oneShot, false, std::max(0.0f, volumeScale));
}

void AudioSource::Stop() {
    main_ = 0;
    if (auto* a = AudioSystem::Current()) a->StopAll(this);
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    if (auto* a = AudioSystem::Current()) a->Pause(this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (auto* a = AudioSystem::Current()) a->Resume(this);
}

bool AudioSource::isPlaying() const {
    const auto* a = AudioSystem::Current();
    // main_ may name a voice that has already finished, so the system is asked as well.
    return a && main_ && a->IsPlaying(main_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() { Stop(); }
// Voices hold a raw pointer to this source, so they must be gone before it is.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace vantor
