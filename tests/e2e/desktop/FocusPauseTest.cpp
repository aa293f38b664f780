// The game stands still while its window is away: a level whose window loses focus for 200
// frames looks, 200 frames after it came back, as it looked 200 frames into an unbroken run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "support/GameBinary.h"
#include "support/PixelDiff.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/XvfbRun.h"

namespace vantor::test {
namespace {

int Differing(const Texture& a, const Texture& b) { return DifferingPixels(a, b); }

TEST(FocusPauseTest, AWindowAwayStopsTheClockAndThePlayUntilItComesBack) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-focus");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    // Start, one shot (the clock runs from the first shot), then a rest.
    const std::string base = XvfbRun() + Quote(Game()) + " --data-dir " + Quote((dir / "data").string()) +
                             " --design corazon --size 540x960 --step 0.05 --seed 5 --autotap 270,125@40 --autotap "
                             "270,300@60 ";
    const auto shot = [&](const std::string& name, const std::string& args) {
        const CommandRun run = RunCommand(base + args + " --screenshot " + Quote((dir / name).string()));
        EXPECT_EQ(run.status, 0) << run.out;
        return std::make_pair(Texture::Load((dir / name).string()), run.out);
    };
    const auto [away, awayLog] = shot("away.png", "--frames 400 --focus-loss 100-300");
    const auto [same, sameLog] = shot("same.png", "--frames 200");
    const auto [later, laterLog] = shot("later.png", "--frames 400");
    ASSERT_TRUE(away && same && later) << awayLog;
    EXPECT_NE(awayLog.find("Window lost focus: the game pauses"), std::string::npos) << awayLog;
    EXPECT_NE(awayLog.find("Window has focus again: the game resumes"), std::string::npos) << awayLog;
    EXPECT_EQ(Differing(*away, *same), 0) << "clock, cubes and turntable as 200 frames in";
    EXPECT_GT(Differing(*later, *same), 1000) << "an unbroken run has moved on";
}

}  // namespace
}  // namespace vantor
