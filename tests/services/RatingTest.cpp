// The rating prompt with the frame clock stepped: main-screen time only, not while the prompt is
// open, later / never / rate now, and the desktop review flow's rating card.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/RateApp.h"
#include "services/RatingCard.h"

namespace vantor {
namespace {

// Steps the frame clock by hand to see when RateApp opens its prompt and what each answer leaves
// in the store. Spend passes time with either the main screen or the game screen active. NewRun
// replaces the screens, the prompt and the RateApp but keeps the store, so whatever survives it is
// what a later run of the game would find. The last test also installs a RatingCard, which answers
// the request to rate.
struct RatingFixture {
    MemorySettingsStore store;
    Engine e;
    SceneObject* main = nullptr;
    SceneObject* other = nullptr;
    SceneObject* prompt = nullptr;
    RateApp* rate = nullptr;

    RatingFixture() { SetSettings(&store); }
    ~RatingFixture() {
        // Both globals are cleared in the destructor's body, while the store and the engine still
        // exist, so neither is left pointing at a destroyed object.
        SetReview(nullptr);
        SetSettings(nullptr);
    }
    // One run of the game: a fresh main screen, prompt and RateApp over the same store.
    void NewRun() {
        // Without this the earlier RateApp would go on running beside the new one. There is none
        // before the first run.
        if (rate) e.scene().Destroy(rate->gameObject());
        main = e.scene().CreateObject("Main");
        other = e.scene().CreateObject("Game");
        other->SetActive(false);
        prompt = e.scene().CreateObject("Prompt");
        prompt->SetActive(false);
        rate = e.scene().CreateObject("Rate")->AddComponent<RateApp>();
        rate->MainPanel = main;
        rate->panelPrincipal = prompt;
        // A frame of no length lets the new component start without adding any time to its count.
        e.Step(0.0f);
    }
    // Seconds of frames of 0.25 s on the main screen (or the game screen).
    void Spend(float seconds, bool onMain = true) {
        main->SetActive(onMain);
        other->SetActive(!onMain);
        // The half added before the cut rounds to the nearest whole frame: 1.25 s makes five
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5f); ++i) e.Step(0.25f);
    }
};

TEST(RateApp, CountsMainScreenTimeOnlyAndEachChoiceActsAsItSays) {
    RatingFixture f;
    f.NewRun();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(f.store.GetInt("RateDone", -1), 0) << "the first read writes 0";
    EXPECT_EQ(f.store.GetInt("RateNever", -1), 0);
    EXPECT_FALSE(f.store.HasKey("RateLater"));

    // Each step: where the player spends the time, then whether the prompt is up.
    struct Step {
        const char* what;
        float seconds;
        bool onMain;
        bool promptAfter;
    };
    // The limit is 300 seconds of main-screen time. The first step reaches 299, the 600 seconds of
    // play add nothing, and 1.25 more makes 300.25.
    const Step steps[] = {
        {"almost five minutes on the main screen", 299.0f, true, false},
        {"ten minutes playing levels", 600.0f, false, false},
        {"the last second", 1.25f, true, true},
        {"the prompt stays up; its time does not count", 400.0f, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        f.Spend(s.seconds, s.onMain);
        EXPECT_EQ(f.prompt->activeSelf(), s.promptAfter);
    }
    f.rate->ClicCalificarMasTarde();
    EXPECT_FALSE(f.prompt->activeSelf());
    EXPECT_EQ(f.store.GetInt("RateLater"), 1);
    f.Spend(299.0f);
    EXPECT_FALSE(f.prompt->activeSelf()) << "later counts from 0 again";
    f.Spend(1.25f);
    EXPECT_TRUE(f.prompt->activeSelf());

    f.rate->ClicNunca();
    EXPECT_EQ(f.store.GetInt("RateNever"), 1);
    f.Spend(900.0f);
    EXPECT_FALSE(f.prompt->activeSelf()) << "never: not again in this run";
    // The answer never is in the store, so a new RateApp reads it and does not start asking.
    f.NewRun();
    f.Spend(900.0f);
    EXPECT_FALSE(f.prompt->activeSelf()) << "nor in a later one";
    EXPECT_FALSE(f.rate->StillAsking());
}

TEST(RateApp, TimeIsNotStoredSoEachRunCountsFromZero) {
    RatingFixture f;
    f.NewRun();
    f.Spend(200.0f);
    f.NewRun();
    // The two runs make 400 seconds together, enough to open the prompt if the count were carried
    // over. The second run needs its own 300, which the 100.25 below completes.
    f.Spend(200.0f);
    EXPECT_FALSE(f.prompt->activeSelf());
    f.Spend(100.25f);
    EXPECT_TRUE(f.prompt->activeSelf());
}

struct TempFile {
    std::filesystem::path path;
    TempFile() {
        std::random_device rd;
        // Only a name is made here, not a file. The random number keeps test processes running
        // side by side from using the same path.
        path = std::filesystem::temp_directory_path() / ("vantor-rating-" + std::to_string(rd()) + ".txt");
    }
    ~TempFile() {
        std::error_code ec;
        // The form with an error code does not throw, and a file that was never written is no
        // error.
        std::filesystem::remove(path, ec);
    }
};

TEST(RateApp, RateNowOpensTheRatingCardOrLeavesThePlayerToBeAskedAgain) {
    struct Case {
        const char* name;
        bool cardWired;  // without its stars the card cannot be shown: the request errs
        int rateDone;
    };
    const Case cases[] = {{"the card shows", true, 1}, {"the flow errs", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RatingFixture f;
        TempFile file;
        SceneObject* cardObj = f.e.scene().CreateObject("Rating Card");
        auto* card = cardObj->AddComponent<RatingCard>();
        card->card = cardObj;
        card->path = file.path.string();
        card->prompt = f.e.scene().CreateObject("Ask")->AddComponent<Text>();
        if (c.cardWired)
            for (int i = 0; i < 5; ++i) {
                SceneObject* s = f.e.scene().CreateObject("Star");
                s->SetParent(cardObj);
                card->stars.push_back(s->AddComponent<Button>());
            }
        cardObj->SetActive(false);
        card->Install();
        f.NewRun();
        // Opened directly, which spares the test five minutes of frames.
        f.prompt->SetActive(true);

        f.rate->ClicIrACalificar();
        f.rate->ClicIrACalificar();  // a second press while the request runs does nothing more
        EXPECT_TRUE(f.prompt->activeSelf()) << "the prompt stays up until the request completes";
        f.e.Step(0.02f);
        EXPECT_FALSE(f.prompt->activeSelf());
        // A request that errs closes the prompt too but leaves RateDone at 0, so the player can
        // still be asked. Only a card that was shown counts as done.
        EXPECT_EQ(f.store.GetInt("RateDone"), c.rateDone);
        EXPECT_EQ(cardObj->activeSelf(), c.cardWired);
        if (!c.cardWired) {
            EXPECT_TRUE(f.rate->StillAsking());
            continue;
        }
        // Stars are counted from 0 and ratings from 1, so the star at index 3 gives a rating of 4.
        ASSERT_TRUE(card->stars[3]->Press());
        EXPECT_EQ(card->rating(), 4);
        EXPECT_EQ(card->prompt->text(), card->thanksText);
        EXPECT_EQ(card->StoredRating(), 4);
        card->stars[0]->Press();
        EXPECT_EQ(card->rating(), 4) << "one rating per flow";
        card->Close();
        EXPECT_FALSE(cardObj->activeSelf());
    }
}

}  // namespace
}  // namespace vantor
