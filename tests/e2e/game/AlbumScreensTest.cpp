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

// Window pixels (from the bottom-left) of the controls at each window size.
struct Layout {
    const char* size;
    const char *albumButton, *firstGallery, *back, *secondDesign, *tapToStart;
};
constexpr Layout kPortrait{"540x960", "270,30", "270,735", "70,920", "177,426", "270,125"};
constexpr Layout kLandscape{"1280x720", "640,40", "330,508", "93,667", "816,530", "1013,333"};
constexpr const char* kSpecialTab = "380,855";  // at 540 x 960
constexpr const char* kPlay = "270,515";

class AlbumByTaps : public ::testing::Test {
protected:
    void SetUp() override {
        if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
        std::filesystem::create_directories(data_);
    }
    CommandRun Run(const std::string& input, int frames, const char* size = kPortrait.size) {
        return RunCommand("xvfb-run -a -s \"-screen 0 1920x1920x24\" " + Quote(Game()) + " --data-dir " +
                          Quote(data_.string()) + " --size " + size + " --step 0.02 --frames " + std::to_string(frames) +
                          input);
    }
    static std::string Tap(const char* at, int frame) { return std::string(" --autotap ") + at + "@" + std::to_string(frame); }

    ScratchDir scratch_{"vantor-e2e-album"};
    std::filesystem::path data_ = scratch_.path() / "data";
};

TEST_F(AlbumByTaps, AGalleryOpensClosesAndReplaysAReachedDesign) {
    for (const Layout& l : {kPortrait, kLandscape}) {
        SCOPED_TRACE(l.size);
        {
            SqliteSettingsStore store((data_ / "settings.db").string());
            store.SetString("NivelActual", "0,3");
            ASSERT_TRUE(store.Flush());
        }
        const CommandRun run = Run(Tap(l.albumButton, 10) + Tap(l.firstGallery, 20) + " --autokey Escape@30" +
                                       Tap(l.back, 40) + Tap(l.albumButton, 50) + Tap(l.firstGallery, 60) +
                                       Tap(l.secondDesign, 70) + Tap(l.secondDesign, 80) + Tap(l.tapToStart, 100),
                                   130, l.size);
        ASSERT_EQ(run.status, 0) << run.out;
        // In twice: Escape closed the gallery screen, the album's back button returned to the start
        // screen, whose album button opened it again.
        const size_t first = run.out.find("Gallery open: 0");
        ASSERT_NE(first, std::string::npos) << run.out;
        const size_t second = run.out.find("Gallery open: 0", first + 1);
        ASSERT_NE(second, std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Album open", first), std::string::npos) << run.out;
        // The first tap on the second design chose it, the second played it, the start control started it.
        EXPECT_NE(run.out.find("Level ready: a01_piruleta", second), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("NIVEL NORMAL", second), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Corre tutorial", second), std::string::npos) << run.out;
        SqliteSettingsStore store((data_ / "settings.db").string(), SqliteSettingsStore::Access::ReadOnly);
        EXPECT_EQ(store.GetString("NivelActual"), "0,3");
    }
}

TEST_F(AlbumByTaps, TheSpecialTabPlaysItsFirstDesignInTheSpecialMode) {
    const CommandRun run =
        Run(Tap(kPortrait.albumButton, 10) + Tap(kSpecialTab, 20) + Tap(kPortrait.firstGallery, 30) + Tap(kPlay, 45), 70);
    ASSERT_EQ(run.status, 0) << run.out;
    const size_t open = run.out.find("Special gallery open: 0");
    ASSERT_NE(open, std::string::npos) << run.out;
    // Never played: level 1, in the special mode (no time limit).
    EXPECT_NE(run.out.find("NIVEL ESPECIAL", open), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Level ready: s00_guitarra", open), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vantor::test
