/*
 * Drives UiSystem directly with taps, presses, drags and wheel steps to check which object
 * receives them and how buttons, sliders and scroll views respond. The fixture stacks a
 * transparent catcher and two overlapping buttons on one canvas, and listeners count the clicks
 * each gets. Points are screen pixels with y upwards, and the expected positions take one unit as
 * one pixel. Table tests call SetUp() again for every case, so changes from one case don't carry
 * over into the next. The scroll view tests add frames where speed and gliding matter.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vantor::test {
namespace {

class PointerTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // Tests call SetUp() several times on one fixture object, so the member initialisers alone
        // would not clear the counts between cases.
        aClicks = bClicks = catcherClicks = 0;
        // An invisible full-screen catcher under two overlapping buttons (B drawn over A).
        Image* catcherImage = Ui::CreatePanel(root, "Catcher", Color(1, 1, 1, 0));
        catcher = catcherImage->gameObject()->AddComponent<PointerListener>();
        catcher->onClick.AddListener([this](const PointerEventData&) { ++catcherClicks; });
        a = Ui::CreateButton(root, "A", "A", {300, 300});
        a->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-100, 0});
        b = Ui::CreateButton(root, "B", "B", {300, 300});
        b->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
        a->onClick.AddListener([this] { ++aClicks; });
        b->onClick.AddListener([this] { ++bClicks; });
    }
    // Screen points: A covers x 290..590, B covers x 490..790, both y 810..1110.
    const Vec2 onlyA{350, 960}, overlap{540, 960}, onlyB{700, 960}, empty{100, 100};

    PointerListener* catcher = nullptr;
    Button *a = nullptr, *b = nullptr;
    int aClicks = 0, bClicks = 0, catcherClicks = 0;
};

TEST_F(PointerTest, TapsGoToTheTopmostTargetInDrawOrder) {
    struct Case {
        const char* what;
        // The setup takes the fixture as an argument because SetUp() replaces the objects for each
        // case. Reading t.a or t.b when it runs gives the new ones, while a pointer stored in the
        // table would be out of date.
        std::function<void(PointerTest&)> setup;
        Vec2 point;
        int a, b, catcher;
    };
    const Case cases[] = {
        {"overlap hits the later sibling", nullptr, overlap, 0, 1, 0},
        {"only A", nullptr, onlyA, 1, 0, 0},
        {"empty space reaches the invisible catcher", nullptr, empty, 0, 0, 1},
        {"reordered siblings", [](PointerTest& t) { t.a->gameObject()->SetAsLastSibling(); }, overlap, 1, 0, 0},
        {"inactive B lets A catch", [](PointerTest& t) { t.b->gameObject()->SetActive(false); }, overlap, 1, 0, 0},
        {"B's image not a target", [](PointerTest& t) { t.b->GetComponent<Image>()->raycastTarget = false; },
         overlap, 1, 0, 0},
        {"inactive catcher", [](PointerTest& t) { t.catcher->gameObject()->SetActive(false); }, empty, 0, 0, 0},
        {"non-interactable B ignores the tap but covers A",
         [](PointerTest& t) { t.b->SetInteractable(false); }, overlap, 0, 0, 0},
        {"label over the button still clicks it", nullptr, overlap + Vec2(0, 1), 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene must be fresh before the case's own change, since reordered or inactive
        // objects would otherwise carry over.
        SetUp();
        // A nullptr setup makes an empty std::function, which tests as false; calling it would
        // throw.
        if (c.setup) c.setup(*this);
        ui->Tap(c.point);
        EXPECT_EQ(aClicks, c.a);
        EXPECT_EQ(bClicks, c.b);
        EXPECT_EQ(catcherClicks, c.catcher);
    }
}

TEST_F(PointerTest, OnlyControlsCountAsControlsUnderThePointer) {
    catcher->gameObject()->SetActive(false);
    Image* backdrop = Ui::CreatePanel(root, "Backdrop", Color(0, 0, 0, 0.2f));
    // The backdrop was created last and would cover the buttons, so it is moved to the back.
    backdrop->gameObject()->SetAsFirstSibling();
    EXPECT_TRUE(ui->IsPointerOverUi(empty));
    // A plain image is a raycast target and counts as UI, but takes no clicks and so is not a
    // control.
    EXPECT_FALSE(ui->IsPointerOverControl(empty));
    EXPECT_TRUE(ui->IsPointerOverControl(onlyA));
    catcher->gameObject()->SetActive(true);
    // The catcher is fully transparent, yet its PointerListener makes it a control. Visibility
    // plays no part.
    EXPECT_TRUE(ui->IsPointerOverControl(empty));
}

TEST_F(PointerTest, RaycastListsEveryTargetTopmostFirst) {
    std::vector<Graphic*> hits;
    ui->RaycastAll(overlap, hits);
    // ASSERT stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(hits.size(), 3u);  // B's label is not a target
    EXPECT_EQ(hits[0]->gameObject(), b->gameObject());
    EXPECT_EQ(hits[1]->gameObject(), a->gameObject());
    EXPECT_EQ(hits[2]->gameObject(), catcher->gameObject());
}

TEST_F(PointerTest, CanvasesStackBySortingOrderThenCreation) {
    // The Ok button fills the whole screen, so whichever canvas is on top takes the tap at onlyA.
    // Order -1 puts the popup under the first canvas even though it was created later.
    Canvas* popup = Ui::CreateCanvas(engine->scene(), "Popup", -1);
    int popupClicks = 0;
    Ui::CreateButton(popup->gameObject(), "Ok", "Ok", {1080, 1920})->onClick.AddListener([&] { ++popupClicks; });
    ui->Tap(onlyA);
    EXPECT_EQ(aClicks, 1);  // the popup sorts below the first canvas
    popup->sortingOrder = 1;
    ui->Tap(onlyA);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(aClicks, 1);
    // An inactive canvas takes no hits, so the tap reaches A again.
    popup->gameObject()->SetActive(false);
    ui->Tap(onlyA);
    EXPECT_EQ(aClicks, 2);
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    ui->PointerDown(onlyA);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(a->state(), SelectionState::Pressed);
    // The release ends A's press without a click, and B doesn't click either because the press
    // didn't start there.
    ui->PointerUp(onlyB);
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(aClicks + bClicks, 0);
}

TEST_F(PointerTest, ButtonRules) {
    struct Case {
        const char* what;
        bool interactable, active, enabled;
        int clicks;
    };
    // A working button counts 2: one click from the tap and one from Press(). In the other rows
    // both must do nothing, and Press() returns false.
    const Case cases[] = {
        {"normal", true, true, true, 2},
        {"not interactable", false, true, true, 0},
        {"inactive", true, false, true, 0},
        {"component disabled", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        a->SetInteractable(c.interactable);
        a->gameObject()->SetActive(c.active);
        a->SetEnabled(c.enabled);
        ui->Tap(onlyA);
        const bool pressed = a->Press();  // from code, exactly as a tap
        EXPECT_EQ(pressed, c.clicks > 0);
        EXPECT_EQ(aClicks, c.clicks);
    }
    // The looks: disabled tint while not interactable, back to normal after.
    SetUp();
    a->SetInteractable(false);
    EXPECT_EQ(a->GetComponent<Image>()->tint(), a->colors.disabledColor);
    a->SetInteractable(true);
    EXPECT_EQ(a->GetComponent<Image>()->tint(), a->colors.normalColor);
}

TEST_F(PointerTest, SliderRules) {
    Slider* s = Ui::CreateSlider(root, "Volume", {600, 60});  // x 240..840
    s->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, -600});  // y 330..390
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    // The handle slides over x 270..810 (the slider less half a handle at each end).
    ui->PointerDown({270 + 540 * 0.25f, 360});
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    ui->PointerMove({270 + 540 * 0.75f, 360});
    ui->PointerUp({2000, 360});  // past the end: clamped
    EXPECT_FLOAT_EQ(s->value(), 1);
    // Press, move and release each changed the value, giving 0.25, 0.75 and 1. The release applies
    // its own point too, not just the last move.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1], 0.75f, 1e-4f);
    // The handle and the fill follow.
    EXPECT_NEAR(s->handleRect->gameObject()->position().x, 810, 0.01f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 1);

    s->SetMinValue(0);
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    // Drops the earlier events, so that the final list holds only what the SetValue calls below
    // raise.
    changes.clear();
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    s->SetValue(3.2f);  // rounds to the same value: no event
    // Values below the minimum are clamped, so -5 is stored and reported as 0.
    s->SetValue(-5);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_EQ(changes, (std::vector<float>{3, 0}));

    s->SetInteractable(false);
    // With the slider working, this drag would end near the top of the range, so a value still at
    // 0 shows that it was ignored.
    ui->Drag({300, 360}, {800, 360});
    EXPECT_FLOAT_EQ(s->value(), 0);
    // Interaction is switched back on so that the next tap can only be stopped by the inactive
    // object.
    s->SetInteractable(true);
    s->gameObject()->SetActive(false);
    ui->Tap({800, 360});
    EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(PointerTest, ScrollViewDragsItsContentAndCancelsTheButtonUnderneath) {
    ScrollView* sv = Ui::CreateScrollView(root, "List", {600, 400});  // x 240..840, y 760..1160
    RectTransform* content = sv->content.Get();
    // Content of 1000 in a view of 400 leaves 600 to scroll. The content's anchored y runs from 0
    // at the top to 600 at the bottom.
    content->SetSizeDelta({0, 1000});
    int rowClicks = 0;
    Button* row = Ui::CreateButton(content->gameObject(), "Row", "Row", {500, 100});
    row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});  // y 1060..1160 at rest
    row->onClick.AddListener([&] { ++rowClicks; });
    Button* hidden = Ui::CreateButton(content->gameObject(), "Hidden", "Hidden", {500, 100});
    hidden->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    hidden->GetComponent<RectTransform>()->SetAnchoredPosition({0, -500});  // below the view
    int hiddenClicks = 0;
    hidden->onClick.AddListener([&] { ++hiddenClicks; });

    // The normalized position runs the other way from the offset: 1 is the top of the list and 0
    // the bottom.
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
    ui->Tap({540, 610});  // on the hidden row, which lies below the view: clipped
    EXPECT_EQ(hiddenClicks, 0);
    ui->Tap({540, 1100});
    EXPECT_EQ(rowClicks, 1);

    // The drag starts on the row button, but once it scrolls the list the button's press is
    // cancelled, so rowClicks stays at 1. The offset of 300 out of 600 gives a normalized position
    // of 0.5.
    ui->Drag({540, 1100}, {540, 1400});  // up by 300 pixels
    EXPECT_EQ(rowClicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 0.5f, 1e-4f);
    ui->Drag({540, 800}, {540, 2000});  // far past the end: held at the bottom
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    // The wheel step is taken off the offset: from 600 it goes to 600 less scrollSensitivity.
    ui->Scroll({540, 900}, {0, 1});  // a wheel notch up shows more of the top
    EXPECT_NEAR(content->anchoredPosition().y, 600 - sv->scrollSensitivity, 1e-3f);
    sv->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(PointerTest, ScrollViewGlidesAfterAFlickAndComesToRest) {
    ScrollView* sv = Ui::CreateScrollView(root, "List", {600, 400});  // y 760..1160
    RectTransform* content = sv->content.Get();
    content->SetSizeDelta({0, 3000});
    Frame();
    ui->PointerDown({540, 800});
    for (int i = 1; i <= 6; ++i) {
        ui->PointerMove({540, 800 + 30.0f * i});  // 30 pixels a frame: 1800 pixels a second
        Frame();
    }
    // The release is at the same point as the last move, 800 + 6 * 30 = 980, so it adds no
    // distance and the offset is exactly the 180 dragged.
    ui->PointerUp({540, 980});
    const float released = content->anchoredPosition().y;
    EXPECT_NEAR(released, 180, 1e-3f);
    // The drag ran at 1800 pixels a second. The lower bound leaves room for how the speed is
    // measured.
    EXPECT_GT(sv->velocity().y, 1000);
    Frame();
    const float step1 = content->anchoredPosition().y - released;
    Frame();
    const float step2 = content->anchoredPosition().y - released - step1;
    // At 1800 pixels a second a 60th of a second covers 30 pixels, so a first glide step above 20
    // shows that the speed carried over from the drag.
    EXPECT_GT(step1, 20);
    EXPECT_LT(step2, step1);  // slowing down
    // 300 frames are five seconds, long enough for the glide to die out. The speed must then be
    // exactly zero, not just small, or the list would keep creeping.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(sv->velocity(), Vec2(0));
    const float rest = content->anchoredPosition().y;
    EXPECT_GT(rest, released + 500);
    // The end of the list is at 3000 - 400 = 2600.
    EXPECT_LE(rest, 2600 + 1e-3f);  // never past the end of the list
    Frame();
    // An exact comparison, because a list at rest must not move at all.
    EXPECT_EQ(content->anchoredPosition().y, rest);

    // A fast flick near the end stops at the end.
    ui->PointerDown({540, 800});
    // Twice the earlier speed, from wherever the first glide stopped. The glide must be held at
    // 2600 and its speed dropped to zero, without running over or bouncing back.
    for (int i = 1; i <= 6; ++i) {
        ui->PointerMove({540, 800 + 60.0f * i});
        Frame();
    }
    ui->PointerUp({540, 1160});
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 2600, 1e-3f);
    EXPECT_EQ(sv->velocity(), Vec2(0));
}

}  // namespace
}  // namespace vantor::test
