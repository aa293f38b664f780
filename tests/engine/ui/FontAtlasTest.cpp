// The glyph atlas starts small and grows as glyphs need room: glyphs already packed keep their
// pixels at their new coordinates, and a draw list never holds coordinates from before a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace vantor::test {
namespace {

// The alpha of the atlas under a glyph, row by row from its top.
std::vector<uint8_t> GlyphAlpha(const Font& font, const Font::Glyph& g) {
    const Texture& atlas = *font.atlas();
    const int x0 = static_cast<int>(g.uvMin.x * atlas.width() + 0.5f);
    const int top = static_cast<int>(g.uvMax.y * atlas.height() + 0.5f) - 1;
    std::vector<uint8_t> alpha;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) alpha.push_back(atlas.GetPixel32(x0 + x, top - y).a);
    return alpha;
}

TEST(FontAtlas, GrowsForNewGlyphsAndKeepsThePackedOnes) {
    const auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const int firstHeight = font->atlas()->height();
    EXPECT_LT(firstHeight, font->atlas()->width());
    const std::string word = "Vantor";
    std::vector<std::vector<uint8_t>> before;
    for (const char c : word) before.push_back(GlyphAlpha(*font, font->GetGlyph(c, 40)));
    const uint64_t generation = font->generation(), changes = Font::AtlasChanges();

    for (char c = 'A'; c <= 'Z'; ++c) font->GetGlyph(c, 200);
    EXPECT_GT(font->atlas()->height(), firstHeight);
    EXPECT_GT(font->generation(), generation);
    EXPECT_GT(Font::AtlasChanges(), changes);
    for (size_t i = 0; i < word.size(); ++i) {
        SCOPED_TRACE(word.substr(i, 1));
        const Font::Glyph& g = font->GetGlyph(word[i], 40);
        EXPECT_EQ(GlyphAlpha(*font, g), before[i]);
    }
    // Transparent white around the glyphs, as the draw blends them.
    const Color32 corner = font->atlas()->GetPixel32(0, 0);
    EXPECT_EQ(corner, Color32(255, 255, 255, 0));
}

class FontAtlasDrawTest : public UiTest {};

TEST_F(FontAtlasDrawTest, TextsDrawnBeforeAnAtlasChangeAreDrawnOnTheNewAtlas) {
    Ui::CreateText(root, "First", "Hola", 40, {600, 100});
    ui->BuildDrawList();
    // Glyphs at a size nothing else uses, more than the atlas has room for beside the others.
    Ui::CreateText(root, "Big", "QWERTYUIOPASDFGH", 317, {1080, 1900});
    const uint64_t changes = Font::AtlasChanges();
    ui->BuildDrawList();
    ASSERT_NE(Font::AtlasChanges(), changes) << "the big text should have grown or cleared the atlas";
    const std::vector<UiVertex> drawn = ui->drawList().vertices();
    const uint64_t settled = Font::AtlasChanges();
    ui->BuildDrawList();
    ASSERT_EQ(Font::AtlasChanges(), settled);
    ASSERT_EQ(ui->drawList().vertices().size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(ui->drawList().vertices()[i].uv, drawn[i].uv) << i;
}

}  // namespace
}  // namespace vantor::test
