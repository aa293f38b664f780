/*
 * Runs the gift meter, a stored share from 0 to below 1 that grows by giftIncrement and offers a
 * gift when it reaches 1. UpdateGiftStatus drives it: the panel and the bar are drawn from the old
 * share, and only then is the new one stored. Both drawing steps repeat the same test for a full
 * meter, so they have to agree and to run before the increment. ClaimGift then hands over the skin
 * through the skin manager.
 */
#include "economy/LevelGift.h"

#include <cmath>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsStore.h"
#include "economy/EconomySound.h"
#include "economy/SkinManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantor {

namespace {
void Show(const Ref<SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void GiftController::FillGift(float fillInit, float fillEnd, float timeToFill) {
    Ref<GiftController> self(this);
    Tweens::Value(gameObject(), fillInit, fillEnd, timeToFill).SetOnUpdate([self](float val) {
        if (self) self->ShowFill(val);
    });
}

// val is a height, not a share: with maxHeight 200, a val of 50 gives 0.25 and the text "25%". A
// maxHeight of 0 gives a share of 0 and avoids the division.
void GiftController::ShowFill(float val) {
    if (giftRelleno) giftRelleno->SetSizeDelta(Vec2(giftRelleno->sizeDelta().x, val));
    const float share = maxHeight > 0 ? val / maxHeight : 0;
    if (imageToFill) imageToFill->fillAmount = share;
    if (txtPercent) txtPercent->SetText(std::to_string(static_cast<int>(std::lround(share * 100))) + "%");
    if (val >= maxHeight && techoRelleno) techoRelleno->color = techoColor;
}

LevelGiftController* LevelGiftController::instance_ = nullptr;

void LevelGiftController::Awake() {
    if (!instance_) instance_ = this;
}

void LevelGiftController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void LevelGiftController::Start() {
    if (!skinManager) skinManager = SkinManager::instance;
    giftStatus = GetGiftStatus();
    Show(giftPanel, false);
}

// Bonus mode leaves the meter and the panel untouched. With 6 backgrounds, a last owned value of 5
// skips the gift and goes straight to the next level, as does a missing skin manager.
void LevelGiftController::UpdateGiftStatus() {
    const int last = skinManager ? skinManager->GetLastOwnBg() : 0;
    if (modoBonus && modoBonus()) return;
    const int backgrounds = skinManager ? static_cast<int>(skinManager->BgCards().size()) : 0;
    if (last < backgrounds - 1) {
        UpdateUI();
        UpdateGiftUI();
        IncrementGiftStatus();
        return;
    }
    Log::Info("ya no hay mas fondos");
    if (siguienteNivel) siguienteNivel();
}

void LevelGiftController::GiftPanelInit() {
    Show(giftPanel, false);
    Show(giftAnimation, false);
    Show(giftUI, true);
    Show(claimBTN, false);
    Show(noThanksBTN, false);
    Show(nextBTN, true);
    Show(useSkinBtn, false);
}

void LevelGiftController::UpdateUI() {
    GiftPanelInit();
    Show(giftPanel, true);
    Show(noThanksBTN, false);
    // With 0.75 stored and an increment of 0.25 the sum is 1, so the claim button takes the place
    // of the next button.
    if (giftStatus + giftIncrement >= 1) {
        Show(nextBTN, false);
        Show(claimBTN, true);
        Ref<SceneObject> decline = noThanksBTN;
        // The decline button comes 3 seconds late. The id is kept so that ClaimGift can cancel the
        // call if it is still waiting.
        leanDelayID = Tweens::DelayedCall(3.0f, [decline] {
            if (decline) decline->SetActive(true);
        });
    } else {
        Show(nextBTN, true);
        Show(claimBTN, false);
        Show(noThanksBTN, false);
    }
}

void LevelGiftController::UpdateGiftUI() {
    const bool fills = giftStatus + giftIncrement >= 1;
    Show(giftUI, !fills);
    Show(giftEnterAnim, fills);
    if (!giftController) return;
    GiftController* bar = giftController.Get();
    const float h = bar->maxHeight;
    // Sets the bar to its old height before the tween: a share of 0.25 growing by 0.25 with height
    // 200 starts at 50 and ends at 100.
    if (bar->giftRelleno) bar->giftRelleno->SetSizeDelta(Vec2(bar->giftRelleno->sizeDelta().x, giftStatus * h));
    bar->FillGift(giftStatus * h, (giftStatus + giftIncrement) * h, timeToFill);
}

void LevelGiftController::IncrementGiftStatus() {
    giftStatus += giftIncrement;
    // What goes past 1 is not carried over: 0.8 + 0.3 leaves 0. The empty meter is saved when the
    // gift is offered, so declining it does not bring the offer back.
    if (giftStatus >= 1) giftStatus = 0;
    SaveGiftStatus();
}

void LevelGiftController::ClaimGift() {
    Show(giftUI, false);
    Show(giftEnterAnim, false);
    Show(giftAnimation, true);
    Show(claimBTN, false);
    if (leanDelayID && Tweens::IsTweening(leanDelayID)) Tweens::Cancel(leanDelayID);
    // 0 stands for no pending call, which the test above relies on.
    leanDelayID = 0;
    Show(noThanksBTN, true);
    Show(useSkinBtn, true);
    EconomySound::PlayGiftOpening();
    if (skinManager) skinManager->RegalarEnOrden();
}

float LevelGiftController::GetGiftStatus() const {
    SettingsStore& s = Settings();
    if (!s.HasKey(prefGiftStatus)) return 0;
    // A key of another type reads as either default: it holds no meter.
    const float a = s.GetFloat(prefGiftStatus, 0), b = s.GetFloat(prefGiftStatus, 1);
    // The two reads differ only when the default came back, so a mismatch means there is no usable
    // float. 1 itself is refused because IncrementGiftStatus never stores a full meter.
    if (a != b || !std::isfinite(a) || a < 0 || a >= 1) {
        Log::Warning("Stored gift meter is not a share from 0 to below 1; read as 0");
        return 0;
    }
    return a;
}

void LevelGiftController::ResetGift() {
    giftStatus = 0;
    SaveGiftStatus();
}

void LevelGiftController::SaveGiftStatus() {
    Settings().SetFloat(prefGiftStatus, giftStatus);
    Settings().Flush();
}

}  // namespace vantor
