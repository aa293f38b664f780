// The level gift: every first-time win of an ordinary level fills a meter by its gallery's share;
// the win that fills it opens the gift, which grants the next background of the list. The meter
// ("prefGiftStatus", flushed at every change) is back at 0 the moment it fills, claimed or not,
// and the gift panel is no longer shown once every background is owned.
//
// `LevelGiftController` holds the meter and drives the panel after the victory panel;
// `GiftController` animates its bar and percentage.
#pragma once

#include <functional>
#include <string>

#include "core/Color.h"
#include "core/SettingsKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Tween.h"

namespace vantor {

class Image;
class RectTransform;
class SkinManager;
class Text;

class GiftController : public Component {
    VANTOR_COMPONENT(GiftController)
public:
    GiftController() = default;
    GiftController(const GiftController&) = default;

    Ref<RectTransform> giftRelleno;  // the bar, its height the meter
    Ref<Image> techoRelleno;         // the top of the bar
    Ref<Image> imageToFill;          // drawn by a fill fraction
    Ref<Text> txtPercent;
    Color techoColor{1.0f, 0.85f, 0.25f, 1};
    float maxHeight = 400;  // the bar's height for a full meter

    // Animates the bar from fillInit to fillEnd (heights) over timeToFill seconds.
    void FillGift(float fillInit, float fillEnd, float timeToFill);
    // One step of the animation at height `val`.
    void ShowFill(float val);
};

class LevelGiftController : public Component {
    VANTOR_COMPONENT(LevelGiftController)
public:
    static LevelGiftController* Instance() { return instance_; }

    Ref<SceneObject> giftPanel, giftUI, giftEnterAnim, giftAnimation;
    Ref<SceneObject> nextBTN, claimBTN, noThanksBTN, useSkinBtn;
    Ref<GiftController> giftController;
    Ref<SkinManager> skinManager;
    float giftStatus = 0;
    float giftIncrement = 0.2f;  // set by the progression to the played gallery's share
    float timeToFill = 1;
    std::string prefGiftStatus = std::string(keys::prefGiftStatus);
    TweenId leanDelayID = 0;
    // The level controller's bonus mode, and its way on to the next level; wired by the game.
    std::function<bool()> modoBonus;
    std::function<void()> siguienteNivel;

    // The step after the victory panel of a first-time win.
    void UpdateGiftStatus();
    void UpdateUI();
    void UpdateGiftUI();
    void IncrementGiftStatus();
    void GiftPanelInit();
    void ClaimGift();
    // The stored meter: 0 when absent; a value outside [0, 1) or not a number reads as 0 with a
    // log line.
    float GetGiftStatus() const;
    void ResetGift();
    void SaveGiftStatus();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static LevelGiftController* instance_;
};

}  // namespace vantor
