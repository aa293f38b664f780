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
    if (!top || !top->button || !top->button->gameObject()->activeInHierarchy()) return false;
    return top->button->Press();
}

void DefaultKeyListener::Update() {
    if (!Pressed() || typing_) return;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->focused()) return;
    PressDefault();
}

void DefaultKeyListener::LateUpdate() {
    UiSystem* ui = UiSystem::Current();
    typing_ = ui && ui->focused();
}

DefaultButton* SetDefaultButton(SceneObject* panel, Button* button) {
    auto* d = panel->GetComponent<DefaultButton>();
    if (!d) d = panel->AddComponent<DefaultButton>();
    d->button = button;
    return d;
}

}  // namespace vantor
