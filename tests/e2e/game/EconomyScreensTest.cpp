// The economy's screens in the real game under a virtual display, reached by taps from the start
// screen: the shop opens over it with its three families, and its back button returns to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

std::string Game() {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    return bin ? std::string(bin) + "/vantor" : std::string();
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

}  // namespace
}  // namespace vantor::test
