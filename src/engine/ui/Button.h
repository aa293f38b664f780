// A button: onClick runs when a press and release land on it while it is interactable.
// Press() raises the click from code exactly as a tap does (same checks, every listener runs).
#pragma once

#include "engine/time/Event.h"
#include "engine/ui/Selectable.h"

namespace vantor {

class Button : public Selectable, public IPointerClickHandler {
    VANTOR_COMPONENT(Button)
public:
    Button() = default;
    Button(const Button& o) : Selectable(o), IPointerClickHandler(o) {}

    Event<> onClick;

    // As a tap: runs onClick when the button is interactable and active; false otherwise.
    bool Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace vantor
