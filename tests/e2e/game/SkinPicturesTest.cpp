// The skins' pictures in the real game under a virtual display. They are painted the first time
// a frame shows them: the shop's cards and preview must be whole on the very frame their tab
// shows, and a background worn at start must be on the level's backdrop from the first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/SettingsKeys.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/Texture.h"

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/XvfbRun.h"

namespace vantor::test {
namespace {

using PixelTest = std::function<bool(Color32)>;

// The share of the pixels of a box of canvas units (1080 x 1920, origin lower-left) that pass.
float Share(const Texture& tex, float x0, float y0, float x1, float y1, const PixelTest& test) {
    const float s = tex.width() / 1080.0f;
    int n = 0, all = 0;
    for (int y = static_cast<int>(y0 * s); y < static_cast<int>(y1 * s); ++y)
        for (int x = static_cast<int>(x0 * s); x < static_cast<int>(x1 * s); ++x) {
            ++all;
            if (test(tex.GetPixel32(x, y))) ++n;
        }
    return all ? static_cast<float>(n) / all : 0;
}

// Card boxes in canvas units: four columns, rows from the top of the grid.
struct Box {
    float x0, y0, x1, y1;
};
Box Card(int row, int column) {
    const float x = 30 + column * 254.0f, y = 1010 - row * 320.0f;
    return {x, y - 300, x + 230, y};
}

class SkinPictures : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = Game();
        if (game_.empty() || RunCommand("command -v xvfb-run").out.empty()) GTEST_SKIP() << "needs the game and xvfb-run";
        std::filesystem::create_directories(dir_ / "data");
    }
    // Runs the game at 540 x 960 (half the canvas units) for `frames` frames and loads the last.
    std::shared_ptr<Texture> Shot(const std::string& args, int frames) {
        const std::string key = args + "@" + std::to_string(frames);
        if (const auto it = shots_.find(key); it != shots_.end()) return it->second;
        const std::string file = (dir_ / "shot.png").string();
        std::filesystem::remove(file);
        const CommandRun run = RunCommand(XvfbRun() + Quote(game_) + " --data-dir " + Quote((dir_ / "data").string()) +
                                          " --design corazon --size 540x960 --step 0.02 --frames " +
                                          std::to_string(frames) + args + " --screenshot " + Quote(file));
        EXPECT_EQ(run.status, 0) << run.out;
        return shots_[key] = Texture::Load(file);
    }
    float ShareIn(const Texture& shot, const Box& b, const PixelTest& test) { return Share(shot, b.x0, b.y0, b.x1, b.y1, test); }

    std::string game_;
    std::map<std::string, std::shared_ptr<Texture>> shots_;
    ScratchDir scratch_{"vantor-e2e-skin-pictures"};
    const std::filesystem::path& dir_ = scratch_.path();
};

// Colours of the pictures (cards of skins not owned show theirs at half strength).
bool Red(Color32 c) { return c.r > 50 && c.r > 2 * c.g && c.r * 2 > 3 * c.b; }
bool Mint(Color32 c) { return c.g > c.r + 40 && c.g > c.b + 10; }
bool Magenta(Color32 c) { return c.r > c.g + 50 && c.b > c.g + 40; }
bool Cyan(Color32 c) { return c.g > 150 && c.b > 150 && c.r + 60 < c.g; }
bool Orange(Color32 c) { return c.r > 180 && c.g > 90 && c.g < 200 && c.b < 110; }
bool Pink(Color32 c) { return c.r > 200 && c.g > 100 && c.g < 170 && c.b > 110 && c.b < 185; }
bool Greenish(Color32 c) { return c.g > 90 && c.g > c.r + 8 && c.g + 8 > c.b; }
bool DuskBlue(Color32 c) { return c.b > c.g + 15 && c.r < 120; }
// A dimmed picture over the preview's dark face: greyish, lighter than the face, never bright.
bool Dimmed(Color32 c) { return c.r > 55 && c.r < 140 && c.r + 4 >= c.b; }
bool Bright(Color32 c) { return c.r > 160 || c.g > 160 || c.b > 160; }

// Tabs at the top (screen pixels from the lower-left at 540 x 960) and a card of the cannons. A
// tap at frame N clicks at frame N + 1, so a tab tapped at 1 first shows in the third frame.
const char* kCannonsTab = " --autotap 270,865@1";
const char* kBackgroundsTab = " --autotap 440,865@1";
const char* kMortarCard = " --autotap 200,430@3";

TEST_F(SkinPictures, TheShopsCardsAndPreviewShowTheirPicturesOnTheFrameTheyFirstShow) {
    struct Row {
        const char* what;
        std::string args;
        int frames;
        Box box;
        PixelTest test;
        float atLeast, atMost;
    };
    const Box preview{40, 1100, 500, 1640};
    const Row rows[] = {
        {"Ruby bomb card", " --screen shop", 1, Card(0, 3), Red, 0.05f, 1},
        {"Mint bomb card", " --screen shop", 1, Card(1, 0), Mint, 0.015f, 1},
        {"Neon bomb card", " --screen shop", 1, Card(2, 0), Magenta, 0.04f, 1},
        {"no red on the Classic card", " --screen shop", 1, Card(0, 0), Red, -1, 0.001f},
        {"Laser cannon card", std::string(" --screen shop") + kCannonsTab, 3, Card(0, 3), Cyan, 0.008f, 1},
        {"Dragon cannon card", std::string(" --screen shop") + kCannonsTab, 3, Card(1, 0), Red, 0.03f, 1},
        {"the cannon worn, in the preview", std::string(" --screen shop") + kCannonsTab, 3, preview, Orange, 0.01f, 1},
        {"a cannon not owned, dimmed in the preview", std::string(" --screen shop") + kCannonsTab + kMortarCard, 5,
         preview, Dimmed, 0.05f, 1},
        {"nothing bright in a dimmed preview", std::string(" --screen shop") + kCannonsTab + kMortarCard, 5, preview,
         Bright, -1, 0.002f},
        {"Sunrise background card", std::string(" --screen shop") + kBackgroundsTab, 3, Card(0, 1), Pink, 0.04f, 1},
        {"Forest background card", std::string(" --screen shop") + kBackgroundsTab, 3, Card(0, 3), Greenish, 0.1f, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::shared_ptr<Texture> shot = Shot(r.args, r.frames);
        ASSERT_TRUE(shot);
        const float share = ShareIn(*shot, r.box, r.test);
        EXPECT_GT(share, r.atLeast);
        EXPECT_LE(share, r.atMost);
    }
}

TEST_F(SkinPictures, TheBackgroundWornAtStartIsBehindTheLevelFromTheFirstFrame) {
    // The strip left of the design, between the title and the start button.
    const Box strip{0, 1000, 80, 1450};
    const std::shared_ptr<Texture> dusk = Shot("", 1);
    ASSERT_TRUE(dusk);
    EXPECT_GT(ShareIn(*dusk, strip, DuskBlue), 0.9f);

    {
        SqliteSettingsStore store((dir_ / "data" / "settings.db").string());
        store.SetInt(std::string(keys::prefBgSkin) + "bgBosque", 1);
        store.SetString(std::string(keys::prefActualBgSkin), "bgBosque");
        ASSERT_TRUE(store.Flush());
    }
    shots_.clear();
    const std::shared_ptr<Texture> forest = Shot("", 1);
    ASSERT_TRUE(forest);
    EXPECT_GT(ShareIn(*forest, strip, Greenish), 0.9f);
}

}  // namespace
}  // namespace vantor::test
