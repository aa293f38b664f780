// Fades a text or an image back and forth between two alphas, one fixed step a frame; a sweep
// takes about blinkingTimer seconds at the frame rate measured when the step was worked out.
#pragma once

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace vantor {

class Image;
class Text;

class BlinkingObject : public Component, public LevelBlinking {
    VANTOR_COMPONENT(BlinkingObject)
public:
    enum class BlinkingType { TextBlinking = 0, ImageBlinking = 1 };

    float blinkingTimer = 1;
    Ref<Image> imageToBlink;
    Ref<Text> textToBlink;
    float alfaInit = 0, alfaFinish = 1;
    BlinkingType Type = BlinkingType::ImageBlinking;
    float alfaActual = 0;
    float timeMultiplier = 0;
    bool goUp = true;
    float prevBlinkingTimer = 0;

    void SetBlinkingTimer(float seconds) override { blinkingTimer = seconds; }
    void OnEnable() override;
    void Update() override;
};

}  // namespace vantor
