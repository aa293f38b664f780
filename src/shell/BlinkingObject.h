// Fades a text or an image back and forth. First version: the blink time only.
#pragma once

#include "engine/scene/Component.h"

namespace vantor {

class BlinkingObject : public Component {
    VANTOR_COMPONENT(BlinkingObject)
public:
    float blinkingTimer = 1;
};

}  // namespace vantor
