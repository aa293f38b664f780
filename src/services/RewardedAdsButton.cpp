/*
 * Ties a button to the advertising service by polling and by listening. Enabling starts a routine
 * that asks IsReady until the video is there, then turns the button on and binds its click to
 * ShowRewardedVideo. The outcome comes back through OnAdsDidFinish, which raises one of the three
 * events. Disabling ends both the routine and the registration.
 */
#include "services/RewardedAdsButton.h"

#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/AdsPlacement.h"

namespace vantor {

RewardedAdsButton::RewardedAdsButton() : gameId(VideoGameId()), myPlacementId(kRewardedVideoPlacement) {}

RewardedAdsButton::RewardedAdsButton(const RewardedAdsButton& o)
    : Component(o), AdsListener(o), gameId(o.gameId), myPlacementId(o.myPlacementId), OnFinish(o.OnFinish),
      OnFailed(o.OnFailed), OnSkipped(o.OnSkipped) {}

void RewardedAdsButton::Awake() { myButton = GetComponent<Button>(); }

void RewardedAdsButton::OnEnable() {
    StartCorEnableButton();
    // Registered before Initialize, so a ready call that follows from it cannot be missed.
    Advertising().AddListener(this);
    Advertising().Initialize(gameId, true);
}

void RewardedAdsButton::OnDisable() {
    Advertising().RemoveListener(this);
    StopRoutine(corEnableBtnVideoReward);
    corEnableBtnVideoReward = {};
}

void RewardedAdsButton::OnDestroy() { Advertising().RemoveListener(this); }

void RewardedAdsButton::StartCorEnableButton() {
    if (corEnableBtnVideoReward) StopRoutine(corEnableBtnVideoReward);
    corEnableBtnVideoReward = StartRoutine(EnableBtnVideoReward());
}

Routine RewardedAdsButton::EnableBtnVideoReward() {
    while (!Advertising().IsReady(myPlacementId)) {
        if (myButton) myButton->SetInteractable(false);
        co_await WaitSeconds(0.5f);
    }
    if (myButton) {
        myButton->SetInteractable(true);
        if (!clickAttached_) {
            // The routine runs again after each enable, while the click handler stays on the
            // button. Without this flag one press would ask for several videos.
            clickAttached_ = true;
            Ref<RewardedAdsButton> self(this);
            myButton->onClick.AddListener([self] {
                if (self) self->ShowRewardedVideo();
            });
        }
    }
}

void RewardedAdsButton::ShowRewardedVideo() {
    Log::Info("SHOW VIDEOREWARD");
    Advertising().Show(myPlacementId);
}

void RewardedAdsButton::OnAdsReady(const std::string& placementId) {
    if (placementId == myPlacementId && myButton) myButton->SetInteractable(true);
}

void RewardedAdsButton::OnAdsDidStart(const std::string&) {}
void RewardedAdsButton::OnAdsDidError(const std::string&) {}

void RewardedAdsButton::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
    Log::Info("placemente = " + placementId);
    // The service tells its listeners about any placement, so results for others must not raise
    // these events.
    if (placementId != myPlacementId) return;
    switch (result) {
        case ShowResult::Failed:
            OnFailed.Invoke();
            Log::Warning("The ad did not finish due to an error.");
            break;
        case ShowResult::Skipped: OnSkipped.Invoke(); break;
        case ShowResult::Finished: OnFinish.Invoke(); break;
    }
}

}  // namespace vantor
