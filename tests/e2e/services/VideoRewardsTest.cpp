// The video rewards of the real game's screens, driven by injected taps under a virtual display:
// a level lost through careless taps offers "Retry +10 s"; only a video watched to its end
// restarts the level with ten more seconds, a skipped or failed one leaves the defeat panel and
// its button for another try.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/XvfbRun.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// "Tap to start", then the same spot every fourth frame until a bomb hits a loose cube (by frame
// 220 at this step); then taps on the retry button of the defeat card and the clip's close
// button (screen pixels from the bottom-left of a 540 x 960 window; the clip lasts 300 frames).
std::string LoseThen(const std::string& after) {
    std::string taps = " --autotap 270,125@40";
    for (int i = 0; i < 40; ++i) taps += " --autotap 270,300@" + std::to_string(60 + 4 * i);
    return taps + " " + after;
}

TEST(VideoRewardsTest, OnlyAWatchedVideoRetriesTheLostLevelWithTenMoreSeconds) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-video-rewards");
    const auto& dir = scratch.path();
    const std::string retry = "270,362", close = "465,900";
    struct Case {
        const char* what;
        std::string args;
        const char* result;
        size_t shows;
        bool retried;
    };
    const Case cases[] = {
        {"watched to its end", "--autotap " + retry + "@250 --autotap " + close + "@580 --frames 600", "finished", 1, true},
        {"skipped, then the button is pressed again",
         "--autotap " + retry + "@250 --autotap " + close + "@300 --autotap " + retry + "@330 --frames 360", "skipped", 2,
         false},
        {"failing to show, twice", "--video failed --autotap " + retry + "@250 --autotap " + retry + "@280 --frames 300",
         "failed", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        const CommandRun run = RunCommand(XvfbRun() + Quote(Game()) + " --data-dir " + Quote((dir / "data").string()) +
                                          " --design corazon --size 540x960 --step 0.02" + LoseThen(c.args));
        ASSERT_EQ(run.status, 0) << run.out;
        ASSERT_NE(run.out.find("world_0_level_0_failed"), std::string::npos) << run.out;
        EXPECT_EQ(Occurrences(run.out, "SHOW VIDEOREWARD"), c.shows) << run.out;
        EXPECT_NE(run.out.find(std::string("video reward Retry10: ") + c.result), std::string::npos) << run.out;
        EXPECT_EQ(Occurrences(run.out, "retry_10seconds"), c.retried ? 1u : 0u) << run.out;
    }
}

}  // namespace
}  // namespace vantor
