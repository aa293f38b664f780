// Pointer events of the UI. The UI system hit-tests a screen point against the graphics in draw
// order, topmost first (inactive objects, disabled graphics and graphics with raycastTarget off
// are skipped), then hands the event to the first component on the hit object or its ancestors
// that handles that kind of event. A click is a press and release on the same handler; a drag
// that starts on another handler (a scroll list under a button) cancels the click.
#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Event.h"

namespace vantor {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0};       // screen pixels, origin lower-left
    Vec2 pressPosition{0};
    Vec2 delta{0};          // since the last event of this pointer
    Vec2 scrollDelta{0};    // wheel notches, y up
    SceneObject* hit = nullptr;  // the topmost graphic's object under the pointer
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Pointer events of its object as events anyone can listen to: put it beside an image (even a
// fully transparent one) to catch taps on an area, or on a full-screen image to catch them all.
class PointerListener : public Component, public IPointerDownHandler, public IPointerUpHandler,
                        public IPointerClickHandler {
    VANTOR_COMPONENT(PointerListener)
public:
    PointerListener() = default;
    PointerListener(const PointerListener& o) : Component(o) {}

    Event<const PointerEventData&> onPointerDown, onPointerUp, onClick;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onClick.Invoke(e); }
};

}  // namespace vantor
