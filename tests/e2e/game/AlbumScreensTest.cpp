// The album in the real game under a virtual display, by taps as a finger gives them: from the
// start screen into the album and a gallery, back out by Escape and the back button, in again to
// choose a reached design and play it (a replay: the furthest level reached stays where it was);
// and the special tab's first design played from its gallery screen's "Play".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/SqliteSettingsStore.h"
#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

// Window pixels (540 x 960, from the bottom-left) of the controls, half their canvas units.
constexpr const char* kAlbumButton = "270,30";
constexpr const char* kFirstGallery = "270,735";
constexpr const char* kSpecialTab = "380,855";
constexpr const char* kBack = "70,920";  // the album's and the gallery screen's
constexpr const char* kPlay = "270,515";
constexpr const char* kSecondDesign = "177,426";
constexpr const char* kTapToStart = "270,125";

class AlbumByTaps : public ::testing::Test {
protected:
    void SetUp() override {
        if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
        std::filesystem::create_directories(data_);
    }
    CommandRun Run(const std::string& input, int frames) {
        return RunCommand("xvfb-run -a " + Quote(Game()) + " --data-dir " + Quote(data_.string()) +
                          " --size 540x960 --step 0.02 --frames " + std::to_string(frames) + input);
    }
    static std::string Tap(const char* at, int frame) { return std::string(" --autotap ") + at + "@" + std::to_string(frame); }

    ScratchDir scratch_{"vantor-e2e-album"};
    std::filesystem::path data_ = scratch_.path() / "data";
};

TEST_F(AlbumByTaps, AGalleryOpensClosesAndReplaysAReachedDesign) {
    {
        SqliteSettingsStore store((data_ / "settings.db").string());
        store.SetString("NivelActual", "0,3");
        ASSERT_TRUE(store.Flush());
    }
    const CommandRun run = Run(Tap(kAlbumButton, 10) + Tap(kFirstGallery, 20) + " --autokey Escape@30" +
                                   Tap(kBack, 40) + Tap(kAlbumButton, 50) + Tap(kFirstGallery, 60) +
                                   Tap(kSecondDesign, 70) + Tap(kSecondDesign, 80) + Tap(kTapToStart, 100),
                               130);
    ASSERT_EQ(run.status, 0) << run.out;
    // In twice: Escape closed the gallery screen, the album's back button returned to the start
    // screen, whose album button opened it again.
    const size_t first = run.out.find("Gallery open: 0");
    ASSERT_NE(first, std::string::npos) << run.out;
    const size_t second = run.out.find("Gallery open: 0", first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Album open", first), std::string::npos) << run.out;
    // The first tap on the second design chose it, the second played it.
    const size_t ready = run.out.find("Level ready: a01_piruleta", second);
    ASSERT_NE(ready, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("NIVEL NORMAL", second), std::string::npos) << run.out;
    SqliteSettingsStore store((data_ / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(store.GetString("NivelActual"), "0,3");
}

TEST_F(AlbumByTaps, TheSpecialTabPlaysItsFirstDesignInTheSpecialMode) {
    const CommandRun run = Run(Tap(kAlbumButton, 10) + Tap(kSpecialTab, 20) + Tap(kFirstGallery, 30) + Tap(kPlay, 45), 70);
    ASSERT_EQ(run.status, 0) << run.out;
    const size_t open = run.out.find("Special gallery open: 0");
    ASSERT_NE(open, std::string::npos) << run.out;
    // Never played: level 1, in the special mode (no time limit).
    EXPECT_NE(run.out.find("NIVEL ESPECIAL", open), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Level ready: s00_guitarra", open), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantor::test
