// The rewarded-video sandbox driven by injected taps under a virtual display: a video watched to
// its end pays, one skipped pays nothing, a tap before the video is ready does nothing, and the
// panel shows the clip's design and countdown ring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/XvfbRun.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

int Count(const Texture& tex, int x0, int y0, int x1, int y1, const std::function<bool(Color32)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(tex.GetPixel32(x, y))) ++n;
    return n;
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Screen pixels from the bottom-left of a 540 x 960 window.
const std::string kCoinsButton = "270,610", kClose = "465,900";

std::string Sandbox(const std::filesystem::path& dir, const std::string& args) {
    return XvfbRun() + Quote(Game()) + " --sandbox video --data-dir " + Quote((dir / "data").string()) +
           " --size 540x960 --step 0.016 " + args;
}

TEST(VideoSandboxTest, AWatchedVideoPaysAndASkippedOneDoesNot) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-video");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    // Frame 10: not ready yet. 90: watch (1.4 s in); 500: close after the clip's 6 s. 530:
    // watch again; 600: close a second into the clip.
    const CommandRun run = RunCommand(Sandbox(dir, "--frames 640 --autotap " + kCoinsButton + "@10 --autotap " +
                                                       kCoinsButton + "@90 --autotap " + kClose + "@500 --autotap " +
                                                       kCoinsButton + "@530 --autotap " + kClose + "@600"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Occurrences(run.out, "SHOW VIDEOREWARD"), 2u) << run.out;
    EXPECT_NE(run.out.find("sandbox video: Coins finished: +300, coins 300"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("sandbox video: Coins skipped: no reward, coins 300"), std::string::npos) << run.out;
    EXPECT_EQ(Occurrences(run.out, "Coins finished"), 1u) << run.out;

    // --video failed: the press reports at once, nothing is paid and the button stays usable.
    const CommandRun failed =
        RunCommand(Sandbox(dir, "--video failed --frames 140 --autotap " + kCoinsButton + "@90 --autotap " +
                                    kCoinsButton + "@120"));
    ASSERT_EQ(failed.status, 0) << failed.out;
    EXPECT_EQ(Occurrences(failed.out, "sandbox video: Coins failed: no reward, coins 0"), 2u) << failed.out;
    EXPECT_EQ(failed.out.find("Sponsored clip playing"), std::string::npos) << failed.out;
    if (HasFailure()) scratch.Keep();
}

TEST(VideoSandboxTest, ThePanelShowsTheClipOverEverything) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-video-panel");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    const std::string shot = (dir / "panel.png").string();
    // 2 s into the clip: the heart stands with the bomb on it.
    const CommandRun run =
        RunCommand(Sandbox(dir, "--frames 215 --autotap " + kCoinsButton + "@90 --screenshot " + Quote(shot)));
    ASSERT_EQ(run.status, 0) << run.out;
    auto tex = Texture::Load(shot);
    ASSERT_TRUE(tex) << run.out;
    ASSERT_EQ(tex->width(), 540);
    const auto red = [](Color32 c) { return c.r > 170 && c.g < 120 && c.b < 110; };
    const auto gold = [](Color32 c) { return c.r > 220 && c.g > 160 && c.b < 90; };
    EXPECT_GT(Count(*tex, 100, 400, 440, 690, red), 40000) << "the heart of cubes";
    EXPECT_GT(Count(*tex, 20, 860, 80, 920, gold), 300) << "the countdown ring";
    EXPECT_EQ(Count(*tex, 0, 0, 540, 960, [](Color32 c) { return c.r < 60 && c.g > 130 && c.b > 200; }), 0)
        << "the sandbox's blue buttons are covered";
    if (HasFailure()) scratch.Keep();
}

}  // namespace
}  // namespace vantor
