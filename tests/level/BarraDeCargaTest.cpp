/*
 * Checks a progress bar that places goal markers along its slider, shows or hides them, and drives
 * the fill and the handle. The fixture builds the bar's objects in a bare scene and wires them in
 * by hand, without running a frame. Goals are fractions of the slider's span, so a marker's local
 * x is the goal times that span. Marker visibility carries over from call to call, which makes the
 * order of the calls matter.
 */
#include "level/BarraDeCarga.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"

namespace vantor {
namespace {

// A bar 500 wide whose slider spans 0.2 to 0.8 of it, with six markers.
struct BarFixture {
    // Declared before the bar, so the scene outlives the bar that points into it.
    Engine e;
    BarraDeCarga bar;
    std::vector<SceneObject*> markers;
    // The anchors 0.2 and 0.8 leave 0.6 of the 500 wide frame, so a goal of 0.45 lies at 135.
    static constexpr float kSpan = 500 * 0.6f;

    BarFixture() {
        SceneObject* frame = e.scene().CreateObject("Frame");
        frame->AddComponent<RectTransform>()->SetSizeDelta(Vec2(500, 30));
        frame->SetPosition(Vec3(100, 50, 0));
        SceneObject* fill = e.scene().CreateObject("Slider", frame);
        auto* rect = fill->AddComponent<RectTransform>();
        rect->SetAnchors(Vec2(0.2f, 0), Vec2(0.8f, 1));
        bar.parent = frame;
        bar.slider = fill->AddComponent<Slider>();
        for (int i = 0; i < 6; ++i) {
            markers.push_back(e.scene().CreateObject("Marker", frame));
            bar.marcadores.push_back(markers.back());
        }
        bar.handle = e.scene().CreateObject("Handle", fill)->AddComponent<Image>();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* m : markers) out.push_back(m->activeSelf());
        return out;
    }
};

TEST(BarraDeCarga, PlacesGoalsLinearlyAlongTheSlider) {
    BarFixture f;
    EXPECT_FLOAT_EQ(f.bar.AnchorDelta(), 0.6f);
    for (float goal : {0.0f, 0.2f, 0.45f, 1.0f}) {
        f.bar.SetMarcadorMeta(goal);
        EXPECT_FLOAT_EQ(f.markers[0]->localPosition().x, BarFixture::kSpan * goal) << goal;
        EXPECT_EQ(f.markers[0]->localPosition().y, 0.0f);
    }
    f.bar.SetMarcadoresMeta({0.8f, 0.6f, 0.4f, 0.2f});
    for (int j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ(f.markers[j]->localPosition().x, BarFixture::kSpan * (0.8f - 0.2f * j)) << j;
}

TEST(BarraDeCarga, MarkerVisibility) {
    BarFixture f;
    // A normal level: cleared, then one goal; the first marker stays hidden.
    f.bar.ClearAllMeta();
    f.bar.SetMarcadorMeta(0.45f);
    EXPECT_EQ(f.Shown(), std::vector<bool>(6, false));
    EXPECT_FLOAT_EQ(f.markers[0]->localPosition().x, BarFixture::kSpan * 0.45f);

    // A special level with six goals, then a bonus set-up that does not clear first.
    f.bar.SetMarcadoresMeta({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    f.bar.SetMarcadoresMeta({0.8f, 0.6f, 0.4f, 0.2f});
    // Four goals move the first four markers and leave the last two shown at their old places,
    // since nothing cleared them.
    EXPECT_EQ(f.Shown(), std::vector<bool>(6, true));
    EXPECT_FLOAT_EQ(f.markers[4]->localPosition().x, BarFixture::kSpan * 0.5f);
    EXPECT_FLOAT_EQ(f.markers[5]->localPosition().x, BarFixture::kSpan * 0.6f);

    // One goal again hides every marker but the first, which keeps its state.
    f.bar.SetMarcadorMeta(0.3f);
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST(BarraDeCarga, MoreGoalsThanMarkersAreReportedAndSkipped) {
    BarFixture f;
    LogCapture cap;
    f.bar.SetMarcadoresMeta({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    EXPECT_EQ(f.Shown(), std::vector<bool>(6, true));
    // Goals are counted from 0, so the seventh is goal 6.
    EXPECT_TRUE(cap.Contains("no marker for goal 6"));
}

TEST(BarraDeCarga, FillMarkerAndHandle) {
    BarFixture f;
    f.bar.SetFill(0.37f);
    EXPECT_FLOAT_EQ(f.bar.slider->value(), 0.37f);

    SceneObject* actual = f.e.scene().CreateObject("Actual");
    actual->SetPosition(Vec3(220, 65, 0));
    f.bar.actual = actual;
    f.bar.SetMarcador();
    // The frame stands at 100, 50, so a world position used as a local one would miss this point.
    EXPECT_EQ(f.markers[0]->position(), Vec3(220, 65, 0));

    auto skin = std::make_shared<Sprite>();
    f.bar.handle->sprite = skin;
    // Without a sprite the handle keeps the one it has.
    f.bar.SetActiveHandle(false);
    EXPECT_FALSE(f.bar.handle->gameObject()->activeSelf());
    EXPECT_EQ(f.bar.handle->sprite, skin);
    auto other = std::make_shared<Sprite>();
    f.bar.SetActiveHandle(true, other);
    EXPECT_TRUE(f.bar.handle->gameObject()->activeSelf());
    EXPECT_EQ(f.bar.handle->sprite, other);
}

TEST(BarraDeCarga, UnwiredBarDoesNothing) {
    BarraDeCarga bar;
    bar.SetFill(0.5f);
    bar.SetMarcadorMeta(0.45f);
    bar.SetMarcadoresMeta({});
    bar.ClearAllMeta();
    bar.SetMarcador();
    bar.SetActiveHandle(true);
    // With no slider to measure, the whole width counts.
    EXPECT_FLOAT_EQ(bar.AnchorDelta(), 1.0f);
}

}  // namespace
}  // namespace vantor
