// A plain show-a-video component for a button of its own: shows the rewarded video when one is
// ready and raises nothing afterwards.
#pragma once

#include <string>

#include "core/AdsService.h"
#include "engine/scene/Component.h"

namespace vantor {

class VideoAd : public Component, public AdsListener {
    VANTOR_COMPONENT(VideoAd)
public:
    VideoAd();

    std::string gameId;
    std::string myPlacementId;
    bool testMode = true;

    void ShowRewardedVideo();

    void OnAdsReady(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace vantor
