// The window changed while the game runs, by the desktop's own events: a window resized while the
// start screen shows draws the frame a game started at that size draws; F11 fills the display and
// that frame is the display-sized game's; Alt+Enter comes back to the window without being taken
// as an Enter by the panel shown (which would start the level).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "support/GameBinary.h"
#include "support/PixelDiff.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/XvfbRun.h"

namespace vantor::test {
namespace {

// Pixels that differ by more than a few levels between two screenshots of one size.
int Differing(const Texture& a, const Texture& b) { return DifferingPixels(a, b, 8); }

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    }
    // The start screen of a fresh player after 60 fixed frames; the display is 1280 x 1024.
    std::shared_ptr<Texture> Shot(const std::string& name, const std::string& args, std::string* log = nullptr) {
        const auto data = scratch_.path() / ("data-" + name);
        std::filesystem::create_directories(data);
        const auto png = scratch_.path() / (name + ".png");
        const CommandRun run = RunCommand(XvfbRun() + "-s '-screen 0 1280x1024x24' " + Quote(Game()) + " --data-dir " +
                                          Quote(data.string()) + " --step 0.016 --seed 4 --frames 60 " + args +
                                          " --screenshot " + Quote(png.string()));
        EXPECT_EQ(run.status, 0) << run.out;
        if (log) *log = run.out;
        auto shot = Texture::Load(png.string());
        EXPECT_TRUE(shot) << run.out;
        return shot;
    }
    ScratchDir scratch_{"vantor-e2e-window-keys"};
};

TEST_F(WindowKeys, AWindowResizedWhileRunningDrawsWhatAGameStartedAtThatSizeDraws) {
    // Screens with layouts of their own (start, settings panel, play, result card, shop, album
    // gallery), turned from portrait to landscape while they show.
    for (const char* screen : {"main", "settings", "game", "victory", "shop", "gallery"}) {
        SCOPED_TRACE(screen);
        const std::string on = std::string(" --screen ") + screen;
        const auto resized = Shot(std::string("resized-") + screen, "--size 540x960 --autoresize 1280x720@20" + on);
        const auto fresh = Shot(std::string("fresh-") + screen, "--size 1280x720" + on);
        ASSERT_TRUE(resized && fresh);
        ASSERT_EQ(resized->width(), 1280);
        ASSERT_EQ(resized->height(), 720);
        EXPECT_LT(Differing(*resized, *fresh), 1280 * 720 / 200) << "the screen re-fits to the new window";
    }
    const auto portrait = Shot("portrait", "--size 540x960");
    ASSERT_TRUE(portrait);
    // And back: the landscape run made portrait again is the portrait game.
    const auto back = Shot("back", "--size 1280x720 --autoresize 540x960@20");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 540);
    EXPECT_LT(Differing(*back, *portrait), 540 * 960 / 200);
}

TEST_F(WindowKeys, F11FillsTheDisplayAndAltEnterComesBackWithoutPressingTheShownButton) {
    std::string log;
    const auto full = Shot("full", "--size 540x960 --autokey F11@20", &log);
    const auto display = Shot("display", "--size 1280x1024");
    ASSERT_TRUE(full && display);
    EXPECT_NE(log.find("Window size: 1280x1024 pixels, fullscreen"), std::string::npos) << log;
    ASSERT_EQ(full->width(), 1280);
    ASSERT_EQ(full->height(), 1024);
    EXPECT_LT(Differing(*full, *display), 1280 * 1024 / 200) << "the frame fills the display";

    const auto back = Shot("back", "--size 540x960 --autokey F11@20 --autokey Alt+Return@35", &log);
    const auto window = Shot("window", "--size 540x960");
    ASSERT_TRUE(back && window);
    ASSERT_EQ(back->width(), 540);
    ASSERT_EQ(back->height(), 960);
    EXPECT_LT(Differing(*back, *window), 540 * 960 / 200) << "still the start screen, as in an unbroken run";
    // A plain Enter is the panel's default button: the same road reaches the game's input.
    const auto started = Shot("started", "--size 540x960 --autokey Return@35");
    ASSERT_TRUE(started);
    EXPECT_GT(Differing(*started, *window), 540 * 960 / 50) << "Enter starts the level";
}

}  // namespace
}  // namespace vantor::test
