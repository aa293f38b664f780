// Fitting the screens and single-element effects: the safe area a panel keeps to (and follows
// when the window changes), the background's enlargement on screens wider than 9:16, the layered
// title's colours, the pulse's timing, the blink's turning points, and rendering layers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shell/ScreenEffects.h"

namespace vantor {
namespace {

class ScreenEffects : public ::testing::Test {
protected:
    ScreenEffects() {
        Screen::Reset();
        root = Ui::CreateCanvas(engine.scene(), "Canvas")->gameObject();
    }
    ~ScreenEffects() override { Screen::Reset(); }

    Engine engine;
    SceneObject* root = nullptr;
};

TEST(BackgroundScale, OnlyScreensWiderThanNineBySixteenEnlargeTheBackground) {
    const struct {
        int w, h;
        bool scaled;
        float factor;
    } cases[] = {
        {1080, 2340, false, 1},  // a tall phone keeps the authored scale
        {1080, 1920, true, 1},   // 9:16 exactly
        {1536, 2048, true, 1.375f},
        {1920, 1080, true, (1920.0f / 1080 - 0.5625f) * 2 + 1},
        {0, 1080, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Vec3 out(-1);
        EXPECT_EQ(BackgroundScaleFor(c.w, c.h, Vec3(2, 3, 1), out), c.scaled);
        if (c.scaled) EXPECT_NEAR(out.x, 2 * c.factor, 1e-4f);
        if (c.scaled) EXPECT_NEAR(out.y, 3 * c.factor, 1e-4f);
    }
}

TEST_F(ScreenEffects, BackgroundComponentsScaleTheirObject) {
    Screen::SetSize(1536, 2048);
    SceneObject* fondo = engine.scene().CreateObject("Fondo");
    auto* cam = engine.scene().CreateObject("Camera")->AddComponent<CameraScreenResolution>();
    cam->Fondo_OBJ = fondo;
    cam->ListaFondos[1].FondoEscala = Vec3(2);
    cam->SetFondo(1);
    EXPECT_NEAR(fondo->localScale().x, 2.75f, 1e-4f);
    cam->SetFondo(7);  // no such entry: nothing changes
    EXPECT_NEAR(fondo->localScale().x, 2.75f, 1e-4f);

    auto* autosize = engine.scene().CreateObject("AutoSize")->AddComponent<AutoSizeCS>();
    autosize->Fondo_OBJ = fondo;
    engine.Step(0.016f);
    ASSERT_EQ(AutoSizeCS::instance, autosize);
    LogCapture log;
    AutoSizeCS::instance->SetFondo(Vec3(1));
    EXPECT_NEAR(fondo->localScale().x, 1.375f, 1e-4f);
    EXPECT_TRUE(log.Contains("Ajustar tamaño del fondo"));
}

TEST_F(ScreenEffects, APanelKeepsToTheSafeAreaAndFollowsTheWindow) {
    Screen::SetSize(1000, 2000);
    Screen::SetSafeArea(Rect(50, 100, 900, 1800));
    auto* full = Ui::CreatePanel(root, "Full", Color::white())->gameObject()->AddComponent<NotchFix>();
    auto* tall = Ui::CreatePanel(root, "Tall", Color::white())->gameObject();
    auto* onlyX = tall->AddComponent<NotchFix>();
    onlyX->AjustarEnY = false;
    onlyX->ApplySafeArea(Screen::safeArea());
    RectTransform* f = full->Panel.Get();
    EXPECT_FLOAT_EQ(f->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(f->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(f->anchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(f->anchorMax().y, 0.95f);
    // Without the vertical fit the panel spans the full height, still clear of the sides.
    EXPECT_FLOAT_EQ(onlyX->Panel->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(onlyX->Panel->anchorMax().y, 1);
    EXPECT_FLOAT_EQ(onlyX->Panel->anchorMin().x, 0.05f);

    // The window turns to landscape with a notch on the left: the next frame follows it.
    Screen::SetSize(2000, 1000);
    Screen::SetSafeArea(Rect(100, 0, 1900, 1000));
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(f->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(f->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(f->anchorMax().x, 1);

    // An object without a rectangle removes itself.
    SceneObject* bare = engine.scene().CreateObject("Bare");
    bare->AddComponent<NotchFix>();
    engine.Step(0.016f);
    EXPECT_EQ(engine.scene().Find("Bare"), nullptr);
}

TEST_F(ScreenEffects, TheLayeredTitleColoursItsThreeLabels) {
    auto* t = engine.scene().CreateObject("Title")->AddComponent<TextMeshManager>();
    Text* shadow = Ui::CreateText(root, "Shadow", "Old", 60, {600, 100});
    RichText* body = Ui::CreateRichText(root, "Body", "Old", 60, {600, 100});
    RichText* light = Ui::CreateRichText(root, "Light", "Old", 60, {600, 100});
    t->shadow_Text = shadow;
    t->title_Text = body;
    t->light_Text = light;
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1), black(0, 0, 0, 1), white(1, 1, 1, 1);
    t->shadow_C1 = black;
    t->title_C1 = red;
    t->title_C2 = blue;
    t->useLight = false;
    engine.Step(0.016f);
    EXPECT_EQ(shadow->color, black);
    // At creation the body runs left to right.
    EXPECT_EQ(body->colorGradient.topLeft, red);
    EXPECT_EQ(body->colorGradient.topRight, blue);
    EXPECT_EQ(body->colorGradient.bottomLeft, red);
    EXPECT_EQ(light->colorGradient.topLeft, white);  // its switch is off

    t->EditarTexto("Pets");
    for (Text* label : {shadow, static_cast<Text*>(body), static_cast<Text*>(light)}) EXPECT_EQ(label->text(), "Pets");
    // Edited colours run top to bottom, and the light follows whatever its switch says.
    t->EditarColor(white, red, blue, blue, red);
    EXPECT_EQ(shadow->color, white);
    EXPECT_EQ(body->colorGradient.topRight, red);
    EXPECT_EQ(body->colorGradient.bottomLeft, blue);
    EXPECT_EQ(light->colorGradient.topLeft, blue);
    EXPECT_EQ(light->colorGradient.bottomRight, red);
}

TEST_F(ScreenEffects, APulseOfOneSecondReachesItsEndOnceASecondThenRestarts) {
    Image* glow = Ui::CreateImage(root, "Glow", {100, 100}, Color(1, 0.5f, 0, 1));
    auto* pulse = glow->gameObject()->AddComponent<PulseCS>();
    pulse->curve.keys = {{0, 1}, {0.5f, 1.8f}, {1, 1}};
    int ends = 0;
    float peak = 0;
    for (int frame = 0; frame < 64; ++frame) {  // two seconds at 32 frames a second
        engine.Step(1.0f / 32);
        if (pulse->currentime >= 1) ++ends;
        peak = std::max(peak, glow->color.a);
        EXPECT_GE(glow->color.a, -1e-5f);
    }
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(peak, 0.8f, 1e-4f);  // the curve's value minus one
    EXPECT_FLOAT_EQ(glow->color.r, 1);  // the colour keeps its red, green and blue
    engine.Step(1.0f / 32);
    EXPECT_NEAR(pulse->currentime, 1.0f / 32, 1e-5f);
}

TEST_F(ScreenEffects, ABlinkTurnsBackAtEitherLimitOvershootingByAtMostOneStep) {
    Text* label = Ui::CreateText(root, "Blink", "Hurry", 40, {300, 80}, Color(1, 0.2f, 0.2f, 1));
    label->gameObject()->SetActive(false);
    auto* blink = label->gameObject()->AddComponent<BlinkingObject>();
    blink->Type = BlinkingObject::BlinkingType::TextBlinking;
    blink->textToBlink = label;
    blink->alfaInit = 0.2f;
    blink->alfaFinish = 1;
    blink->blinkingTimer = 0.5f;
    label->gameObject()->SetActive(true);
    EXPECT_EQ(blink->alfaActual, 0.2f);
    engine.Step(0.02f);
    const float step = blink->timeMultiplier;
    EXPECT_NEAR(step, 0.02f * 0.8f / 0.5f, 1e-4f);
    float low = 1, high = 0;
    int turns = 0;
    bool up = true;
    for (int frame = 0; frame < 200; ++frame) {
        engine.Step(0.02f);
        low = std::min(low, label->color.a);
        high = std::max(high, label->color.a);
        if (blink->goUp != up) ++turns;
        up = blink->goUp;
    }
    EXPECT_GE(turns, 6);  // a sweep is about half a second
    EXPECT_GE(low, 0.2f - step - 1e-4f);
    EXPECT_LE(high, 1 + step + 1e-4f);
    EXPECT_LT(low, 0.2f + step);
    EXPECT_GT(high, 1 - step);

    // Neither a text nor an image: nothing moves.
    blink->Type = static_cast<BlinkingObject::BlinkingType>(5);
    const float before = blink->alfaActual;
    engine.Step(0.02f);
    EXPECT_EQ(blink->alfaActual, before);
}

TEST_F(ScreenEffects, SetLayerReachesChildrenOnlyWhenAsked) {
    SceneObject* parent = engine.scene().CreateObject("Parent");
    SceneObject* child = engine.scene().CreateObject("Child", parent);
    SceneObject* grandchild = engine.scene().CreateObject("Grandchild", child);
    grandchild->SetActive(false);
    SetLayer(parent, 5, false);
    EXPECT_EQ(parent->layer(), 5);
    EXPECT_EQ(child->layer(), 0);
    SetLayer(parent, 7, true);
    EXPECT_EQ(child->layer(), 7);
    EXPECT_EQ(grandchild->layer(), 7);
    SetLayer(parent, "no such layer", true);
    EXPECT_EQ(parent->layer(), 7);
}

}  // namespace
}  // namespace vantor
