// A headless engine with the UI system and one canvas, on a screen of a chosen size.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace vantor::test {

// Each test starts on a fresh 1080 x 1920 engine. A test that needs another size calls SetUpScreen
// itself; that destroys the first engine, so objects taken before the call must not be used after
// it.
class UiTest : public ::testing::Test {
protected:
    void SetUpScreen(int w, int h) {
        engine.reset();
        Screen::Reset();
        Screen::SetSize(w, h);
        engine = std::make_unique<Engine>();
        ui = engine->AddSystem(std::make_unique<UiSystem>());
        ui->readInput = false;
        canvas = Ui::CreateCanvas(engine->scene(), "Canvas");
        root = canvas->gameObject();
    }
    void SetUp() override { SetUpScreen(1080, 1920); }
    void TearDown() override {
        // The engine goes first, so its systems and scene end while the screen still has the size
        // they were built for.
        engine.reset();
        Screen::Reset();
    }
    void Frame() { engine->Step(1.0f / 60.0f); }

    std::unique_ptr<Engine> engine;
    // These three point into what the engine owns and dangle once it is reset.
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
    SceneObject* root = nullptr;
};

inline void ExpectRectNear(const Rect& got, const Rect& want, float eps = 0.01f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

}  // namespace vantor::test
