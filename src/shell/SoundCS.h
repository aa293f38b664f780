// Sound: effects and music. First version: the music source and its switch, and the effects the
// level plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LevelSeams.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace vantor {

class SoundCS : public Component, public LevelSound {
    VANTOR_COMPONENT(SoundCS)
public:
    using Sound = GameSound;
    struct Clip {
        std::string nombreAudio;
        Sound nameAudioClip = Sound::isVoid;
        std::shared_ptr<AudioClip> audioClip;
    };

    static SoundCS* instance;

    // Authored in the order of Sound from Tap1: entry 0 the tap, entry 1 the collision, ...
    Ref<AudioSource> audioSourceSounds;
    std::vector<Clip> clips;

    Ref<AudioSource> audioSourceMusic;

    void PlayMusic() override {
        if (audioSourceMusic) audioSourceMusic->Play();
    }
    void StopMusic() override {
        if (audioSourceMusic) audioSourceMusic->Stop();
    }

    void PlaySoundTap() override { PlayEntry(0); }
    void PlaySoundColision() override { PlayEntry(1); }
    void PlaySoundExplosion() override {}
    // Plays the effect authored under `sound` once, wherever it sits in `clips`.
    void PlayOneTime(Sound sound) override {
        for (const Clip& c : clips)
            if (c.nameAudioClip == sound && c.audioClip && audioSourceSounds) {
                audioSourceSounds->PlayOneShot(c.audioClip);
                return;
            }
    }

    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    void PlayEntry(size_t i) {
        if (audioSourceSounds && i < clips.size() && clips[i].audioClip) audioSourceSounds->PlayOneShot(clips[i].audioClip);
    }
};

}  // namespace vantor
