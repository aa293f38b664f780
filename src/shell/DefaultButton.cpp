/*
 * Keeps the enabled DefaultButtons in the order they were shown and lets Enter or Space press the
 * current button of the last one. The two free functions set up a panel, reusing its component if
 * it has one.
 */
#include "shell/DefaultButton.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace vantor {

namespace {
std::vector<DefaultButton*>& Shown() {
    static std::vector<DefaultButton*> shown;
    return shown;
}
}  // namespace

DefaultButton* DefaultButton::Topmost() { return Shown().empty() ? nullptr : Shown().back(); }

Button* DefaultButton::Current() const {
    // Only visibility counts here: a button on show that cannot be pressed is still returned and
    // does not give way to the alternatives.
    if (button && button->gameObject()->activeInHierarchy()) return button.Get();
    for (const Ref<Button>& b : alternatives)
        if (b && b->gameObject()->activeInHierarchy()) return b.Get();
    return nullptr;
}

void DefaultButton::OnEnable() {
    std::erase(Shown(), this);
    Shown().push_back(this);
}

void DefaultButton::OnDisable() { std::erase(Shown(), this); }
void DefaultButton::OnDestroy() { std::erase(Shown(), this); }

bool DefaultKeyListener::Pressed() {
    return Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) || Input::GetKeyDown(SDLK_SPACE);
}

bool DefaultKeyListener::PressDefault() {
    DefaultButton* top = DefaultButton::Topmost();
    Button* button = top ? top->Current() : nullptr;
    return button && button->Press();
}

void DefaultKeyListener::Update() {
    if (!Pressed() || typing_) return;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->focused()) return;
    PressDefault();
}

void DefaultKeyListener::LateUpdate() {
    UiSystem* ui = UiSystem::Current();
    // Kept for the next frame's Update, so an Enter that ends text entry does not also press the
    // button.
    typing_ = ui && ui->focused();
}

DefaultButton* SetDefaultButton(SceneObject* panel, Button* button) {
    auto* d = panel->GetComponent<DefaultButton>();
    if (!d) d = panel->AddComponent<DefaultButton>();
    d->button = button;
    // A reused component must not fall back on buttons from an earlier setup.
    d->alternatives.clear();
    return d;
}

DefaultButton* SetDefaultButtons(SceneObject* panel, const std::vector<Button*>& buttons) {
    // Starts from no button at all, so an empty list leaves Current() null. Given null, A and B,
    // the loop makes A the button and B the only alternative.
    DefaultButton* d = SetDefaultButton(panel, nullptr);
    bool first = true;
    for (Button* b : buttons) {
        if (!b) continue;
        if (first)
            d->button = b;
        else
            d->alternatives.push_back(b);
        first = false;
    }
    return d;
}

}  // namespace vantor
