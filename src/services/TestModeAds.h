// The desktop's advertising service, in test mode: the placement "rewardedVideo" becomes ready
// about a second after the first initialisation, and a show plays the game's own sponsored clip
// full screen (a ClipPlayer). With a forced result (--video) a show reports it at once instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AdsService.h"
#include "engine/scene/Component.h"

namespace vantor {

// Plays the sponsored clip and reports how it ended. Play returns false when it cannot start.
class ClipPlayer {
public:
    virtual ~ClipPlayer() = default;
    virtual bool PlayClip(std::function<void(ShowResult)> done) = 0;
};

class TestModeAds : public Component, public AdsService {
    VANTOR_COMPONENT(TestModeAds)
public:
    TestModeAds() = default;
    TestModeAds(const TestModeAds& o) : Component(o), loadSeconds(o.loadSeconds), forcedResult(o.forcedResult) {}

    // Time from the first initialisation to the video being ready, on the unscaled clock.
    float loadSeconds = 1.0f;
    // When set, every show reports this result at once and plays nothing.
    std::optional<ShowResult> forcedResult;
    ClipPlayer* player = nullptr;

    // Makes this the service the game's components use, for as long as it lives.
    void Install();

    void AddListener(AdsListener* listener) override;
    void RemoveListener(AdsListener* listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    bool initialized() const { return initialized_; }
    bool showing() const { return showing_; }
    size_t listenerCount() const { return listeners_.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    template <class F>
    void Broadcast(F&& call);
    void Fail(const std::string& placementId, const std::string& why);
    void Finish(const std::string& placementId, ShowResult result);

    std::vector<AdsListener*> listeners_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool installed_ = false;
    float loadLeft_ = 0;
};

}  // namespace vantor
