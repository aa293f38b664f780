// Sound: effects and music. First version: the music switch.
#pragma once

#include "engine/scene/Component.h"

namespace vantor {

class SoundCS : public Component {
    VANTOR_COMPONENT(SoundCS)
public:
    static SoundCS* instance;

    void PlayMusic() { musicPlaying = true; }
    void StopMusic() { musicPlaying = false; }
    bool MusicPlaying() const { return musicPlaying; }

    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    bool musicPlaying = false;
};

}  // namespace vantor
