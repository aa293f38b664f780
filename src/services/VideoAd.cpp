/*
 * Listens to the advertising service from Start until destruction, and asks for the video only
 * when IsReady agrees, logging a message otherwise.
 */
#include "services/VideoAd.h"

#include "core/Log.h"
#include "services/AdsPlacement.h"

namespace vantor {

VideoAd::VideoAd() : gameId(VideoGameId()), myPlacementId(kRewardedVideoPlacement) {}

void VideoAd::Start() {
    Advertising().AddListener(this);
    Advertising().Initialize(gameId, testMode);
}

void VideoAd::OnDestroy() { Advertising().RemoveListener(this); }

void VideoAd::ShowRewardedVideo() {
    if (Advertising().IsReady(myPlacementId)) {
        Advertising().Show(myPlacementId);
        return;
    }
    Log::Info("Rewarded video is not ready at the moment! Please try again later!");
}

void VideoAd::OnAdsDidFinish(const std::string&, ShowResult result) {
    // The placement is not checked, so a failed show requested by another component is logged here
    // too.
    if (result == ShowResult::Failed) Log::Warning("The ad did not finish due to an error.");
}

}  // namespace vantor
