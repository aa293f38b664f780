/*
 * Checks how canvas scaling, anchors, parents and a grid turn layout units into screen pixels,
 * with y growing upwards. The expected rectangles are worked out by hand for a 1080 x 1920
 * reference, where one unit is one pixel, and are scaled down for smaller screens. Tests that call
 * Screen::SetSize run a Frame() before reading results, because the canvas takes up its new scale
 * there. Rectangles that were just created, moved, copied or reparented are also read without a
 * frame in between, so screenRect() has to be current at once.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/time/Tween.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Slider.h"

namespace vantor::test {
namespace {

// Anchors are fractions of the parent and the pivot is a fraction of the rectangle itself. The
// size is the anchor span plus sizeDelta, and position moves the pivot away from the anchor point,
// both in canvas units.
struct PlaceCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // on the 1080 x 1920 reference screen, pixels
};

// In the right edge case the anchor point is (1080, 960), so position (-10, 100) puts the pivot at
// (1070, 1060). Pivot (1, 0.5) then gives x = 1070 - 150 = 920 and y = 1060 - 75 = 985. In the
// bottom strip the anchors span 1080, so a sizeDelta of -100 leaves a width of 980.
const PlaceCase kPlaces[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}, {20, 1810, 300, 80}},
    {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 200}, {50, 50, 980, 200}},
    {"right edge, raised", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 100}, {150, 150}, {920, 985, 150, 150}},
};

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRectAtTwoScreenSizes) {
    for (const float shrink : {1.0f, 0.5f}) {
        SetUpScreen(static_cast<int>(1080 * shrink), static_cast<int>(1920 * shrink));
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), shrink);
        for (const PlaceCase& c : kPlaces) {
            SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(shrink));
            RectTransform* rt = Ui::CreateRect(root, c.what);
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->SetPivot(c.pivot);
            rt->SetSizeDelta(c.sizeDelta);
            rt->SetAnchoredPosition(c.position);
            // Only the expected pixels shrink; the transform gets the same unit values at both
            // sizes. At 0.5 the centred case becomes {220, 455, 100, 50}.
            const Rect want(c.expected.x * shrink, c.expected.y * shrink, c.expected.width * shrink,
                            c.expected.height * shrink);
            ExpectRectNear(rt->screenRect(), want);
            // The object's world position is its pivot's screen point.
            const Vec2 pivotPoint = want.min() + c.pivot * want.size();
            EXPECT_NEAR(rt->gameObject()->position().x, pivotPoint.x, 0.01f);
            EXPECT_NEAR(rt->gameObject()->position().y, pivotPoint.y, 0.01f);
        }
    }
}

TEST_F(LayoutTest, ScreenChangesRefitTheCanvasAndKeepAnchoredPositions) {
    RectTransform* panel = Ui::CreateRect(root, "Panel", {400, 400});
    panel->SetAnchoredPosition({100, 0});
    RectTransform* badge = Ui::CreateRect(panel->gameObject(), "Badge", {50, 50});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    // The panel covers x 440..840 and y 760..1160, and the badge hangs by its own top-right corner
    // from the panel's corner at (840, 1160).
    ExpectRectNear(badge->screenRect(), {790, 1110, 50, 50});

    Screen::SetSize(540, 960);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectRectNear(badge->screenRect(), {395, 555, 25, 25});
    // Anchored positions are in units, so halving the screen halves the pixels but leaves the 100
    // alone.
    EXPECT_NEAR(panel->anchoredPosition().x, 100, 1e-3f);

    // A wider-than-reference tablet: the reference's height fits (1440 x 1920 units), and the
    // canvas rectangle still covers the screen exactly.
    Screen::SetSize(1536, 2048);
    Frame();
    // The smaller ratio wins: the width gives 1536 / 1080 = 1.42 and the height 2048 / 1920 =
    // 1.07. Scaling by 1.42 would leave only 1440 units of height for a 1920 reference.
    EXPECT_NEAR(canvas->scaleFactor(), 2048.0f / 1920, 1e-4f);
    ExpectRectNear(canvas->GetComponent<RectTransform>()->screenRect(), {0, 0, 1536, 2048}, 0.05f);
    // Matching: 0.5 takes the geometric mean of both ratios.
    canvas->scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
    Frame();
    // The ratios 1.422 and 1.067 multiply to 1.517, whose root is about 1.232. The 0.5 is the
    // canvas's starting match value, as nothing has set it yet.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((1536.0f / 1080) * (2048.0f / 1920)), 1e-4f);
    ExpectRectNear(canvas->GetComponent<RectTransform>()->screenRect(), {0, 0, 1536, 2048}, 0.05f);
    // A match of 1 follows the height alone, which on this screen equals the fitted scale from
    // before.
    canvas->matchWidthOrHeight = 1;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 2048.0f / 1920, 1e-4f);
}

// The canvas in units for a window: the reference lies the way the window does and fits whole,
// so a layout made for 1080 x 1920 (portrait) or 1920 x 1080 (landscape) is never cut.
TEST_F(LayoutTest, TheCanvasHoldsTheReferenceTurnedToTheWindow) {
    // For 400 x 900 the ratios to 1080 x 1920 are 0.370 and 0.469; the smaller one makes the
    // canvas 400 / 0.370 = 1080 wide and 900 / 0.370 = 2430 high. A square window comes out as
    // 1920 x 1920 whichever way the reference lies, since its long side decides the scale.
    const struct {
        int w, h;
        Vec2 units;
    } cases[] = {
        {540, 960, {1080, 1920}},   {1280, 720, {1920, 1080}},  {2560, 1080, {2560, 1080}},
        {400, 900, {1080, 2430}},   {300, 1000, {1080, 3600}},  {800, 800, {1920, 1920}},
        {1024, 768, {1920, 1440}},  {1, 1, {1920, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Frame();
        const Vec2 units = canvas->GetComponent<RectTransform>()->size();
        // Half a unit of slack absorbs the rounding of dividing by a small scale, as with the 1 x
        // 1 window at 1/1920.
        EXPECT_NEAR(units.x, c.units.x, 0.5f);
        EXPECT_NEAR(units.y, c.units.y, 0.5f);
    }
}

TEST_F(LayoutTest, SetPositionAndTweensMoveUiByScreenPoint) {
    RectTransform* rt = Ui::CreateRect(root, "Coin", {80, 80});
    SceneObject* coin = rt->gameObject();
    // World positions of UI objects are screen pixels from the bottom-left corner. The anchored
    // position counts from the centre anchor at (540, 960), hence the subtraction below.
    coin->SetPosition({100, 200, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 100 - 540, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 200 - 960, 1e-3f);
    ExpectRectNear(rt->screenRect(), {60, 160, 80, 80});

    // Also inside a scaled parent.
    Screen::SetSize(540, 960);
    Frame();
    // The resize keeps the anchored position of -440 units, so the coin lands at 270 - 440 * 0.5 =
    // 50.
    EXPECT_NEAR(coin->position().x, 50, 1e-3f);
    // The target is in pixels although the canvas scale is now 0.5. The 30 frames outlast the
    // quarter second, so the tween has ended when the position is read.
    Tweens::Move(coin, {500, 900, 0}, 0.25f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(coin->position().x, 500, 1e-3f);
    EXPECT_NEAR(coin->position().y, 900, 1e-3f);
    ExpectRectNear(rt->screenRect(), {480, 880, 40, 40});
}

TEST_F(LayoutTest, ReparentingKeepsWorldPositionOrAnchoredPosition) {
    RectTransform* left = Ui::CreateRect(root, "Left", {200, 200});
    left->SetAnchoredPosition({-300, 0});
    RectTransform* right = Ui::CreateRect(root, "Right", {400, 400});
    right->SetAnchoredPosition({300, 0});
    RectTransform* item = Ui::CreateRect(left->gameObject(), "Item", {20, 20});
    item->SetAnchoredPosition({10, 10});

    // With true the world position is kept and the anchored one has to change: the item stays at x
    // = 250 although its new parent is centred at 840.
    item->gameObject()->SetParent(right->gameObject(), true);
    Frame();
    EXPECT_NEAR(item->gameObject()->position().x, 540 - 300 + 10, 1e-3f);

    RectTransform* other = Ui::CreateRect(left->gameObject(), "Other", {20, 20});
    other->SetAnchors({1, 1}, {1, 1});
    other->SetAnchoredPosition({-5, -5});
    // With false the anchored position is kept and the object jumps to its new parent. Right's
    // top-right corner is (1040, 1160), so the pivot goes to (1035, 1155) and the 20 x 20
    // rectangle starts at (1025, 1145).
    other->gameObject()->SetParent(right->gameObject(), false);
    ExpectRectNear(other->screenRect(), {540 + 300 + 200 - 5 - 10, 960 + 200 - 5 - 10, 20, 20});  // at once
    Frame();
    EXPECT_NEAR(other->anchoredPosition().x, -5, 1e-3f);
    EXPECT_NEAR(other->gameObject()->position().x, 540 + 300 + 200 - 5, 1e-3f);
}

TEST_F(LayoutTest, CopiesOfTemplatesLayOutUnderTheirNewParentAndUseTheirOwnParts) {
    RectTransform* holder = Ui::CreateRect(root, "Templates", {200, 200});
    Slider* tmpl = Ui::CreateSlider(holder->gameObject(), "Meter", {400, 40});
    tmpl->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    tmpl->GetComponent<RectTransform>()->SetAnchoredPosition({250, 30});
    // The template sits under an inactive holder, so its copy must get its layout from the active
    // panel instead.
    holder->gameObject()->SetActive(false);
    RectTransform* panel = Ui::CreateRect(root, "Panel", {800, 600});  // x 140..940, y 660..1260

    SceneObject* copy = engine->scene().Instantiate(tmpl->gameObject(), panel->gameObject());
    auto* slider = copy->GetComponent<Slider>();
    const Rect r = copy->GetComponent<RectTransform>()->screenRect();
    ExpectRectNear(r, {140 + 250 - 200, 660 + 30 - 20, 400, 40});
    slider->SetValue(1);
    // The copy's fillRect must point into the copy. If it still pointed at the template's part,
    // SetValue(1) would move the template's fill and the last check would fail.
    EXPECT_TRUE(slider->fillRect->gameObject()->IsChildOf(copy));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(tmpl->fillRect->anchorMax().x, 0);
}

TEST_F(LayoutTest, GridPlacesActiveChildrenRowByRow) {
    RectTransform* area = Ui::CreateRect(root, "Grid", {700, 1000});
    auto* grid = area->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {200, 100};
    grid->spacing = {10, 20};
    grid->padding = {15, 0, 5, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Ui::CreateRect(area->gameObject(), "Cell" + std::to_string(i)));
    // An inactive child takes no cell, so Cell2 moves up into the second column and Cell4 starts
    // the second row.
    cells[1]->gameObject()->SetActive(false);
    Frame();
    // The added 10 is there because the last column needs no gap after it: 695 / 210 = 3.3, which
    // rounds down to 3.
    EXPECT_EQ(grid->columns(), 3);  // (700 - 15 + 10) / 210
    // Area rect: x 190..890, y 460..1460.
    const Rect area0 = area->screenRect();
    // Rows count down from the top while y grows upwards, so the cell height comes off as well.
    // Row 0 starts at 1460 - 5 - 100 = 1355 and row 1 at 1235.
    auto at = [&](int col, int row) {
        return Rect(area0.x + 15 + col * 210, area0.y + area0.height - 5 - row * 120 - 100, 200, 100);
    };
    ExpectRectNear(cells[0]->screenRect(), at(0, 0));
    ExpectRectNear(cells[2]->screenRect(), at(1, 0));
    ExpectRectNear(cells[3]->screenRect(), at(2, 0));
    ExpectRectNear(cells[4]->screenRect(), at(0, 1));

    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->resizeToFit = true;
    Frame();
    // One column gives the four active cells four rows with three gaps between them: 5 + 400 + 60
    // = 465. The inactive cell adds no height.
    EXPECT_FLOAT_EQ(area->size().y, 5 + 4 * 100 + 3 * 20);
}

}  // namespace
}  // namespace vantor::test
