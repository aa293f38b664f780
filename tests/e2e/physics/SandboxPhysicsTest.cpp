// End to end: the physics sandbox in a real window under Xvfb (Mesa's software GL). Taps go in
// through --autotap and the input driver; screenshots before and after the blasts are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/ImageCodec.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

using namespace vantor;

namespace {

struct Shot {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

struct PixelCensus {
    int distinctColours = 0;
    long cubePixels = 0;  // strongly coloured: the cubes' palette, not the grey stage or the dusk sky
};

std::string BinDir() {
    const char* d = std::getenv("VANTOR_BIN_DIR");
    return d ? d : ".";
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the game and returns its exit status; its output lands in `log`.
int RunGame(const std::string& args, const std::string& log) {
    const std::string cmd = "xvfb-run -a -s '-screen 0 1024x1024x24' " + vantor::test::Quote(BinDir() + "/vantor") +
                            " " + args + " >" + vantor::test::Quote(log) + " 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

Shot Load(const std::string& path) {
    Shot s;
    std::vector<uint8_t> bytes;
    if (ImageCodec::ReadFile(path, bytes)) ImageCodec::Decode(bytes.data(), bytes.size(), s.rgba, s.width, s.height);
    return s;
}

PixelCensus Count(const Shot& s) {
    PixelCensus c;
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < s.rgba.size(); i += 4) {
        const int r = s.rgba[i], g = s.rgba[i + 1], b = s.rgba[i + 2];
        colours.insert(static_cast<uint32_t>(r << 16 | g << 8 | b));
        if (std::max({r, g, b}) - std::min({r, g, b}) > 70) ++c.cubePixels;
    }
    c.distinctColours = static_cast<int>(colours.size());
    return c;
}

// Share of pixels that differ clearly between two pictures of the same size.
double ChangedShare(const Shot& a, const Shot& b) {
    long changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        if (d > 60) ++changed;
    }
    return a.rgba.empty() ? 0 : static_cast<double>(changed) / (a.rgba.size() / 4);
}

std::string ReadText(const std::string& path) {
    std::vector<uint8_t> bytes;
    ImageCodec::ReadFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(SandboxPhysicsTest, TapsBlastCubesOffTheTurningBlock) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // One folder per run, so that two runs on one machine never share screenshots.
    const vantor::test::ScratchDir dir("vantor-e2e-sandbox");
    const std::string d = dir.str();
    const auto q = [](const std::string& path) { return vantor::test::Quote(path); };
    // A fixed clock step: both runs end with the platform turned to the same angle.
    const std::string common = "--sandbox physics --size 540x960 --seed 7 --step 0.016666667 --frames 480 --data-dir " + q(d);

    ASSERT_EQ(RunGame(common + " --screenshot " + q(d + "/before.png"), d + "/before.log"), 0)
        << ReadText(d + "/before.log");
    // Taps on the block's top and upper rows, a sixth of a second apart.
    std::string taps;
    const int tapPoints[][2] = {{130, 670}, {230, 675}, {320, 675}, {410, 670}, {120, 600}, {220, 600},
                                {320, 600}, {420, 600}, {130, 520}, {230, 520}, {320, 520}, {410, 520}};
    int frame = 10;
    for (const auto& p : tapPoints) {
        taps += " --autotap " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "@" + std::to_string(frame);
        frame += 10;
    }
    ASSERT_EQ(RunGame(common + taps + " --screenshot " + q(d + "/after.png"), d + "/after.log"), 0)
        << ReadText(d + "/after.log");

    const Shot before = Load(d + "/before.png"), after = Load(d + "/after.png");
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(before.height, 960);
    ASSERT_EQ(after.width, 540);
    const PixelCensus b = Count(before), a = Count(after);
    EXPECT_GT(b.distinctColours, 200) << "blank or flat picture";
    EXPECT_GT(b.cubePixels, 540L * 960 / 6) << "the cube block is missing";
    const std::string log = ReadText(d + "/after.log");
    EXPECT_NE(log.find("Ball launched"), std::string::npos) << log;
    EXPECT_NE(log.find("Blast freed"), std::string::npos) << log;
    const std::string removedLine = "Cubes removed from the play box: ";
    const size_t removed = log.find(removedLine);
    ASSERT_NE(removed, std::string::npos) << log;
    EXPECT_GT(std::atoi(log.c_str() + removed + removedLine.size()), 20) << log.substr(removed, 40);
    // Both runs end with the platform at the same angle: what differs is the blasts' work. Loose
    // cubes left in the craters and on the platform still glow, so the count drops only a little.
    const double changed = ChangedShare(before, after);
    std::printf("cube pixels before %ld, after %ld; changed %.1f%%\n", b.cubePixels, a.cubePixels, changed * 100);
    EXPECT_LT(a.cubePixels, b.cubePixels * 98 / 100);
    EXPECT_GT(a.cubePixels, b.cubePixels / 2) << "most of the block should still stand";
    EXPECT_GT(changed, 0.03);
    if (::testing::Test::HasFailure()) dir.Keep();
}
