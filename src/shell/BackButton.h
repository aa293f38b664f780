// The back button: Escape, the platform's back key and the mouse's back button do what a
// phone's back button does. An overlay that back should close before the screen beneath it
// carries a BackButton (the last one shown answers first); with none shown, back goes to
// UIController::Back(). Nothing happens while a text field has the keyboard.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace vantor {

class BackButton : public Component {
    VANTOR_COMPONENT(BackButton)
public:
    BackButton() = default;
    BackButton(const BackButton& o) : Component(o), onBack(o.onBack) {}
    explicit BackButton(std::function<void()> action) : onBack(std::move(action)) {}

    // What back does while this object is shown; hides it when empty.
    std::function<void()> onBack;

    // The one back answers to now: the last shown of those still shown.
    static BackButton* Topmost();
    void Press();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// On one object of the scene: reads the back keys each frame.
class BackKeyListener : public Component {
    VANTOR_COMPONENT(BackKeyListener)
public:
    // Whether back was pressed this frame: Escape, the platform's back key, the mouse's back button.
    static bool Pressed();
    // Does what back does now; true when something answered.
    static bool GoBack();
    void Update() override;
    void LateUpdate() override;

private:
    // A text field had the keyboard when the frame began: its Escape is its own.
    bool typing_ = false;
};

}  // namespace vantor
