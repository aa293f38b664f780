// Plays the real game to the end through injected taps: the automated player under a virtual
// display, twice in a row through "Play again", and once headless; and a burst of careless taps
// that loses. The checks read the outcome lines and the pixels of the screenshots: the design on
// the start screen, the progress bar filling, a combo text at the bomb and the result panels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <vector>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Texture.h"

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

using GameRun = CommandRun;

std::vector<std::string> Outcomes(const std::string& out) {
    std::vector<std::string> found;
    const std::regex line("(^|\n)outcome: ([a-z]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[2]);
    return found;
}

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
bool BarGreen(Color32 c) { return c.g > 170 && c.r < 120 && c.b < 150; }
bool White(Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; }

TEST(LevelPlayTest, TheAutomatedPlayerPlaysTwoLevelsInAWindow) {
    const std::string game = Game();
    if (game.empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-level");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    const std::string shot = (dir / "level.png").string();
    const GameRun run = RunCommand("xvfb-run -a " + Quote(game) + " --data-dir " + Quote((dir / "data").string()) +
                               " --autoplay --design corazon --seed 3 --levels 2 --size 540x960 --step 0.02 --screenshot " + Quote(shot));
    ASSERT_EQ(run.status, 0) << run.out;
    const auto outcomes = Outcomes(run.out);
    ASSERT_EQ(outcomes.size(), 2u) << run.out;
    for (const auto& o : outcomes) EXPECT_TRUE(o == "victory" || o == "defeat") << o;

    // The start screen: the design in the middle of the view, the start control at the bottom.
    auto start = Texture::Load((dir / "level-start.png").string());
    ASSERT_TRUE(start) << run.out;
    EXPECT_GT(Count(*start, 100, 700, 980, 1400, DesignRed), 40000);
    EXPECT_GT(Count(*start, 300, 200, 780, 300, [](Color32 c) { return c.r > 230 && c.g > 110 && c.g < 170 && c.b < 60; }),
              6000);

    // A third of the design gone: the bar is green at a fifth of its length, empty near its end.
    auto play = Texture::Load((dir / "level-play.png").string());
    ASSERT_TRUE(play) << run.out;
    const float barLeft = 110, barWidth = 860, barY = 1920 - 245;
    const auto barAt = [&](float f) { return Count(*play, barLeft + f * barWidth - 4, barY - 6, barLeft + f * barWidth + 4, barY + 6, BarGreen); };
    EXPECT_GT(barAt(0.2f), 12);
    EXPECT_EQ(barAt(0.9f), 0);
    EXPECT_LT(Count(*play, 100, 700, 980, 1400, DesignRed), Count(*start, 100, 700, 980, 1400, DesignRed));

    // A combo text of two or more, white with a dark outline, where the player logged it.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex("combo text x([0-9]+) at ([0-9]+),([0-9]+)"))) << run.out;
    EXPECT_GE(std::stoi(m[1]), 2);
    auto combo = Texture::Load((dir / "level-combo.png").string());
    ASSERT_TRUE(combo) << run.out;
    const float cx = std::stof(m[2]) * 1080.0f / combo->width(), cy = std::stof(m[3]) * 1080.0f / combo->width();
    EXPECT_GT(Count(*combo, cx - 90, cy - 45, cx + 90, cy + 45, White), 150);

    // The result panel of the first level: its "Play again" button in the outcome's colour.
    auto result = Texture::Load(shot);
    ASSERT_TRUE(result) << run.out;
    const bool won = outcomes[0] == "victory";
    const auto accent = [won](Color32 c) {
        return won ? (c.g > 180 && c.r < 100 && c.b < 130) : (c.r > 200 && c.g < 90 && c.b < 90);
    };
    EXPECT_GT(Count(*result, 300, 690, 780, 790, accent), 6000) << outcomes[0];
    if (HasFailure()) scratch.Keep();
}

TEST(LevelPlayTest, RapidTapsHitFallingCubesAndLose) {
    const std::string game = Game();
    if (game.empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-defeat");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    const std::string shot = (dir / "defeat.png").string();
    // "Tap to start" at frame 40, then the same spot every fourth frame: the bombs fly into the
    // cubes the first ones knocked loose.
    std::string taps = " --autotap 270,125@40";
    for (int i = 0; i < 40; ++i) taps += " --autotap 270,300@" + std::to_string(60 + 4 * i);
    const GameRun run = RunCommand("xvfb-run -a " + Quote(game) + " --data-dir " + Quote((dir / "data").string()) +
                                   " --design corazon --size 540x960 --step 0.02 --frames 300" + taps + " --screenshot " + Quote(shot));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("world_0_level_0_failed"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("world_0_level_0_complete"), std::string::npos) << run.out;
    auto tex = Texture::Load(shot);
    ASSERT_TRUE(tex) << run.out;
    // The defeat card's red "Play again" (canvas units from the bottom-left).
    EXPECT_GT(Count(*tex, 300, 830, 780, 930, [](Color32 c) { return c.r > 200 && c.g < 90 && c.b < 90; }), 6000);
    if (HasFailure()) scratch.Keep();
}

TEST(LevelPlayTest, HeadlessAutoplayEndsTheLevelAndBadDesignsFail) {
    const std::string game = Game();
    if (game.empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir data("vantor-e2e-headless");
    const std::string base = Quote(game) + " --data-dir " + Quote(data.str()) + " --headless --autoplay ";
    const GameRun run = RunCommand(base + "--design hongo --seed 11");
    EXPECT_EQ(run.status, 0) << run.out;
    const auto outcomes = Outcomes(run.out);
    ASSERT_EQ(outcomes.size(), 1u) << run.out;
    EXPECT_TRUE(outcomes[0] == "victory" || outcomes[0] == "defeat") << outcomes[0];

    const GameRun missing = RunCommand(base + "--design no_such_design");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.out.find("No design named no_such_design"), std::string::npos) << missing.out;
    EXPECT_TRUE(Outcomes(missing.out).empty());
}

// The settings button of the start screen opens the settings panel, and its tools entry the
// design-file browser, which lists the design files of the data folder with their previews.
TEST(LevelPlayTest, SettingsToolsEntryOpensTheDesignBrowser) {
    const std::string game = Game();
    if (game.empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-settings");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    const std::string designs = std::string(std::getenv("VANTOR_ASSETS")) + "/Disenos/corazon.txt";
    const GameRun made = RunCommand(Quote(std::filesystem::path(game).parent_path().string() + "/vantor-designs") +
                                    " encipher " + Quote(designs) + " -o " + Quote((dir / "data" / "corazon.vxd").string()));
    ASSERT_EQ(made.status, 0) << made.out;
    // Canvas units to window pixels at 540 x 960: half. Settings sits at (150, 60), the entry at
    // the panel's centre + (-220, -320).
    const std::string shot = (dir / "browser.png").string();
    const GameRun run = RunCommand("xvfb-run -a " + Quote(game) + " --data-dir " + Quote((dir / "data").string()) +
                                   " --size 540x960 --step 0.02 --frames 40 --autotap 75,30@10 --autotap 160,320@25" +
                                   " --screenshot " + Quote(shot));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Design file browser open"), std::string::npos) << run.out;
    auto tex = Texture::Load(shot);
    ASSERT_TRUE(tex);
    // The browser covers the start screen: its light background, and the listed preview's red.
    EXPECT_GT(Count(*tex, 0, 0, 1080, 1920, [](Color32 c) { return c.r > 220 && c.g > 220 && c.b > 220; }), 200000);
    EXPECT_GT(Count(*tex, 0, 1200, 540, 1700, DesignRed), 500);
}

}  // namespace
}  // namespace vantor::test
