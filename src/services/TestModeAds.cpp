/*
 * Simulates a video service for one placement. The first Initialize starts a countdown, Update
 * runs it down and announces the video, and Show either reports the forced result or hands over to
 * the player, whose callback brings the result back to the listeners. Once loaded, the video stays
 * loaded, so after a clip ends the next can be shown without another wait.
 */
#include "services/TestModeAds.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/time/Clock.h"
#include "services/AdsPlacement.h"

namespace vantor {

void TestModeAds::Install() {
    SetAdvertising(this);
    installed_ = true;
}

void TestModeAds::OnDestroy() {
    if (installed_ && &Advertising() == this) SetAdvertising(nullptr);
    listeners_.clear();
}

void TestModeAds::AddListener(AdsListener* listener) {
    // Null and repeated listeners are ignored, so nobody is called twice. The pointers are not
    // owned: a listener must remove itself before it is destroyed.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TestModeAds::RemoveListener(AdsListener* listener) { std::erase(listeners_, listener); }

// Every listener registered when the call began and still registered when its turn comes: a
// callback may remove others (a reward that closes a panel) or itself.
template <class F>
void TestModeAds::Broadcast(F&& call) {
    const std::vector<AdsListener*> snapshot = listeners_;
    for (AdsListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(l);
}

void TestModeAds::Initialize(const std::string& gameId, bool testMode) {
    // Several components call this, and a later call must not restart the countdown. Those that
    // arrive after the ready broadcast learn of it through IsReady.
    if (initialized_) return;
    initialized_ = true;
    loadLeft_ = loadSeconds;
    Log::Info("Advertising service started for " + gameId + (testMode ? " in test mode" : "") +
              (forcedResult ? std::string(", every video reports ") + ShowResultName(*forcedResult) : ""));
}

void TestModeAds::Update() {
    if (!initialized_ || loaded_) return;
    loadLeft_ -= Time::unscaledDeltaTime();
    if (loadLeft_ > 0) return;
    // Set before the broadcast, so a listener may call Show from OnAdsReady.
    loaded_ = true;
    Broadcast([](AdsListener* l) { l->OnAdsReady(kRewardedVideoPlacement); });
}

bool TestModeAds::IsReady(const std::string& placementId) const {
    return loaded_ && !showing_ && placementId == kRewardedVideoPlacement;
}

void TestModeAds::Fail(const std::string& placementId, const std::string& why) {
    Log::Info("Video not shown: " + why);
    Broadcast([&](AdsListener* l) { l->OnAdsDidError(why); });
    // A refused show also ends in a Failed result, so listeners that ignore OnAdsDidError still
    // learn of it.
    Finish(placementId, ShowResult::Failed);
}

void TestModeAds::Finish(const std::string& placementId, ShowResult result) {
    Broadcast([&](AdsListener* l) { l->OnAdsDidFinish(placementId, result); });
}

void TestModeAds::Show(const std::string& placementId) {
    if (placementId != kRewardedVideoPlacement) return Fail(placementId, "no placement " + placementId);
    if (showing_) return Fail(placementId, "a video is already playing");
    if (!loaded_) return Fail(placementId, "the video is not ready");
    if (forcedResult) {
        Broadcast([&](AdsListener* l) { l->OnAdsDidStart(placementId); });
        return Finish(placementId, *forcedResult);
    }
    Ref<TestModeAds> self(this);
    // Set before the player starts, so a nested Show is refused.
    showing_ = true;
    const bool started = player && player->PlayClip([self, placementId](ShowResult result) {
        if (!self) return;
        // Cleared before the result goes out, so a listener can show the next video from
        // OnAdsDidFinish.
        self->showing_ = false;
        self->Finish(placementId, result);
    });
    if (!started) {
        showing_ = false;
        return Fail(placementId, "the clip cannot be played");
    }
    Broadcast([&](AdsListener* l) { l->OnAdsDidStart(placementId); });
}

}  // namespace vantor
