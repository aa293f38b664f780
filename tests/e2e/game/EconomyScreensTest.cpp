// The economy's screens in the real game under a virtual display: the shop opens from the start
// screen and its back button returns there; the daily reward offers itself a day after the last
// claim (the clock set with --now) and the automated player claims it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/platform/LocalClock.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/Texture.h"

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

// Pixels of a screenshot in a box of canvas units (1080 x 1920, origin lower-left) that pass a test.
int Count(const Texture& tex, float x0, float y0, float x1, float y1, const std::function<bool(Color32)>& test) {
    const float s = tex.width() / 1080.0f;
    int n = 0;
    for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
        for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x)
            if (x >= 0 && y >= 0 && x < tex.width() && y < tex.height() && test(tex.GetPixel32(x, y))) ++n;
    return n;
}

bool DesignRed(Color32 c) { return c.r > 110 && c.g < 70 && c.b < 80; }
bool Gold(Color32 c) { return c.r > 200 && c.g > 100 && c.b < 90; }

class EconomyScreens : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = Game();
        if (game_.empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
        std::filesystem::create_directories(dir_ / "data");
    }
    // Runs the game at 540 x 960 (half the canvas units) for `frames` frames with the given taps,
    // and loads the last frame.
    // A claim stored at 2026-03-10 09:00 local time, with the given progress.
    void StoreClaim(const std::string& progress) {
        SqliteSettingsStore store((dir_ / "data" / "settings.db").string());
        store.SetString("PremiosReclamados", progress);
        store.SetString("LogedToday",
                        std::to_string(LocalClock::ToBinary(LocalClock::LocalToTicks(DateTime{2026, 3, 10, 9, 0, 0}))));
        ASSERT_TRUE(store.Flush());
    }
    CommandRun Run(const std::string& taps, int frames, std::shared_ptr<Texture>& shot) {
        const std::string file = (dir_ / "shot.png").string();
        std::filesystem::remove(file);
        CommandRun run = RunCommand("xvfb-run -a " + Quote(game_) + " --data-dir " + Quote((dir_ / "data").string()) +
                                    " --design corazon --size 540x960 --step 0.02 --frames " + std::to_string(frames) +
                                    taps + " --screenshot " + Quote(file));
        shot = Texture::Load(file);
        return run;
    }
    std::string game_;
    ScratchDir scratch_{"vantor-e2e-economy"};
    const std::filesystem::path& dir_ = scratch_.path();
};

// The shop button sits at canvas (930, 60), the shop's back button at (140, 1852).
TEST_F(EconomyScreens, TheShopOpensFromTheStartScreenAndGoesBack) {
    std::shared_ptr<Texture> shop, back;
    const CommandRun opened = Run(" --autotap 465,30@10", 40, shop);
    ASSERT_EQ(opened.status, 0) << opened.out;
    EXPECT_NE(opened.out.find("Shop open"), std::string::npos) << opened.out;
    ASSERT_TRUE(shop);
    // The level is hidden behind the shop; its gold title shows at the top.
    EXPECT_LT(Count(*shop, 100, 700, 980, 1400, DesignRed), 2000);
    EXPECT_GT(Count(*shop, 340, 1790, 740, 1900, Gold), 600);

    const CommandRun closed = Run(" --autotap 465,30@10 --autotap 70,926@25", 45, back);
    ASSERT_EQ(closed.status, 0) << closed.out;
    ASSERT_TRUE(back);
    EXPECT_GT(Count(*back, 100, 700, 980, 1400, DesignRed), 40000);
    EXPECT_LT(Count(*back, 340, 1790, 740, 1900, Gold), 200);
}

// A player in the second gallery has earned one cannon: the cannon tab shows a "Free cannon"
// button over the preview's lower edge (canvas (315, 1180)); a tap grants the next cannon, and
// the button no longer shows, nor claims anything, in later runs.
TEST_F(EconomyScreens, AFinishedGalleryEarnsOneFreeCannon) {
    {
        SqliteSettingsStore store((dir_ / "data" / "settings.db").string());
        store.SetString("NivelActual", "1,0");
        ASSERT_TRUE(store.Flush());
    }
    const auto violet = [](Color32 c) { return c.b > 200 && c.r > 110 && c.r < 170 && c.g < 120; };
    const std::string cannons = " --autotap 465,30@10 --autotap 270,865@20";
    std::shared_ptr<Texture> offered, claimed, later;
    const CommandRun look = Run(cannons, 40, offered);
    ASSERT_EQ(look.status, 0) << look.out;
    const CommandRun claim = Run(cannons + " --autotap 157,590@30", 40, claimed);
    ASSERT_EQ(claim.status, 0) << claim.out;
    EXPECT_NE(claim.out.find("Cannon claimed: canonMortero"), std::string::npos) << claim.out;
    const CommandRun again = Run(cannons + " --autotap 157,590@30", 40, later);
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("Cannon claimed"), std::string::npos) << again.out;
    ASSERT_TRUE(offered && claimed && later);
    EXPECT_GT(Count(*offered, 130, 1130, 500, 1230, violet), 5000);
    EXPECT_LT(Count(*claimed, 130, 1130, 500, 1230, violet), 200);
    EXPECT_LT(Count(*later, 130, 1130, 500, 1230, violet), 200);

    SqliteSettingsStore store((dir_ / "data" / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(store.GetInt("canonSkinReached"), 1);
    EXPECT_EQ(store.GetInt("canonskin_canonMortero"), 1);
    EXPECT_FALSE(store.HasKey("canonskin_canonPirata"));
    EXPECT_EQ(store.GetString("actualCanonSkin"), "defaultCanonSkin");
}

// Day 8 of the second cycle: days 6 and 7 darkened, the glow on day 8, the doubled claim shown.
TEST_F(EconomyScreens, TheDailyRewardOffersItselfADayAfterTheLastClaim) {
    StoreClaim("1-2");
    std::shared_ptr<Texture> early, due;
    const CommandRun before = Run(" --now 2026-03-11T08:59:00", 20, early);
    ASSERT_EQ(before.status, 0) << before.out;
    EXPECT_EQ(before.out.find("Hoy toca reward"), std::string::npos) << before.out;
    const CommandRun after = Run(" --now 2026-03-11T09:00:00", 20, due);
    ASSERT_EQ(after.status, 0) << after.out;
    EXPECT_NE(after.out.find("Hoy toca reward"), std::string::npos) << after.out;
    ASSERT_TRUE(early && due);
    // The glow's top edge over the third card of the first row, in bright gold.
    const auto glowGold = [](Color32 c) { return c.r > 230 && c.g > 195 && c.b < 110; };
    EXPECT_GT(Count(*due, 720, 1326, 980, 1350, glowGold), 400);
    EXPECT_LT(Count(*early, 720, 1326, 980, 1350, glowGold), 100);
}

// The last day of the first cycle: the automated player claims it, wears the skin it grants and
// plays on; the store holds the next day, the claim's moment, the coins and the skin.
TEST_F(EconomyScreens, TheAutomatedPlayerClaimsDayFiveAndWearsItsSkin) {
    StoreClaim("0-4");
    const CommandRun run = RunCommand(game_ + " --headless --autoplay --seed 5 --design corazon --now 2026-03-12T10:00:00" +
                                      " --data-dir " + (dir_ / "data").string());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("autoplay: tap daily reward"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: tap use now"), std::string::npos) << run.out;
    SqliteSettingsStore store((dir_ / "data" / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(store.GetString("PremiosReclamados"), "1-0");
    EXPECT_EQ(store.GetInt("skin_skinEstrellas"), 1);
    EXPECT_EQ(store.GetString("actualSkin"), "skinEstrellas");
    EXPECT_GE(store.GetInt("userCoins"), 300);
    const auto claimed = LocalClock::FromBinary(std::stoll(store.GetString("LogedToday", "0")));
    ASSERT_TRUE(claimed);
    // The clock runs on from --now: the claim is a few seconds of play later.
    const int64_t now = LocalClock::LocalToTicks(DateTime{2026, 3, 12, 10, 0, 0});
    EXPECT_GE(*claimed, now);
    EXPECT_LT(*claimed, now + 120 * LocalClock::kTicksPerSecond);
}

// Two levels with a gift four fifths full: the first win pays its purse, fills the gift, which the
// automated player claims and wears; back on the main screen a first daily reward is claimed.
TEST_F(EconomyScreens, AWinPaysFillsTheGiftAndThenTheFirstDailyRewardIsOffered) {
    {
        SqliteSettingsStore store((dir_ / "data" / "settings.db").string());
        store.SetFloat("prefGiftStatus", 0.8f);
        ASSERT_TRUE(store.Flush());
    }
    const CommandRun run = RunCommand(game_ + " --headless --autoplay --levels 2 --seed 3 --design corazon" +
                                      " --now 2026-03-12T10:00:00 --data-dir " + (dir_ / "data").string());
    ASSERT_EQ(run.status, 0) << run.out;
    const size_t claim = run.out.find("autoplay: tap claim gift"), use = run.out.find("autoplay: tap use gift"),
                 daily = run.out.find("autoplay: tap daily reward");
    ASSERT_NE(claim, std::string::npos) << run.out;
    ASSERT_NE(use, std::string::npos) << run.out;
    ASSERT_NE(daily, std::string::npos) << run.out;
    EXPECT_LT(claim, use);
    EXPECT_LT(use, daily);
    SqliteSettingsStore store((dir_ / "data" / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(store.GetInt("bgskin_bgAmanecer"), 1);
    EXPECT_EQ(store.GetString("actualBgSkin"), "bgAmanecer");
    EXPECT_FLOAT_EQ(store.GetFloat("prefGiftStatus", -1), 0.0f);
    EXPECT_EQ(store.GetString("PremiosReclamados"), "0-1");
    EXPECT_GT(store.GetInt("userCoins"), 150) << "the purse and the day's coins";
}

}  // namespace
}  // namespace vantor::test
