// Enter and Space press the default button of the panel shown last: an overlay over a screen
// answers first and gives the keys back when it goes; a default button that cannot be pressed
// (a video not ready) and a text field with the keyboard take the keys without pressing anything.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <memory>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "shell/DefaultButton.h"

namespace vantor {
namespace {

struct Panel {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    int presses = 0;
};

class DefaultKeys : public ::testing::Test {
protected:
    DefaultKeys() : input(*engine.AddSystem(std::make_unique<InputSystem>())), driver(input) {
        ui = engine.AddSystem(std::make_unique<UiSystem>());
        engine.scene().CreateObject("Keys")->AddComponent<DefaultKeyListener>();
        canvas = Ui::CreateCanvas(engine.scene(), "Canvas")->gameObject();
        for (Panel* p : {&screen, &overlay}) {
            p->root = Ui::CreateRect(canvas, p == &screen ? "Screen" : "Overlay")->gameObject();
            p->button = Ui::CreateButton(p->root, "Default", "OK", {200, 100});
            p->button->onClick.AddListener([p] { ++p->presses; });
            SetDefaultButton(p->root, p->button);
        }
        overlay.root->SetActive(false);
        Frame();
    }
    void Press(KeyCode key) {
        driver.KeyPress(key);
        Frame();
        Frame();
    }
    void Frame() { engine.Step(1.0f / 60); }

    Engine engine;
    InputSystem& input;
    InputDriver driver;
    UiSystem* ui = nullptr;
    SceneObject* canvas = nullptr;
    Panel screen, overlay;
};

TEST_F(DefaultKeys, TheLastPanelShownAnswersEnterAndSpace) {
    for (KeyCode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) Press(key);
    EXPECT_EQ(screen.presses, 3);
    Press(SDLK_a);
    EXPECT_EQ(screen.presses, 3);

    overlay.root->SetActive(true);
    Press(SDLK_RETURN);
    EXPECT_EQ(overlay.presses, 1);
    EXPECT_EQ(screen.presses, 3);
    overlay.root->SetActive(false);
    Press(SDLK_SPACE);
    EXPECT_EQ(screen.presses, 4);
}

TEST_F(DefaultKeys, AButtonThatCannotBePressedAndATypingFieldTakeTheKeys) {
    overlay.root->SetActive(true);
    overlay.button->SetInteractable(false);
    Press(SDLK_RETURN);
    EXPECT_EQ(overlay.presses, 0);
    EXPECT_EQ(screen.presses, 0) << "the screen beneath does not answer in the overlay's place";

    overlay.root->SetActive(false);
    InputField* field = Ui::CreateInputField(screen.root, "Name", {400, 100});
    ui->SetFocus(field);
    Frame();
    Press(SDLK_SPACE);
    EXPECT_EQ(screen.presses, 0);
    ui->SetFocus(nullptr);
    Frame();
    Press(SDLK_SPACE);
    EXPECT_EQ(screen.presses, 1);
}

}  // namespace
}  // namespace vantor
