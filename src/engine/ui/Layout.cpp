/*
 * Places children on a grid and moves a scroll view's content. Rebuild works out the column count,
 * optionally fits its own height, then puts each active child in the next cell. In the scroll
 * view, drags, wheel steps, the glide and the normalized setters all go through ScrollBy, which
 * limits the move to the content's range and adds it to frameMove_. LateUpdate turns that sum into
 * a speed during a drag, lets the content glide afterwards, and clears the sum for the next frame.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/time/Clock.h"

namespace vantor {

// ---------------------------------------------------------------- GridLayout

int GridLayout::columns() const {
    if (constraint == Constraint::FixedColumnCount) return std::max(constraintCount, 1);
    const RectTransform* rt = GetComponent<RectTransform>();
    const float width = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
    const float step = cellSize.x + spacing.x;
    // Cells that do not advance would make the division below meaningless.
    if (step <= 0) return 1;
    // n columns have only n - 1 gaps, so one spacing is added to the width: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small term keeps a rounding error from losing a
    // column.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)));
}

float GridLayout::preferredHeight() const {
    int n = 0;
    for (const SceneObject* ch : gameObject()->children())
        if (ch->activeSelf() && ch->GetComponent<RectTransform>()) ++n;
    const int cols = columns();
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows. Cells 100 high with gaps of 10 then
    // need 320 plus padding.
    const int rows = (n + cols - 1) / cols;
    return padding.top + padding.bottom + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0);
}

void GridLayout::Rebuild() {
    SceneObject* o = gameObject();
    if (!o) return;
    RectTransform* self = GetComponent<RectTransform>();
    if (resizeToFit && self) {
        const float h = preferredHeight();
        // The width is kept, and a height already within the tolerance is left alone, so repeated
        // rebuilds do not keep resizing.
        if (std::abs(self->size().y - h) > 1e-3f) self->SetSize(Vec2(self->size().x, h));
    }
    const int cols = columns();
    int i = 0;
    for (SceneObject* ch : o->children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        // i counts only the children that are placed, so inactive ones leave no hole. With 3
        // columns, i = 4 is column 1, row 1.
        const int col = i % cols, row = i / cols;
        ++i;
        const Vec2 corner(padding.left + col * (cellSize.x + spacing.x), -padding.top - row * (cellSize.y + spacing.y));
        // The position is that of the child's pivot, so a centred pivot in a 100 by 100 cell lies
        // 50 right of and 50 below the cell's corner.
        const Vec2 pos = corner + Vec2(cellSize.x * rt->pivot().x, -cellSize.y * (1 - rt->pivot().y));
        // Positions are measured from the upper-left corner, so both anchors have to sit there.
        // Setters run only on a difference, which leaves a settled grid untouched.
        if (rt->anchorMin() != Vec2(0, 1) || rt->anchorMax() != Vec2(0, 1)) rt->SetAnchors(Vec2(0, 1), Vec2(0, 1));
        if (rt->sizeDelta() != cellSize) rt->SetSizeDelta(cellSize);
        if (rt->anchoredPosition() != pos) rt->SetAnchoredPosition(pos);
    }
}

// ---------------------------------------------------------------- ScrollView

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Vec2 ScrollView::Range() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return Vec2(0);
    // Content 1000 high in a view of 300 can move 700; content smaller than the view gets 0 and
    // stays put on that axis.
    return glm::max(c->size() - v->size(), Vec2(0));
}

// The content's top-left corner relative to the view's, in the view's units: x >= 0 means the
// content has moved left, y >= 0 that it has moved up.
static Vec2 Offset(const RectTransform& content, const RectTransform& view) {
    const Rect cr = content.rect(), vr = view.rect();
    Vec2 cTopLeft(cr.x, cr.y + cr.height), vTopLeft(vr.x, vr.y + vr.height);
    // Content is a child of the view (or shares its space): its local position places it.
    const Vec2 contentPos(content.gameObject()->localPosition());
    // A child's position is already in the view's space; otherwise both are taken to share a
    // parent, and the view's own position has to be subtracted.
    const Vec2 viewPos = content.gameObject()->parent() == view.gameObject() ? Vec2(0) : Vec2(view.gameObject()->localPosition());
    const Vec2 d = (contentPos + cTopLeft) - (viewPos + vTopLeft);
    return Vec2(-d.x, d.y);
}

void ScrollView::ScrollBy(const Vec2& delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Vec2 before = c->anchoredPosition();
    Vec2 d(horizontal ? delta.x : 0, vertical ? delta.y : 0);
    // A positive x moves the content right and lowers its offset, while a positive y moves it up
    // and raises it, hence the opposite signs below. At offset 90 of 100, a y move of 30 is cut to
    // 10.
    const Vec2 off = Offset(*c, *v), range = Range();
    // Clamp the resulting offset to [0, range] on each axis.
    const float nx = std::clamp(off.x - d.x, 0.0f, range.x), ny = std::clamp(off.y + d.y, 0.0f, range.y);
    d = Vec2(off.x - nx, ny - off.y);
    if (d != Vec2(0)) c->SetAnchoredPosition(before + d);
    // Takes the move after clamping, so pushing against an end builds up no speed.
    frameMove_ += d;
}

float ScrollView::verticalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return 1;
    const float range = Range().y;
    // 1 is the top and 0 the bottom; content that fits entirely reads as 1.
    return range > 0 ? 1 - std::clamp(Offset(*c, *v).y / range, 0.0f, 1.0f) : 1;
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const float target = (1 - std::clamp(t, 0.0f, 1.0f)) * Range().y;
    const bool was = vertical;
    // ScrollBy ignores a switched-off axis, so it is enabled for this one call and then restored.
    vertical = true;
    ScrollBy(Vec2(0, target - Offset(*c, *v).y));
    vertical = was;
}

float ScrollView::horizontalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return 0;
    const float range = Range().x;
    return range > 0 ? std::clamp(Offset(*c, *v).x / range, 0.0f, 1.0f) : 0;
}

void ScrollView::SetHorizontalNormalizedPosition(float t) {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const float target = std::clamp(t, 0.0f, 1.0f) * Range().x;
    const bool was = horizontal;
    horizontal = true;
    // Negated because ScrollBy lowers the offset for a positive x: going from 100 to 300 takes a
    // delta of -200.
    ScrollBy(Vec2(-(target - Offset(*c, *v).x), 0));
    horizontal = was;
}

void ScrollView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    // Touching the list stops a running glide, and earlier moves do not count towards the new
    // drag.
    velocity_ = Vec2(0);
    frameMove_ = Vec2(0);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // At a steady 1000 units a second the speed reads 600, then 840. A finger held still adds no
    // movement, so the speed falls to 40% each frame and a pause before lifting leaves little
    // glide.
    if (dragging_) {
        // The speed of the last frames, smoothed, becomes the glide when the finger lifts.
        if (dt > 0) velocity_ = glm::mix(velocity_, frameMove_ / dt, 0.6f);
    } else if (inertia && velocity_ != Vec2(0) && dt > 0) {
        // Cleared so that moved below holds the glide's own step, without wheel moves from the
        // same frame.
        frameMove_ = Vec2(0);
        ScrollBy(velocity_ * dt);
        const Vec2 moved = frameMove_;
        // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of 0.25
        // halves the speed every half second.
        velocity_ *= std::pow(decelerationRate, dt);
        // Stopped by an end of the list, or slow enough to rest.
        for (int a = 0; a < 2; ++a)
            if (std::abs(moved[a]) < 1e-4f || std::abs(velocity_[a]) < 1) velocity_[a] = 0;
    } else {
        velocity_ = Vec2(0);
    }
    frameMove_ = Vec2(0);
}

void ScrollView::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Screen pixels to the content's parent units.
    const SceneObject* parent = c->gameObject()->parent();
    float scale = 1;
    if (parent)
        if (auto* prt = parent->GetComponent<RectTransform>()) scale = prt->pixelScale();
    if (scale <= 0) return;
    // At a scale of 2, a drag of 30 pixels moves the content 15 units, which keeps it under the
    // finger.
    ScrollBy(e.delta / scale);
}

// The y sign is turned because a positive scroll has to lower the offset, back towards the top.
void ScrollView::OnScroll(PointerEventData& e) { ScrollBy(Vec2(e.scrollDelta.x, -e.scrollDelta.y) * scrollSensitivity); }

void ScrollView::OnCloned(const CloneMap& map) {
    // Both references go through the map so that the copy can scroll its own content and not the
    // original's.
    content = map.Map(content.Get());
    viewport = map.Map(viewport.Get());
}

}  // namespace vantor
