// The default button of a panel: Enter (either Enter key) or Space presses it, as a tap would,
// while its panel is the last shown of those still shown (an overlay over a screen answers
// first). Nothing happens while a text field has the keyboard, or while the default button
// cannot be pressed (a video button waiting for its video): the panel beneath does not answer
// in its place. A panel whose buttons take turns (claim, then use now, then next) names them in
// order: the first of them on show is its default button.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace vantor {

class DefaultButton : public Component {
    VANTOR_COMPONENT(DefaultButton)
public:
    DefaultButton() = default;
    DefaultButton(const DefaultButton& o) : Component(o), button(o.button), alternatives(o.alternatives) {}

    Ref<Button> button;
    std::vector<Ref<Button>> alternatives;  // in order, after `button`

    // The one Enter presses now: the first of `button` and the alternatives on show (null when
    // none is).
    Button* Current() const;

    // The one the keys answer to now: the last shown of those still shown.
    static DefaultButton* Topmost();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// On one object of the scene: reads Enter and Space each frame.
class DefaultKeyListener : public Component {
    VANTOR_COMPONENT(DefaultKeyListener)
public:
    static bool Pressed();
    // Presses the topmost panel's default button; true when it was pressed.
    static bool PressDefault();
    void Update() override;
    void LateUpdate() override;

private:
    bool typing_ = false;  // a text field had the keyboard when the frame began
};

// Gives `panel` its default button.
DefaultButton* SetDefaultButton(SceneObject* panel, Button* button);
// Gives `panel` buttons that take turns: the first on show is the default one.
DefaultButton* SetDefaultButtons(SceneObject* panel, const std::vector<Button*>& buttons);

}  // namespace vantor
