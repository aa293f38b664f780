// The daily reward with the local clock set: when it offers itself (the wait counts from the
// claim, a clock set back gives nothing), how the five cards look on each day of both cycles,
// what each claim pays and stores, the skins of day 5, and stored progress that is damaged.
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "economy/DailyReward.h"
#include "engine/platform/LocalClock.h"

namespace vantor {
namespace {

// Drives DailyReward on a headless scene: a test stores a progress and a claim time as text, sets
// the local clock, starts the scene, then reads back the panel, the cards and the store. Progress
// is written cycles-day with both parts counted from zero, so 0-4 is the fifth day of the first
// cycle and claiming it stores 1-0. The fixture wires the reward's objects in its constructor and
// leaves the start to the test, so stored values and the clock have to be set before that start.
// The navigation stub only counts returns to the main screen.
class StubNavigation : public Component, public LevelNavigation {
    VANTOR_COMPONENT(StubNavigation)
public:
    int mains = 0;
    void GoToGameCanvas() override {}
    void GoToMain() override { ++mains; }
    LevelCountdown* GoToTransicionPanel() override { return nullptr; }
    void ShowVictoryPanel() override {}
    void ShowDefeatPanel() override {}
};

// Serves both as the fixture's starting clock and as the default claim time, so elapsed minutes
// are exact and do not depend on the machine's clock.
const DateTime kClaimedAt{2026, 3, 10, 9, 0, 0};

// Puts the reward panel, the skin panel and five day cards on top of the skin scene. Index i in
// cards is day i + 1 of a cycle.
struct RewardFixture : testing::SkinFixture {
    DailyReward* reward = nullptr;
    StubNavigation* nav = nullptr;
    std::vector<DayReward*> cards;
    SceneObject *panel = nullptr, *youWon = nullptr, *glow = nullptr, *x2 = nullptr;

    RewardFixture() {
        LocalClock::Set(kClaimedAt, false);
        Scene& s = engine->scene();
        nav = s.CreateObject("Navigation")->AddComponent<StubNavigation>();
        panel = Ui::CreateRect(canvas, "RewardPanel")->gameObject();
        youWon = Ui::CreateRect(canvas, "YouWon")->gameObject();
        glow = Ui::CreateRect(panel, "Glow")->gameObject();
        x2 = Ui::CreateRect(panel, "Claimx2")->gameObject();
        // Both panels begin hidden, so a panel found active later was opened by the reward code.
        panel->SetActive(false);
        youWon->SetActive(false);
        reward = s.CreateObject("DailyReward")->AddComponent<DailyReward>();
        reward->currencyManager = wallet;
        reward->skinManager = skins;
        reward->navigation = nav;
        reward->panelReward = panel;
        reward->panelYouWon = youWon;
        // There is a single glow; it starts under the panel, and the tests read its parent to
        // learn which card is marked as today's.
        reward->currentGlow = glow;
        reward->btnClaimx2 = x2;
        reward->imageYouWon = Ui::CreateRawImage(youWon, "Won", {10, 10});
        for (int i = 0; i < 5; ++i) {
            SceneObject* c = Ui::CreateRect(panel, "Day" + std::to_string(i))->gameObject();
            auto* d = c->AddComponent<DayReward>();
            d->fondo = Ui::CreateImage(c, "Back", {10, 10});
            d->day = Ui::CreateImage(c, "Badge", {10, 10});
            d->textDay = Ui::CreateText(c, "Caption", "", 20, {10, 10});
            // Only the fifth card gets its own prize, a padlock and skin parts. The other four
            // keep the default prize, which the tests expect to pay 150.
            if (i == 4) {
                d->recompensa = 250;
                d->Padlock = Ui::CreateRect(c, "Padlock")->gameObject();
                d->SkinGRP = Ui::CreateRect(c, "Skin")->gameObject();
                d->rawImage = Ui::CreateRawImage(c, "Picture", {10, 10});
            }
            // The reward and the fixture hold the same card pointers in the same order, so an
            // index means the same day in both.
            reward->buttonsRewards.push_back(d);
            cards.push_back(d);
        }
    }
    // The clock is shared by the whole process; without this, later tests would go on running at
    // the stubbed time.
    ~RewardFixture() { LocalClock::UseSystemClock(); }

    void StoreClaim(const std::string& progress, const DateTime& at = kClaimedAt) {
        store.SetString("PremiosReclamados", progress);
        // The time is stored as the decimal text of the clock's binary form, the same form that
        // Claim writes and the first test decodes.
        store.SetString("LogedToday", std::to_string(LocalClock::ToBinary(LocalClock::LocalToTicks(at))));
    }
    // Starts the scene `minutes` after the stored claim.
    void StartAfter(double minutes) {
        // Multiplies before the cast so that fractions of a minute survive. 1440 puts the clock
        // one day after the claim, and a negative value puts it before the claim.
        LocalClock::SetTicks(LocalClock::LocalToTicks(kClaimedAt) + static_cast<int64_t>(minutes * LocalClock::kTicksPerMinute),
                             false);
        Start();
    }
    std::string Caption(int i) const { return cards[i]->textDay->text(); }
    // Compares with the reward's own disabled colour, so changing that colour does not break the
    // tests.
    bool Darkened(int i) const { return cards[i]->fondo->color == reward->colorDisable_1; }
};

// With no stored claim the start alone shows nothing; the panel waits for LogingHoy. The claim
// then pays 150, moves the progress to 0-1 and closes the panel.
TEST(DailyReward, AFreshPlayerIsOfferedDayOneAfterTheFirstLevelAndClaimsIt) {
    RewardFixture f;
    f.Start();
    EXPECT_FALSE(f.panel->activeSelf()) << "nothing at start";
    EXPECT_TRUE(f.reward->NeverClaimed());
    f.reward->LogingHoy();  // the level flow's call back on the main screen
    ASSERT_TRUE(f.panel->activeSelf());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.Caption(i), "Day " + std::to_string(i + 1));
        EXPECT_FALSE(f.Darkened(i)) << i;
    }
    EXPECT_EQ(f.glow->parent(), f.cards[0]->gameObject());
    EXPECT_TRUE(f.x2->activeSelf());
    EXPECT_TRUE(f.cards[4]->Padlock->activeSelf());
    EXPECT_FALSE(f.cards[4]->SkinGRP->activeSelf());
    EXPECT_EQ(f.cards[4]->rawImage->texture, f.bombs[1]->prevSkinRawImage) << "day 5 shows the skin at position 1";

    f.reward->Claim();
    // The default of -1 tells a balance that was never written from one stored as zero.
    EXPECT_EQ(f.store.GetInt("userCoins", -1), 150);
    EXPECT_EQ(f.store.GetString("PremiosReclamados"), "0-1");
    const auto stored = LocalClock::FromBinary(std::stoll(f.store.GetString("LogedToday")));
    ASSERT_TRUE(stored);
    // Decoding the stored text must give back the clock's time, which shows that the claim is
    // stamped with the moment it was made.
    EXPECT_EQ(LocalClock::TicksToLocal(*stored), kClaimedAt);
    EXPECT_EQ(f.store.GetString("LogedToday").front(), '-') << "the local-time flag makes it negative";
    EXPECT_FALSE(f.panel->activeSelf());
}

TEST(DailyReward, TheWaitCountsFromTheClaimAndAClockSetBackGivesNothing) {
    const struct {
        double minutes;
        // The boundary is 1440 minutes: 1439 is still too early, and exactly 1440 already offers
        // the reward. The negative cases put the clock an hour and three days before the claim.
        bool offered;
    } cases[] = {{0, false}, {23 * 60 + 59, false}, {1440, true}, {3 * 1440, true}, {-60, false}, {-3 * 1440, false}};
    for (const auto& c : cases) {
        // A fresh fixture for each case keeps the store, the clock and the panel state of one case
        // out of the next.
        RewardFixture f;
        f.StoreClaim("0-2");
        f.StartAfter(c.minutes);
        EXPECT_EQ(f.panel->activeSelf(), c.offered) << c.minutes << " minutes after the claim";
    }
}

// Each row starts one day after a claim. For 0-3, three cards are dark, the glow is on the fourth,
// and the doubled claim pays 2 x 150 = 300 and stores 0-4.
TEST(DailyReward, EachDayOfBothCyclesShowsItsCardsAndPaysItsPrize) {
    const struct {
        const char* progress;
        const char* first;  // first card's caption
        int darkened;       // cards 1..n darkened
        bool doubled;       // the doubled claim, taken when offered
        int coins;
        const char* next;
        const char* granted;  // bomb skin owned after the claim, or ""
    } cases[] = {
        {"0-0", "Day 1", 0, false, 150, "0-1", ""},
        {"0-3", "Day 1", 3, true, 300, "0-4", ""},
        {"0-4", "Day 1", 4, false, 250, "1-0", "starry"},
        {"1-2", "Day 6", 2, true, 300, "1-3", ""},
        {"1-4", "Day 6", 4, false, 250, "2-0", "ruby"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        RewardFixture f;
        f.StoreClaim(c.progress);
        f.StartAfter(1440);
        if (f.reward->NeverClaimed()) f.reward->LogingHoy();  // 0-0 waits for the level flow's call
        ASSERT_TRUE(f.panel->activeSelf());
        EXPECT_EQ(f.Caption(0), c.first);
        // The last character of the progress is the day index, so '4' means the fifth card, which
        // has no doubled claim and swaps its padlock for the skin.
        const bool dayFive = std::string(c.progress).back() == '4';
        // Covers the first four cards only; the fifth is judged by its padlock and skin below.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Darkened(i), i < c.darkened) << i;
        EXPECT_EQ(f.x2->activeSelf(), !dayFive);
        EXPECT_EQ(f.cards[4]->Padlock->activeSelf(), !dayFive);
        EXPECT_EQ(f.cards[4]->SkinGRP->activeSelf(), dayFive);
        const int today = std::string(c.progress).back() - '0';
        EXPECT_EQ(f.glow->parent(), f.cards[today]->gameObject());

        if (c.doubled) f.reward->Claimx2();
        else f.reward->Claim();
        EXPECT_EQ(f.store.GetInt("userCoins", -1), c.coins);
        EXPECT_EQ(f.store.GetString("PremiosReclamados"), c.next);
        EXPECT_EQ(f.youWon->activeSelf(), dayFive);
        EXPECT_EQ(f.panel->activeSelf(), dayFive) << "the skin panel opens over it on day 5";
        for (SkinCS* b : f.bombs)
            if (b->skinName == c.granted) {
                EXPECT_TRUE(b->skinAdquired);
                EXPECT_EQ(f.store.GetInt("skin_" + b->skinName), 1);
            }
    }
}

// Claiming day 5 grants the skin, and IrAEquipar then stores it as the current one, puts its
// material on the cannon and goes to the main screen once.
TEST(DailyReward, EquippingTheWonSkinWearsItAndReturnsToTheMainScreen) {
    RewardFixture f;
    f.StoreClaim("0-4");
    f.StartAfter(2000);
    f.reward->Claim();
    f.reward->IrAEquipar();
    EXPECT_EQ(f.nav->mains, 1);
    EXPECT_EQ(f.store.GetString("actualSkin"), "starry");
    EXPECT_EQ(f.canon->skinMaterial, f.bombs[1]->skinMaterial);
}

// 2-0 is the end state after ten claims. Ten days have passed, so the wait cannot be what keeps
// the panel shut.
TEST(DailyReward, AfterTwoCyclesNothingIsEverShown) {
    RewardFixture f;
    f.StoreClaim("2-0");
    LogCapture log;
    f.StartAfter(10 * 1440);
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_TRUE(log.Contains("Ya se reclamaron todos los premios"));
}

TEST(DailyReward, DamagedStoredValuesReadAsTheNearestSoundOnesAndTouchNothingElse) {
    const struct {
        const char* progress;
        std::optional<PremiosReclamados> read;
        // True when a number was out of range and had to be changed: day 9 becomes 4, cycle -1
        // becomes 0, and 7 cycles become the end state 2-0, dropping the day. Spaces are accepted
        // without counting as a change, and text that cannot be read gives no value and leaves
        // this false.
        bool mended;
    } parsed[] = {
        {"0-3", PremiosReclamados(0, 3), false}, {"1-4", PremiosReclamados(1, 4), false},
        {"2-0", PremiosReclamados(2, 0), false}, {"0-9", PremiosReclamados(0, 4), true},
        {"-1-2", PremiosReclamados(0, 2), true}, {"7-3", PremiosReclamados(2, 0), true},
        {" 1 - 1 ", PremiosReclamados(1, 1), false}, {"7-x", std::nullopt, false},
        {"three", std::nullopt, false},          {"", std::nullopt, false},
        {"1-2-3", std::nullopt, false},
    };
    for (const auto& c : parsed) {
        bool mended = false;
        EXPECT_EQ(ParsePremiosReclamados(c.progress, &mended), c.read) << c.progress;
        EXPECT_EQ(mended, c.mended) << c.progress;
    }

    {
        // A progress that is not cycles-day reads as a fresh start; the coins stay as stored.
        RewardFixture f;
        f.store.SetString("PremiosReclamados", "7-x");
        f.store.SetInt("userCoins", 40);
        LogCapture log;
        f.Start(40);
        EXPECT_EQ(f.reward->LoadPremiosReclamados(), PremiosReclamados(0, 0));
        EXPECT_TRUE(log.Contains("7-x"));
        // Reading damaged text must not overwrite it; the fallback to 0-0 exists only in memory
        // until a claim is made.
        EXPECT_EQ(f.store.GetString("PremiosReclamados"), "7-x");
        EXPECT_EQ(f.store.GetInt("userCoins"), 40);
    }
    {
        // A last claim that holds no date-time counts as no claim: the reward is due.
        RewardFixture f;
        f.StoreClaim("0-2");
        // Has to follow StoreClaim, which writes a valid time to the same key. The clock still
        // stands at the claim time, so with that valid time nothing would be offered.
        f.store.SetString("LogedToday", "yesterday");
        LogCapture log;
        f.Start();
        EXPECT_TRUE(f.panel->activeSelf());
        EXPECT_TRUE(log.Contains("yesterday"));
        EXPECT_EQ(f.Caption(0), "Day 1");
        // The damaged time does not reset the progress: 0-2 still marks the third card.
        EXPECT_EQ(f.glow->parent(), f.cards[2]->gameObject());
    }
}

}  // namespace
}  // namespace vantor
