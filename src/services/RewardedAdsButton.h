// A button that offers a rewarded video: not interactable until the video is ready, shows it
// when pressed, and raises OnFinish, OnSkipped or OnFailed with the result. Screens bind their
// rewards to OnFinish.
#pragma once

#include <string>

#include "core/AdsService.h"
#include "engine/scene/Component.h"
#include "engine/time/Event.h"
#include "engine/ui/Button.h"

namespace vantor {

class RewardedAdsButton : public Component, public AdsListener {
    VANTOR_COMPONENT(RewardedAdsButton)
public:
    RewardedAdsButton();
    // Copies carry the authored fields; the click handler and the routine belong to the original.
    RewardedAdsButton(const RewardedAdsButton& o);

    std::string gameId;
    std::string myPlacementId;
    Ref<Button> myButton;
    RoutineHandle corEnableBtnVideoReward;
    Event<> OnFinish;
    Event<> OnFailed;
    Event<> OnSkipped;

    void ShowRewardedVideo();
    // Restarts the readiness routine; at most one runs per button.
    void StartCorEnableButton();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Keeps the button off while the video is not ready, asking every 0.5 s.
    Routine EnableBtnVideoReward();

    bool clickAttached_ = false;
};

}  // namespace vantor
