// Enter and Space press the default button of the panel shown last: an overlay over a screen
// answers first and gives the keys back when it goes; a default button that cannot be pressed
// (a video not ready) and a text field with the keyboard take the keys without pressing anything.
// A panel whose buttons take turns answers with the first of them on show.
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

TEST_F(DefaultKeys, ThePanelsFirstButtonOnShowAnswersWhenItsButtonsTakeTurns) {
    // A gift: "Claim" while the gift is full, then "Use now", and "Next" otherwise.
    int claims = 0, uses = 0, nexts = 0;
    Button* claim = Ui::CreateButton(overlay.root, "Claim", "Claim", {200, 100});
    Button* use = Ui::CreateButton(overlay.root, "UseNow", "Use now", {200, 100});
    Button* next = Ui::CreateButton(overlay.root, "Next", "Next", {200, 100});
    claim->onClick.AddListener([&claims] { ++claims; });
    use->onClick.AddListener([&uses] { ++uses; });
    next->onClick.AddListener([&nexts] { ++nexts; });
    SetDefaultButtons(overlay.root, {claim, use, next});
    const struct {
        bool claim, use, next;
        int claims, uses, nexts;
    } turns[] = {
        {false, false, true, 0, 0, 1},  // not full: next
        {true, false, false, 1, 0, 1},  // full: claim
        {false, true, true, 1, 1, 1},   // claimed: use now before next
        {false, false, false, 1, 1, 1},  // none on show: nothing, and not the screen beneath
    };
    overlay.root->SetActive(true);
    for (const auto& t : turns) {
        claim->gameObject()->SetActive(t.claim);
        use->gameObject()->SetActive(t.use);
        next->gameObject()->SetActive(t.next);
        Press(SDLK_RETURN);
        EXPECT_EQ(claims, t.claims);
        EXPECT_EQ(uses, t.uses);
        EXPECT_EQ(nexts, t.nexts);
    }
    EXPECT_EQ(screen.presses, 0);
}

}  // namespace
}  // namespace vantor
