/*
 * Keeps the enabled BackButtons in a list ordered by when they were shown, and sends a back press
 * to the last of them, or to UIController when the list is empty.
 */
#include "shell/BackButton.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "shell/UIController.h"

namespace vantor {

namespace {
std::vector<BackButton*>& Shown() {
    static std::vector<BackButton*> shown;
    return shown;
}
constexpr int kMouseBackButton = 3;
}  // namespace

BackButton* BackButton::Topmost() { return Shown().empty() ? nullptr : Shown().back(); }

void BackButton::Press() {
    if (onBack)
        onBack();
    else
        gameObject()->SetActive(false);
}

void BackButton::OnEnable() {
    // Erasing first keeps one entry per button and moves a button enabled again to the top.
    std::erase(Shown(), this);
    Shown().push_back(this);
}

void BackButton::OnDisable() { std::erase(Shown(), this); }
void BackButton::OnDestroy() { std::erase(Shown(), this); }

bool BackKeyListener::Pressed() {
    return Input::GetKeyDown(SDLK_ESCAPE) || Input::GetKeyDown(SDLK_AC_BACK) || Input::GetMouseButtonDown(kMouseBackButton);
}

bool BackKeyListener::GoBack() {
    if (BackButton* top = BackButton::Topmost()) {
        top->Press();
        return true;
    }
    return UIController::instance && UIController::instance->Back();
}

void BackKeyListener::Update() {
    if (!Pressed() || typing_) return;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->focused()) return;
    GoBack();
}

void BackKeyListener::LateUpdate() {
    UiSystem* ui = UiSystem::Current();
    // Kept for the next frame's Update: an Escape that takes the focus from a text field before
    // Update runs must not also go back.
    typing_ = ui && ui->focused();
}

}  // namespace vantor
