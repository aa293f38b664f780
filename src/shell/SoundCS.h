// Sound: effects and music. First version: the music source and its switch.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace vantor {

class SoundCS : public Component {
    VANTOR_COMPONENT(SoundCS)
public:
    static SoundCS* instance;

    Ref<AudioSource> audioSourceMusic;

    void PlayMusic() {
        if (audioSourceMusic) audioSourceMusic->Play();
    }
    void StopMusic() {
        if (audioSourceMusic) audioSourceMusic->Stop();
    }

    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace vantor
