/*
 * Checks the geometry and colours that images, outlines and labels put into the draw list. Fill
 * shapes are tested directly as polygons on the unit square; the other tests create a widget,
 * build the draw list and inspect its vertices, four to a quad. Expected positions follow from a
 * 1080 x 1920 canvas with widgets centred at 540, 960. The draw list reflects a change to a widget
 * once it is built again, so the tests rebuild it before looking at new vertices.
 */
#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace vantor::test {
namespace {

// Whether a point of the unit square lies in a fan polygon (triangles from its first point).
bool InFan(const Vec2* poly, int n, const Vec2& p) {
    // Twice the signed area of a triangle; the sign tells on which side of the line from a to b
    // the point c lies.
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (int i = 1; i + 1 < n; ++i) {
        const float d1 = cross(poly[0], poly[i], p), d2 = cross(poly[i], poly[i + 1], p),
                    d3 = cross(poly[i + 1], poly[0], p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // Signs that do not conflict mean the point is inside, whichever way the triangle is
        // wound. Zeros conflict with nothing, so points on an edge count as inside.
        if (!(neg && pos)) return true;
    }
    return false;
}

// Sums the triangles of the fan, so it equals the polygon's area as long as they do not overlap.
// Fewer than three points give 0.
float FanArea(const Vec2* poly, int n) {
    float a = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const Vec2 u = poly[i] - poly[0], v = poly[i + 1] - poly[0];
        // The absolute value makes clockwise and anticlockwise polygons measure the same.
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

TEST(FillTest, FilledRegionsFollowMethodOriginAndAmount) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        // For a linear fill, 0 is the left or bottom edge and 1 the opposite one. For a radial
        // fill, 0 starts at the bottom and 2 at the top.
        int origin;
        float amount;
        bool clockwise;
        // Equals the amount in these cases. An eighth of a turn from the bottom, for example,
        // covers the triangle from the centre to the bottom middle and the lower-left corner: 0.5
        // * 0.5 / 2 = 0.125.
        float area;
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, 0.3f, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {"horizontal from the right", M::Horizontal, 1, 0.3f, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {"vertical from the bottom", M::Vertical, 0, 0.5f, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
        {"vertical from the top", M::Vertical, 1, 0.25f, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
        // A clock sweep from six o'clock turning clockwise on screen covers the lower left first.
        {"radial quarter clockwise", M::Radial360, 0, 0.25f, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {"radial quarter anticlockwise", M::Radial360, 0, 0.25f, false, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {"radial three quarters from the top", M::Radial360, 2, 0.75f, true, 0.75f, {0.2f, 0.2f}, {0.2f, 0.8f}},
        {"radial eighth", M::Radial360, 0, 0.125f, true, 0.125f, {0.3f, 0.1f}, {0.1f, 0.3f}},
        {"radial full", M::Radial360, 0, 1, true, 1, {0.99f, 0.99f}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A full sweep is the largest shape: the centre, the start point, four corners and the end
        // point make seven.
        Vec2 poly[7];
        const int n = Image::FillPolygon(c.method, c.origin, c.amount, c.clockwise, poly);
        ASSERT_GE(n, 3);
        EXPECT_NEAR(FanArea(poly, n), c.area, 1e-4f);
        EXPECT_TRUE(InFan(poly, n, c.inside));
        EXPECT_FALSE(InFan(poly, n, c.outside));
    }
    Vec2 poly[7];
    // Zero and negative amounts yield no points at all, not a degenerate polygon.
    EXPECT_EQ(Image::FillPolygon(M::Radial360, 0, 0, true, poly), 0);
    EXPECT_EQ(Image::FillPolygon(M::Horizontal, 0, -1, true, poly), 0);
}

class GraphicsTest : public UiTest {};

TEST_F(GraphicsTest, FilledImageDrawsOnlyItsShareAndInvisibleImagesDrawNothing) {
    Image* bar = Ui::CreateImage(root, "Bar", {400, 100}, Color::red());  // x 340..740
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    Ui::CreateImage(root, "Catcher", {1080, 1920}, Color(1, 1, 1, 0));
    ui->BuildDrawList();
    const DrawList& dl = ui->drawList();
    // One quad for the bar. The transparent image covers the whole screen yet adds no vertices.
    ASSERT_EQ(dl.vertices().size(), 4u);
    float maxX = 0;
    for (const UiVertex& v : dl.vertices()) maxX = std::max(maxX, v.pos.x);
    // A quarter of the 400 width from the left edge: 340 + 0.25 * 400 = 440.
    EXPECT_NEAR(maxX, 440, 1e-3f);
    EXPECT_EQ(dl.vertices()[0].color, Color32(255, 0, 0, 255));
}

TEST_F(GraphicsTest, SlicedImagesKeepTheirCornersAtSpriteSize) {
    auto sprite = Sprite::Create(std::make_shared<Texture>(64, 64), "round");
    sprite->border = Vec4(16, 8, 16, 8);
    Image* panel = Ui::CreateImage(root, "Panel", {400, 200});  // x 340..740, y 860..1060
    panel->sprite = sprite;
    panel->type = Image::Type::Sliced;
    auto quads = [&] {
        ui->BuildDrawList();
        std::vector<Rect> out;
        const auto& v = ui->drawList().vertices();
        // Vertices 0 and 2 of a quad are its lower-left and upper-right corners, which is enough
        // to rebuild the rectangle.
        for (size_t i = 0; i + 3 < v.size(); i += 4) out.push_back(Rect::MinMax(v[i].pos, v[i + 2].pos));
        return out;
    };
    std::vector<Rect> q = quads();
    ASSERT_EQ(q.size(), 9u);
    ExpectRectNear(q[0], {340, 860, 16, 8});      // lower-left corner at sprite size
    // What the borders leave over: 400 - 2 * 16 = 368 wide and 200 - 2 * 8 = 184 high.
    ExpectRectNear(q[4], {356, 868, 368, 184});   // the middle stretches
    ExpectRectNear(q[8], {724, 1052, 16, 8});     // upper-right corner
    EXPECT_NEAR(ui->drawList().vertices()[0].uv.x, 0, 1e-6f);
    // The 16-pixel border of a 64-pixel texture ends at 16 / 64 = 0.25.
    EXPECT_NEAR(ui->drawList().vertices()[2].uv.x, 0.25f, 1e-6f);
    // Smaller than its borders: the corners shrink together and the middle goes.
    panel->rectTransform()->SetSizeDelta({16, 100});
    q = quads();
    // The two 16-wide borders need 32 but have 16, so each shrinks to 8. The middle column has no
    // width left, and two columns of three rows remain.
    ASSERT_EQ(q.size(), 6u);
    EXPECT_NEAR(q[0].width, 8, 1e-3f);
}

TEST_F(GraphicsTest, OutlineDrawsFourShiftedCopiesUnderneath) {
    Image* img = Ui::CreateImage(root, "Box", {100, 100}, Color(1, 1, 1, 0.5f));
    auto* outline = img->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 1);
    outline->effectDistance = {3, -3};
    ui->BuildDrawList();
    const auto& v = ui->drawList().vertices();
    // Four outline copies and the image itself, at four vertices each.
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(v[0].color, Color32(0, 0, 0, 128));  // the outline fades with its graphic
    // The box spans x 490..590. Vertex 0 opens the first copy and vertex 12 the fourth, which are
    // shifted to opposite sides.
    EXPECT_NEAR(v[0].pos.x, 490 + 3, 1e-3f);
    EXPECT_NEAR(v[12].pos.x, 490 - 3, 1e-3f);
    EXPECT_EQ(v[16].color, Color32(255, 255, 255, 128));  // the image itself last, on top
}

TEST_F(GraphicsTest, GradientLabelColoursItsFourCorners) {
    RichText* t = Ui::CreateRichText(root, "Title", "HIWMH", 120, {900, 300});
    const Color tl(1, 0, 0, 1), tr(0, 1, 0, 1), bl(0, 0, 1, 1), br(1, 1, 1, 1);
    t->colorGradient = VertexGradient(tl, tr, bl, br);
    ui->BuildDrawList();
    const auto& v = ui->drawList().vertices();
    ASSERT_FALSE(v.empty());
    // Starts with the bounds inside out, so the first vertex replaces both.
    Vec2 mn(1e9f), mx(-1e9f);
    for (const UiVertex& x : v) {
        mn = glm::min(mn, x.pos);
        mx = glm::max(mx, x.pos);
    }
    // Exact comparison works here because the bounds were copied from these same vertices. If no
    // single vertex sits at a corner, the lookup fails the test.
    auto colourAt = [&](float x, float y) {
        for (const UiVertex& k : v)
            if (k.pos == Vec2(x, y)) return k.color;
        ADD_FAILURE() << "no vertex at " << x << "," << y;
        return Color32();
    };
    // Letters with square corners (H, M) reach the four corners of the text's bounds.
    EXPECT_EQ(colourAt(mn.x, mx.y), Color32(tl));
    EXPECT_EQ(colourAt(mx.x, mx.y), Color32(tr));
    EXPECT_EQ(colourAt(mn.x, mn.y), Color32(bl));
    EXPECT_EQ(colourAt(mx.x, mn.y), Color32(br));
    // The middle of the gradient is the mean of the corners; for red that is (1 + 0 + 0 + 1) / 4 =
    // 0.5.
    EXPECT_EQ(Color32(t->colorGradient.At(0.5f, 0.5f)), Color32(Color(0.5f, 0.5f, 0.5f, 1)));
    // The label's own colour multiplies the gradient; the gradient can be switched off.
    t->color = Color(1, 1, 1, 0.5f);
    t->enableVertexGradient = false;
    ui->BuildDrawList();
    // With the gradient off, the label's half-transparent white is left: 0.5 * 255 rounds to 128.
    for (const UiVertex& k : ui->drawList().vertices()) EXPECT_EQ(k.color, Color32(255, 255, 255, 128));
}

TEST_F(GraphicsTest, TextWrapsAlignsOnWholePixelsAndShrinksToFit) {
    Screen::SetSize(540, 960);  // half scale: glyphs are rasterised at half the canvas size
    Frame();
    Text* t = Ui::CreateText(root, "Label", "the quick brown fox jumps over the lazy dog", 60, {600, 400});
    t->SetAlignment(TextAnchor::MiddleCenter);
    const int oneLine = [&] {
        t->SetWrap(false);
        return t->lineCount();
    }();
    EXPECT_EQ(oneLine, 1);
    t->SetWrap(true);
    EXPECT_GE(t->lineCount(), 3);
    ui->BuildDrawList();
    Vec2 mn(1e9f), mx(-1e9f);
    for (const UiVertex& v : ui->drawList().vertices()) {
        // At half scale, layout positions can fall between pixels, so this checks that glyph
        // corners are snapped to whole ones.
        EXPECT_EQ(v.pos, glm::round(v.pos));
        mn = glm::min(mn, v.pos);
        mx = glm::max(mx, v.pos);
    }
    // The 600 x 400 box is 300 x 200 at half scale, centred on 270, 480.
    const Rect r = t->rectTransform()->screenRect();  // 120..420 x 380..580
    EXPECT_GE(mn.x, r.x);
    EXPECT_LE(mx.x, r.x + r.width);
    EXPECT_NEAR((mn.x + mx.x) / 2, r.center().x, 12);
    EXPECT_NEAR((mn.y + mx.y) / 2, r.center().y, 12);

    // Best fit: a long caption in a small box takes a smaller size, a short one the largest.
    t->SetBestFit(true, 10, 80);
    t->rectTransform()->SetSizeDelta({300, 100});
    const int small = t->resolvedFontSize();
    EXPECT_LT(small, 40);
    EXPECT_GE(small, 10);
    t->SetText("Go");
    EXPECT_EQ(t->resolvedFontSize(), 80);
    // Far too long for the box even at size 10, so the size stops at the minimum and fits()
    // reports the overflow.
    t->SetText(std::string(2000, 'W'));
    EXPECT_EQ(t->resolvedFontSize(), 10);  // never below the minimum
    EXPECT_FALSE(t->fits());
}

TEST_F(GraphicsTest, ShrinkToFitKeepsTheFontSizeUntilTheTextOutgrowsItsBox) {
    Frame();
    Text* t = Ui::CreateText(root, "Label", "Close", 60, {400, 80});
    // The argument is the smallest share of the font size allowed: 0.6 * 60 = 36.
    t->SetShrinkToFit(0.6f);
    const struct {
        const char* text;
        int size;  // 0: shrunk below 60 but not below 36
        bool fits;
    } cases[] = {
        {"Close", 60, true},
        {"Fechar a janela", 0, true},
        {"Fechar esta janela e voltar ao início do jogo para começar", 36, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        t->SetText(c.text);
        if (c.size) EXPECT_EQ(t->resolvedFontSize(), c.size);
        else EXPECT_TRUE(t->resolvedFontSize() < 60 && t->resolvedFontSize() >= 36) << t->resolvedFontSize();
        EXPECT_EQ(t->fits(), c.fits);
        // The half pixel leaves room for rounding in the measured width of the 400-wide box.
        if (c.fits) EXPECT_LE(t->laidOutSize().x, 400.5f);
    }
    // A later change of the font size moves the range with it.
    t->SetText("Close");
    t->SetFontSize(50);
    EXPECT_EQ(t->resolvedFontSize(), 50);
    t->SetText("Fechar esta janela e voltar ao início do jogo para começar");
    // The floor is worked out from the current font size: 0.6 * 50 = 30, no longer 36.
    EXPECT_EQ(t->resolvedFontSize(), 30);
}

TEST_F(GraphicsTest, ScaledLabelsStretchTheirGlyphsInsteadOfRasterisingNewOnes) {
    Text* t = Ui::CreateText(root, "Combo", "x2", 80, {300, 200});
    auto bounds = [&] {
        ui->BuildDrawList();
        Vec2 mn(1e9f), mx(-1e9f);
        for (const UiVertex& v : ui->drawList().vertices()) {
            mn = glm::min(mn, v.pos);
            mx = glm::max(mx, v.pos);
        }
        return Rect::MinMax(mn, mx);
    };
    const Rect rest = bounds();
    // Read after the first draw, when the glyphs for size 80 are already in the atlas, so a later
    // increase could come only from the scaling.
    const uint64_t atlasGeneration = t->font()->generation();
    t->gameObject()->SetLocalScale(Vec3(2, 2, 1));  // a punch tween at its peak
    const Rect big = bounds();
    EXPECT_NEAR(big.width, rest.width * 2, 1e-3f);
    // The pivot sits at x 540, so the distance of the text's centre from it doubles along with the
    // width.
    EXPECT_NEAR(big.center().x - 540, 2 * (rest.center().x - 540), 1);  // grows about its pivot
    EXPECT_EQ(t->resolvedFontSize(), 80);
    EXPECT_EQ(t->font()->generation(), atlasGeneration);
}

TEST_F(GraphicsTest, TextDecodesUtf8AndSurvivesBadBytes) {
    Text* t = Ui::CreateText(root, "Label", "Canci\xC3\xB3n \xE2\x82\xAC", 40, {600, 100});
    EXPECT_EQ(t->lineCount(), 1);
    ui->BuildDrawList();
    // Seven letters and the euro sign. The space draws no quad, and the multi-byte characters
    // count as one glyph each.
    EXPECT_EQ(ui->drawList().vertices().size(), 4u * 8);  // 8 visible glyphs
    t->SetText("ok\xC3");  // truncated sequence: drawn as a replacement box
    ui->BuildDrawList();
    // "o", "k" and the box standing in for the incomplete character.
    EXPECT_EQ(ui->drawList().vertices().size(), 4u * 3);
}

}  // namespace
}  // namespace vantor::test
