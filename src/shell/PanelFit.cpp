#include "shell/PanelFit.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace vantor {

namespace {

// The canvas above `o`, refitted to the window now (the UI system would do it later this frame).
Canvas* FreshCanvas(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) {
            c->Refresh();
            return c;
        }
    return nullptr;
}

}  // namespace

void KeepInCanvas::Update() {
    if (fittedScreen_ != Vec2(Screen::width(), Screen::height())) Fit();
}

void KeepInCanvas::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    FreshCanvas(gameObject());
    if (!built_) {
        builtPosition_ = rt->anchoredPosition();
        built_ = true;
    }
    SceneObject* o = gameObject();
    o->SetLocalScale(Vec3(1, 1, o->localScale().z));
    rt->SetAnchoredPosition(builtPosition_);
    const Vec2 window(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    fittedScreen_ = window;
    scale_ = 1;
    const float unit = rt->pixelScale();  // pixels per canvas unit at the panel
    if (unit <= 0 || window.x <= 0 || window.y <= 0) return;

    // Everything the panel holds, shown or not, in window pixels.
    std::vector<RectTransform*> parts;
    o->GetComponentsInChildren<RectTransform>(parts, true);
    bool any = false;
    Vec2 lo(0), hi(0);
    for (RectTransform* part : parts) {
        const Rect r = part->screenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        if (!any) {
            lo = r.min();
            hi = r.min() + r.size();
            any = true;
        } else {
            lo = glm::min(lo, r.min());
            hi = glm::max(hi, r.min() + r.size());
        }
    }
    if (!any) return;
    const float m = margin * unit;
    const Vec2 room = glm::max(window - Vec2(2 * m), Vec2(1));
    const Vec2 extent = hi - lo;
    const float s = std::clamp(std::min(room.x / extent.x, room.y / extent.y), 0.05f, 1.0f);
    // Scaled about the pivot, then moved just enough to lie inside.
    const Vec2 pivot(o->position().x, o->position().y);
    lo = pivot + (lo - pivot) * s;
    hi = pivot + (hi - pivot) * s;
    Vec2 shift(0);
    for (int i = 0; i < 2; ++i) {
        if (lo[i] < m)
            shift[i] = m - lo[i];
        else if (hi[i] > window[i] - m)
            shift[i] = window[i] - m - hi[i];
    }
    scale_ = s;
    if (s < 1) o->SetLocalScale(Vec3(s, s, o->localScale().z));
    // The shift in the parent's units (the panel's own scale does not move its pivot).
    if (shift != Vec2(0)) rt->SetAnchoredPosition(builtPosition_ + shift / unit);
}

void CanvasArrangement::Apply() {
    if (!arrange) return;
    Canvas* canvas = FreshCanvas(gameObject());
    auto* rt = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const Vec2 size = rt->size();
    if (size == arranged_) return;
    arranged_ = size;
    arrange(size);
}

}  // namespace vantor
