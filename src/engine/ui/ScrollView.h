// A scrolling list: its content rectangle (taller or wider than the view) moves with drags and
// the mouse wheel, kept inside the view, and glides on after a flick, slowing down (inertia);
// RectMask clips what lies outside the view.
#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace vantor {

class RectTransform;

// Children of its object are drawn and hit only inside its rectangle.
class RectMask : public Component {
    VANTOR_COMPONENT(RectMask)
public:
    RectMask() = default;
    RectMask(const RectMask& o) : Component(o) {}
};

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
    VANTOR_COMPONENT(ScrollView)
public:
    ScrollView() = default;
    ScrollView(const ScrollView& o)
        : Component(o), IDragHandler(o), IScrollHandler(o), content(o.content), viewport(o.viewport),
          horizontal(o.horizontal), vertical(o.vertical), scrollSensitivity(o.scrollSensitivity), inertia(o.inertia),
          decelerationRate(o.decelerationRate) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when empty
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60;  // canvas units per wheel notch
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Vec2 velocity() const { return velocity_; }  // canvas units per second

    // 1 shows the top (or left) end of the content, 0 the bottom (or right) end.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnScroll(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;

    // Moves the content by a distance in its parent's units, kept inside the view.
    void ScrollBy(const Vec2& delta);

private:
    RectTransform* View() const;
    // How far the content can move on each axis (content size less view size, never below 0).
    Vec2 Range() const;

    bool dragging_ = false;
    Vec2 velocity_{0};
    Vec2 frameMove_{0};
};

}  // namespace vantor
