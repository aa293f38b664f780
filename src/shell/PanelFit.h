// Panels that stay whole in any window.
//
// KeepInCanvas, on a panel (a card with what it holds): when the panel and everything under it
// would run past the window's edges less a margin, it is scaled down evenly until it fits, then
// moved just enough to lie inside. Where it fits as built, it stays exactly as built. It looks
// again when it is shown and whenever the window changes size; what moves inside it afterwards
// (an animation) does not move it.
//
// CanvasArrangement, on a screen's root: calls `arrange` with the canvas's size in units when
// the screen is shown and whenever that size changes, so a screen can stand its parts one way
// in an upright window and another way in a lying one.
#pragma once

#include <functional>

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace vantor {

class KeepInCanvas : public Component {
    VANTOR_COMPONENT(KeepInCanvas)
public:
    KeepInCanvas() = default;
    KeepInCanvas(const KeepInCanvas& o) : Component(o), margin(o.margin) {}

    float margin = 24;  // canvas units kept clear at each edge of the window

    void OnEnable() override { Fit(); }
    void Update() override;
    // Fits now, shown or not (the text check fits hidden panels before it measures them).
    void Fit();
    // The scale the last fit gave (1 when the panel fits as built).
    float fittedScale() const { return scale_; }

private:
    bool built_ = false;
    Vec2 builtPosition_{0};
    Vec2 fittedScreen_{0};
    float scale_ = 1;
};

class CanvasArrangement : public Component {
    VANTOR_COMPONENT(CanvasArrangement)
public:
    CanvasArrangement() = default;
    CanvasArrangement(const CanvasArrangement& o) : Component(o), arrange(o.arrange) {}

    std::function<void(const Vec2& canvas)> arrange;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    // Arranges now when the canvas's size is not the one last arranged for.
    void Apply();

private:
    Vec2 arranged_{0};
};

}  // namespace vantor
