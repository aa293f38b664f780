// Runs the design browser (--sandbox designs) in a virtual display on a data folder of design
// files, chooses one with a tap and exports it with another, through the real input path; then
// checks the exported picture, the red outline of the choice and the picture list on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/Texture.h"
#include "tools/DesignFixtures.h"
#include "tools/TempFolder.h"

#include "support/RunCommand.h"

namespace vantor::test {
namespace {

using namespace vantor::testing;

// What a command printed.
std::string Output(const std::string& cmd) { return RunCommand(cmd).out; }

TEST(DesignBrowserSandbox, TapChoosesAndExportsThePreview) {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    if (!bin || Output("command -v xvfb-run").empty()) GTEST_SKIP() << "needs the game binary and xvfb-run";
    TempFolder data;
    data.Write("heart.vxd", DesignFileText(kDesignText, 200));
    data.Write("star.vxd", DesignFileText(kDesignText, 20));
    const std::string shot = data.File("shot.png");

    constexpr int kWidth = 540, kHeight = 960;
    const float s = kWidth / 1080.0f;
    auto px = [&](float x, float y) {
        return std::to_string(static_cast<int>(x * s)) + "," + std::to_string(static_cast<int>(y * s));
    };
    // Canvas points (1080 x 1920, origin lower-left): the first picture card at (150, 1515), the
    // "Export PNG" button at (900, 1735).
    const std::string out = Output("xvfb-run -a " + Quote(std::string(bin) + "/vantor") + " --sandbox designs --data-dir " +
                                       Quote(data.str()) + " --size 540x960 --frames 10 --autotap " + px(150, 1515) +
                                       "@2 --autotap " + px(900, 1735) + "@5 --screenshot " + Quote(shot));
    EXPECT_NE(out.find("Exportar PNG: 1 archivos escritos"), std::string::npos) << out;

    const auto exported = PreviewImage::Decode(data.Read("heart.png"));
    ASSERT_TRUE(exported) << out;
    EXPECT_EQ(exported->rgba[0], 200);
    EXPECT_FALSE(data.Exists("star.png"));

    auto tex = Texture::Load(shot);
    ASSERT_TRUE(tex) << out;
    ASSERT_EQ(tex->width(), kWidth);
    ASSERT_EQ(tex->height(), kHeight);
    auto at = [&](float x, float y) { return tex->GetPixel32(static_cast<int>(x * s), static_cast<int>(y * s)); };
    const Color32 outline = at(22, 1515), unchosen = at(397, 1515);
    EXPECT_TRUE(outline.r > 200 && outline.g < 60 && outline.b < 60) << "outline " << int(outline.r) << "," << int(outline.g);
    EXPECT_FALSE(unchosen.r > 200 && unchosen.g < 60) << "the second card is not outlined";
    // The picture list (its first card at canvas y 1920 - 1350 - 90 - 15 - 150) shows the export:
    // its preview is the exported colour.
    const Color32 listed = at(150, 400);
    EXPECT_TRUE(listed.r > 190 && listed.g < 40) << int(listed.r) << "," << int(listed.g) << "," << int(listed.b);
}

}  // namespace
}  // namespace vantor::test
