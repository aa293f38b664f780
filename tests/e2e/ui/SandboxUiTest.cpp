// Runs the UI sandbox in a virtual display at two window sizes, taps its button and its disabled
// button, taps and then drags its slider through the real input path, and checks the logged
// effects and the pixels of the final frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

// What a command printed.
std::string Output(const std::string& cmd) { return RunCommand(cmd).out; }

bool Near(Color32 got, Color32 want, int tol = 12) {
    return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
}

std::string Describe(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(SandboxUiTest, TapsDriveTheButtonAndSliderAtTwoWindowSizes) {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    if (!bin || Output("command -v xvfb-run").empty()) GTEST_SKIP() << "needs the game binary and xvfb-run";
    const std::string game = std::string(bin) + "/vantor";
    // The game's own folder too: a test never touches the data folder of the user who runs it.
    const ScratchDir dir("vantor-e2e-ui");
    for (const int width : {540, 720}) {
        const int height = width * 16 / 9;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const float s = width / 1080.0f;  // the canvas scale on a 9:16 window
        // Canvas points (reference 1080 x 1920, origin lower-left) to window pixels.
        auto px = [&](float x, float y) { return std::to_string(static_cast<int>(x * s)) + "," +
                                                 std::to_string(static_cast<int>(y * s)); };
        const std::string shot = dir.File("ui_" + std::to_string(width) + ".png");
        // Button at (290, 1620); disabled button at (290, 1450); slider from x 130 to 950 at y 1270:
        // a tap at three quarters, then a drag of the handle back to one quarter.
        const std::string cmd = "xvfb-run -a " + Quote(game) + " --data-dir " + Quote(dir.File("data")) +
                                " --sandbox ui --size " + std::to_string(width) + "x" +
                                std::to_string(height) + " --frames 20 --autotap " + px(290, 1620) +
                                "@2 --autotap " + px(290, 1450) + "@4 --autotap " + px(130 + 0.75f * 820, 1270) +
                                "@6 --autodrag " + px(130 + 0.75f * 820, 1270) + ":" + px(130 + 0.25f * 820, 1270) +
                                "@9 --screenshot " + Quote(shot);
        const std::string out = Output(cmd);
        EXPECT_NE(out.find("Sandbox button clicked 1"), std::string::npos) << out;
        EXPECT_EQ(out.find("Sandbox button clicked 2"), std::string::npos) << out;
        EXPECT_EQ(out.find("disabled button clicked"), std::string::npos) << out;
        EXPECT_NE(out.find("Sandbox slider value 0.7"), std::string::npos) << out;
        const size_t last = out.rfind("Sandbox slider value ");
        ASSERT_NE(last, std::string::npos);
        EXPECT_NEAR(std::stof(out.substr(last + 21)), 0.25f, 0.01f) << out;

        auto tex = Texture::Load(shot);
        ASSERT_TRUE(tex) << out;
        ASSERT_EQ(tex->width(), width);
        auto at = [&](float x, float y) { return tex->GetPixel32(static_cast<int>(x * s), static_cast<int>(y * s)); };
        const struct {
            const char* what;
            float x, y;
            Color32 want;
        } probes[] = {
            {"swatch turned green", 610, 1670, Color32(51, 204, 77)},
            {"button blue", 120, 1670, Color32(51, 115, 230)},
            {"slider filled at 15%", 130 + 0.15f * 820, 1270, Color32(51, 153, 255)},
            {"slider empty at 40%", 130 + 0.40f * 820, 1270, Color32(204, 204, 204)},
            {"background", 40, 1350, Color32(237, 240, 247)},
        };
        for (const auto& p : probes)
            EXPECT_TRUE(Near(at(p.x, p.y), p.want)) << p.what << ": " << Describe(at(p.x, p.y));
        // The caption "Clicks: 1" is drawn in the swatch: dark glyph pixels in its middle.
        int dark = 0;
        for (int x = static_cast<int>(650 * s); x < static_cast<int>(930 * s); ++x)
            for (int y = static_cast<int>(1590 * s); y < static_cast<int>(1650 * s); ++y)
                if (tex->GetPixel32(x, y).g < 80) ++dark;
        EXPECT_GT(dark, 20);
    }
    if (HasFailure()) dir.Keep();
}

}  // namespace
}  // namespace vantor::test
