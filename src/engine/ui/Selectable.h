// Base of the controls a player operates (buttons, sliders, input fields): the interactable
// flag and the normal, pressed and disabled looks shown on a target graphic, by tint and
// optionally by sprite. A control that is not interactable ignores the pointer but still covers
// what lies beneath it, as a greyed-out control does.
#pragma once

#include <memory>

#include "core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace vantor {

class Graphic;
struct Sprite;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o), IPointerDownHandler(o), IPointerUpHandler(o), targetGraphic(o.targetGraphic),
          colors(o.colors), pressedSprite(o.pressedSprite), disabledSprite(o.disabledSprite),
          interactable_(o.interactable_) {}

    // The graphic that shows the state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    std::shared_ptr<const Sprite> pressedSprite, disabledSprite;  // for an Image target; optional

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const;
    SelectionState state() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

protected:
    void ApplyLook();
    Graphic* target() const;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace vantor
