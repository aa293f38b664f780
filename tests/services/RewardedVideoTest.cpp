/*
 * Tests the path of a rewarded video from the advertising service, through the button that shows
 * it, to the one event its result raises. The service is reached through a global set by
 * SetAdvertising or Install, so each test puts its own in place first and clears it before that
 * service is destroyed. A scripted service leaves readiness to the test, while the desktop service
 * loads over engine time and gives a forced result or plays a clip. With a clip, the moment of
 * closing decides between skipped and finished, and the game's sound is held meanwhile. The last
 * test covers the single ads manager and the plain video call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AdsPlacement.h"
#include "services/RewardedAdsButton.h"
#include "services/SoundHold.h"
#include "services/SponsoredClip.h"
#include "services/TestModeAds.h"
#include "services/VideoAd.h"
#include "shell/SoundCS.h"

namespace vantor {
namespace {

// A service whose readiness the test sets, and that never calls back on its own.
class ScriptedAds : public AdsService {
public:
    // Changing this tells no listener, so a button can learn of it only by asking IsReady.
    bool ready = false;
    int initializations = 0, shows = 0;
    std::vector<AdsListener*> listeners;
    void AddListener(AdsListener* l) override {
        // A listener that is already present is not added again, so it has one entry however often
        // it registers.
        if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void RemoveListener(AdsListener* l) override { std::erase(listeners, l); }
    void Initialize(const std::string&, bool) override { ++initializations; }
    bool IsReady(const std::string& p) const override { return ready && p == kRewardedVideoPlacement; }
    void Show(const std::string&) override { ++shows; }
    void Finish(const std::string& placement, ShowResult r) {
        for (AdsListener* l : std::vector<AdsListener*>(listeners)) l->OnAdsDidFinish(placement, r);
    }
};

// Counts each outcome separately, so a result that raises two events is noticed. The button's
// listeners hold a reference to it, so it must stay alive for as long as the button can be
// pressed.
struct Rewards {
    int finished = 0, skipped = 0, failed = 0;
};

// The parent is set and the Button added before the video component, which therefore finds both in
// place. Nothing here assigns myButton; the component has to find the Button itself.
RewardedAdsButton* MakeVideoButton(Scene& scene, const std::string& name, Rewards& r, SceneObject* parent = nullptr) {
    SceneObject* obj = scene.CreateObject(name);
    if (parent) obj->SetParent(parent);
    obj->AddComponent<Button>();
    auto* video = obj->AddComponent<RewardedAdsButton>();
    video->OnFinish.AddListener([&r] { ++r.finished; });
    video->OnSkipped.AddListener([&r] { ++r.skipped; });
    video->OnFailed.AddListener([&r] { ++r.failed; });
    return video;
}

// The desktop service in a fresh engine, installed for the game's components.
struct AdsFixture {
    Engine e;
    TestModeAds* ads = nullptr;
    AdsFixture() {
        ads = e.scene().CreateObject("Advertising")->AddComponent<TestModeAds>();
        ads->Install();
    }
    // A destructor's body runs before the members are destroyed, so the global is cleared while
    // the engine still owns the service.
    ~AdsFixture() { SetAdvertising(nullptr); }
    // Rounds to the nearest number of frames, because a quotient such as 0.15 / 0.05 may land just
    // below 3 in floating point and a plain cast would drop a frame.
    void Run(float seconds, float dt = 0.05f) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) e.Step(dt);
    }
};

TEST(RewardedAdsButton, StaysOffUntilReadyAndPollsEveryHalfSecond) {
    // The service becomes ready without telling anyone: only the poll notices.
    struct Case {
        float readyAt;
        float interactableAt;  // the first poll at or after readyAt
    };
    // With polls at 0.5, 1.0, 1.5 and so on, a service ready at 0.7 has missed the first poll and
    // is seen at 1.0; one ready at 2.1 is seen at 2.5.
    const Case cases[] = {{0.2f, 0.5f}, {0.7f, 1.0f}, {2.1f, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readyAt);
        // Declared before the engine, so the service outlives the buttons that may still be
        // registered with it.
        ScriptedAds ads;
        SetAdvertising(&ads);
        Engine e;
        Rewards r;
        RewardedAdsButton* video = MakeVideoButton(e.scene(), "Video", r);
        Button* button = video->myButton.Get();
        ASSERT_NE(button, nullptr);
        // A frame of no length lets the components run once while the time count below still
        // begins at 0.
        e.Step(0.0f);
        EXPECT_FALSE(button->interactable());
        // Half a second is exactly 32 of these frames, so the sums carry no rounding error and the
        // tolerance below can be tiny.
        const float dt = 1.0f / 64;  // exact in binary: polls fall on whole frames
        float t = 0, seenAt = -1;
        while (t < 4 && seenAt < 0) {
            // Readiness is set before the frame that reaches readyAt, so a poll falling on that
            // same frame already sees it. If the button never turns on, the loop ends at 4 seconds
            // with seenAt at -1 and the comparison fails.
            if (t + dt >= c.readyAt) ads.ready = true;
            e.Step(dt);
            t += dt;
            if (button->interactable()) seenAt = t;
        }
        EXPECT_NEAR(seenAt, c.interactableAt, 1e-4f);
        EXPECT_FALSE(video->IsRunning(video->corEnableBtnVideoReward)) << "the routine ends once ready";
        EXPECT_GE(ads.initializations, 1);
        SetAdvertising(nullptr);
    }
}

TEST(RewardedAdsButton, EachResultRaisesItsOwnEventAndOnlyFinishedRewards) {
    struct Case {
        ShowResult result;
        int finished, skipped, failed;
        bool warns;
    };
    const Case cases[] = {
        {ShowResult::Finished, 1, 0, 0, false},
        {ShowResult::Skipped, 0, 1, 0, false},
        {ShowResult::Failed, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShowResultName(c.result));
        AdsFixture f;
        f.ads->forcedResult = c.result;
        Rewards r;
        RewardedAdsButton* video = MakeVideoButton(f.e.scene(), "Video", r);
        // The two runs bracket the load: at 0.5 seconds the button must be off, and at 1.1 seconds
        // it must be on.
        f.Run(0.5f);
        EXPECT_FALSE(video->myButton->interactable()) << "not ready before the load";
        f.Run(0.6f);
        ASSERT_TRUE(video->myButton->interactable()) << "ready about a second after the first initialisation";
        LogCapture log;
        // No clip player is set, so the forced result arrives inside Press itself and the counts
        // can be checked without another frame.
        ASSERT_TRUE(video->myButton->Press());
        EXPECT_EQ(r.finished, c.finished);
        EXPECT_EQ(r.skipped, c.skipped);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_TRUE(log.Contains("SHOW VIDEOREWARD"));
        EXPECT_TRUE(log.Contains("placemente = rewardedVideo"));
        // Compared in both directions: the error line has to appear for a failure and stay away
        // for the other two results.
        EXPECT_EQ(log.Contains("The ad did not finish due to an error."), c.warns);
        EXPECT_TRUE(video->myButton->interactable()) << "usable again after any result";
    }
}

TEST(RewardedAdsButton, ListensOnlyWhileEnabledAndGivesOneVideoPerPress) {
    AdsFixture f;
    f.ads->forcedResult = ShowResult::Finished;
    Rewards r, other;
    SceneObject* panel = f.e.scene().CreateObject("Panel");
    RewardedAdsButton* video = MakeVideoButton(f.e.scene(), "Video", r, panel);
    RewardedAdsButton* second = MakeVideoButton(f.e.scene(), "Second", other);
    f.Run(1.2f);
    // Each round disables and enables the first button. If disabling did not unregister it, or
    // enabling registered it twice, the count of 2 below or the single reward would be wrong.
    for (int i = 0; i < 20; ++i) {
        panel->SetActive(false);
        f.e.Step(0.05f);
        panel->SetActive(true);
        f.e.Step(0.05f);
    }
    EXPECT_EQ(f.ads->listenerCount(), 2u);
    // A finish is announced for the placement and not for the button that asked, so one press
    // raises the event on both.
    ASSERT_TRUE(video->myButton->Press());
    EXPECT_EQ(r.finished, 1) << "one video and one reward per press";
    EXPECT_EQ(other.finished, 1) << "every enabled video button hears the finish";

    // A hidden button hears nothing; another placement's finish changes nothing.
    panel->SetActive(false);
    ASSERT_TRUE(second->myButton->Press());
    EXPECT_EQ(r.finished, 1);
    EXPECT_EQ(other.finished, 2);
    // Called directly on an enabled listener, so only the placement name can be the reason that
    // the count stays at 2.
    second->OnAdsDidFinish("interstitial", ShowResult::Finished);
    EXPECT_EQ(other.finished, 2);
}

TEST(RewardedAdsButton, EnabledBeforeTheServiceStartsWaitsForItsReadyCall) {
    AdsFixture f;
    // Set before the first frame, so the whole load takes the longer time. The runs stop at 2.9
    // and 3.05 seconds, on either side of it.
    f.ads->loadSeconds = 3.0f;
    Rewards r;
    RewardedAdsButton* video = MakeVideoButton(f.e.scene(), "Video", r);
    f.Run(2.9f);
    EXPECT_FALSE(video->myButton->interactable());
    EXPECT_FALSE(video->myButton->Press());
    f.Run(0.15f);
    EXPECT_TRUE(video->myButton->interactable());
    EXPECT_EQ(f.ads->listenerCount(), 1u);
}

// The clip played by the desktop service, with the sound service's sources.
struct ClipFixture : AdsFixture {
    SponsoredClip* clip = nullptr;
    Button* close = nullptr;
    Text* countdown = nullptr;
    AudioSource* music = nullptr;
    Rewards r;
    RewardedAdsButton* video = nullptr;
    // The base constructor has already installed the service when this runs. The panel starts
    // hidden, as showing the clip must turn it on, and the final 1.1 seconds bring the load to its
    // end so that each test begins with a usable button.
    ClipFixture() {
        SceneObject* sound = e.scene().CreateObject("Sound");
        auto* soundCs = sound->AddComponent<SoundCS>();
        music = sound->AddComponent<AudioSource>();
        soundCs->audioSourceMusic = music;
        SceneObject* screen = e.scene().CreateObject("Video Panel");
        clip = screen->AddComponent<SponsoredClip>();
        close = e.scene().CreateObject("Close")->AddComponent<Button>();
        close->gameObject()->SetParent(screen);
        countdown = e.scene().CreateObject("Countdown")->AddComponent<Text>();
        countdown->gameObject()->SetParent(screen);
        clip->closeButton = close;
        clip->countdownLabel = countdown;
        screen->SetActive(false);
        // With a player set, the result waits for the clip instead of arriving inside Press.
        ads->player = clip;
        video = MakeVideoButton(e.scene(), "Video", r);
        Run(1.1f);
    }
};

TEST(SponsoredClip, CloseSkipsBeforeTheEndAndFinishesAfterIt) {
    ClipFixture f;
    ASSERT_TRUE(f.video->myButton->Press());
    EXPECT_TRUE(f.clip->playing());
    EXPECT_TRUE(f.clip->gameObject()->activeSelf());
    EXPECT_TRUE(f.music->paused()) << "sound pauses while the clip plays";
    EXPECT_FALSE(f.ads->IsReady(kRewardedVideoPlacement));
    f.Run(2.5f);
    EXPECT_EQ(f.countdown->text(), "Reward in 4");
    // Closed after 2.5 seconds with the countdown still running, so this view counts as skipped
    // and pays nothing.
    ASSERT_TRUE(f.close->Press());
    EXPECT_EQ(f.r.skipped, 1);
    EXPECT_EQ(f.r.finished, 0);
    EXPECT_FALSE(f.clip->gameObject()->activeSelf());
    EXPECT_FALSE(f.music->paused());

    ASSERT_TRUE(f.video->myButton->Press());
    // Runs a little past the clip's own duration, so rounding in the frame times cannot leave it
    // just short of the end.
    f.Run(f.clip->duration + 0.1f);
    EXPECT_TRUE(f.clip->playing()) << "the clip waits for its close button";
    EXPECT_EQ(f.countdown->text(), "Reward earned!");
    ASSERT_TRUE(f.close->Press());
    EXPECT_EQ(f.r.finished, 1);
    // Still 1 from the first view: closing after the end must not count as a skip as well.
    EXPECT_EQ(f.r.skipped, 1);
    EXPECT_FALSE(f.music->paused());
}

TEST(SponsoredClip, SoundStaysHeldUntilTheLastHoldEnds) {
    ClipFixture f;
    AudioSource* effects = f.music->gameObject()->AddComponent<AudioSource>();
    SoundCS::Instance()->audioSourceSounds = effects;
    // The window goes away while the clip plays, and comes back after it ended.
    ASSERT_TRUE(f.video->myButton->Press());
    EXPECT_TRUE(f.music->paused() && effects->paused());
    // Stands for the window going away. Holds are counted, so the clip's and this one make two,
    // and closing the clip leaves one that keeps both sources paused.
    SoundHold::Hold();
    f.Run(f.clip->duration + 0.1f);
    ASSERT_TRUE(f.close->Press());
    EXPECT_EQ(f.r.finished, 1);
    EXPECT_TRUE(f.music->paused() && effects->paused()) << "the window is still away";
    SoundHold::Release();
    EXPECT_FALSE(f.music->paused() || effects->paused());
    // The count stops at zero. If it went to -1, the next hold would only bring it back to 0.
    SoundHold::Release();  // one too many changes nothing
    EXPECT_EQ(SoundHold::count(), 0);
    EXPECT_FALSE(f.music->paused());
}

TEST(SponsoredClip, AClipThatCannotPlayFailsAndLeavesTheButtonUsable) {
    ClipFixture f;
    // Under an inactive parent the clip's object stays inactive in the scene even when its own
    // flag is turned on, so the show has to fail at once rather than wait for a close button
    // nobody can press.
    f.clip->gameObject()->SetParent(f.e.scene().CreateObject("Hidden"));
    f.clip->gameObject()->parent()->SetActive(false);
    ASSERT_TRUE(f.video->myButton->Press());
    EXPECT_EQ(f.r.failed, 1);
    EXPECT_FALSE(f.music->paused());
    EXPECT_TRUE(f.video->myButton->interactable());

    // Taken away while it plays: the show fails, nothing is paid.
    f.clip->gameObject()->SetParent(nullptr);
    ASSERT_TRUE(f.video->myButton->Press());
    EXPECT_TRUE(f.clip->playing());
    f.Run(f.clip->duration + 0.1f);
    // The clip has run past its end but was not closed, and hiding it now still counts as a
    // failure: the reward is paid on close, not when the time is up.
    f.clip->gameObject()->SetActive(false);
    EXPECT_EQ(f.r.failed, 2);
    EXPECT_EQ(f.r.finished, 0);
    EXPECT_TRUE(f.ads->IsReady(kRewardedVideoPlacement));
}

TEST(AdsManager, TheFirstOfARunStartsTheServiceAndASecondGoes) {
    AdsFixture f;
    auto* first = f.e.scene().CreateObject("Ads")->AddComponent<AdsManager>();
    SceneObject* secondObj = f.e.scene().CreateObject("Ads 2");
    secondObj->AddComponent<AdsManager>();
    auto* plain = f.e.scene().CreateObject("VideoAd")->AddComponent<VideoAd>();
    f.e.Step(0.02f);
    EXPECT_EQ(AdsManager::Instance, first);
    EXPECT_TRUE(secondObj->GetComponents<AdsManager>().empty());
    // There is no rewarded button in this scene, and a single frame is enough for the service to
    // be started.
    EXPECT_TRUE(f.ads->initialized());

    LogCapture log;
    // Only 0.02 seconds have passed, so the placement is still loading and the call just logs its
    // message. After the 1.1 seconds below, the same call goes through and reports the forced
    // failure.
    plain->ShowRewardedVideo();
    EXPECT_TRUE(log.Contains("Rewarded video is not ready at the moment! Please try again later!"));
    f.Run(1.1f);
    f.ads->forcedResult = ShowResult::Failed;
    plain->ShowRewardedVideo();
    EXPECT_TRUE(log.Contains("The ad did not finish due to an error."));
    f.e.scene().Destroy(first->gameObject());
    f.e.Step(0.02f);
    // The static pointer outlives this engine, so it must be cleared with its object or the next
    // manager made would find a destroyed one in its place.
    EXPECT_EQ(AdsManager::Instance, nullptr);
}

}  // namespace
}  // namespace vantor
