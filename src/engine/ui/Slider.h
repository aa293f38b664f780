// A slider: a value between minValue and maxValue (whole numbers optionally) set by pressing or
// dragging along its rectangle, shown by a fill rectangle and a handle; onValueChanged runs on
// every change of the value.
#pragma once

#include "engine/scene/Object.h"
#include "engine/time/Event.h"
#include "engine/ui/Selectable.h"

namespace vantor {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
    VANTOR_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& o)
        : Selectable(o), IDragHandler(o), fillRect(o.fillRect), handleRect(o.handleRect), direction(o.direction),
          minValue_(o.minValue_), maxValue_(o.maxValue_), wholeNumbers_(o.wholeNumbers_), value_(o.value_) {}

    // The fill is stretched from the start to the value inside its parent; the handle is placed
    // at the value inside its parent (the slide area).
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool w);
    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); onValueChanged runs when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;
    void Awake() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screenPoint);

    float minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace vantor
