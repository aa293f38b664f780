// One level drawn through OpenGL 3.3 and through OpenGL ES 3.0 (Mesa's, under a virtual display)
// from the same shader sources: the two frames agree to the pixel, give or take rounding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"
#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/XvfbRun.h"

namespace vantor::test {
namespace {

TEST(GlesTest, ALevelLooksTheSameThroughOpenGLAndOpenGLES) {
    if (Game().empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
    const ScratchDir scratch("vantor-e2e-gles");
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "data");
    // The level in play: started, one bomb on its way, the turntable turning.
    const std::string base = XvfbRun() + Quote(Game()) + " --data-dir " + Quote((dir / "data").string()) +
                             " --design corazon --size 540x960 --step 0.02 --seed 2 --frames 90 --autotap 270,125@20"
                             " --autotap 270,500@60 --screenshot ";
    const CommandRun gl = RunCommand(base + Quote((dir / "gl.png").string()));
    const CommandRun es = RunCommand(base + Quote((dir / "es.png").string()) + " --gles");
    ASSERT_EQ(gl.status, 0) << gl.out;
    ASSERT_EQ(es.status, 0) << es.out;
    EXPECT_EQ(gl.out.find("OpenGL ES"), std::string::npos) << gl.out;
    EXPECT_NE(es.out.find(", OpenGL ES 3."), std::string::npos) << es.out;
    EXPECT_EQ(es.out.find("shader"), std::string::npos) << es.out;
    auto a = Texture::Load((dir / "gl.png").string()), b = Texture::Load((dir / "es.png").string());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    int red = 0, off = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            const Color32 p = a->GetPixel32(x, y), q = b->GetPixel32(x, y);
            if (p.r > 150 && p.g < 80) ++red;
            if (std::abs(p.r - q.r) > 8 || std::abs(p.g - q.g) > 8 || std::abs(p.b - q.b) > 8) ++off;
        }
    EXPECT_GT(red, 40000) << "the design is on show";
    EXPECT_LT(off, a->width() * a->height() / 200) << off << " pixels differ";
}

}  // namespace
}  // namespace vantor
