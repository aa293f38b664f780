// Fades a text or an image back and forth. First version: the blink time only.
#pragma once

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"

namespace vantor {

class BlinkingObject : public Component, public LevelBlinking {
    VANTOR_COMPONENT(BlinkingObject)
public:
    float blinkingTimer = 1;
    void SetBlinkingTimer(float seconds) override { blinkingTimer = seconds; }
};

}  // namespace vantor
