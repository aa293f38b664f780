// Where a UI object sits inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), pivot (fraction of its own), anchored position (pivot relative to the anchors'
// reference point) and size delta (size beyond the anchors' span), all in canvas units.
//
// The SceneObject transform carries the result: the local position is the pivot in the parent's
// space (whose origin is the parent's pivot) and the canvas scales canvas units to pixels, so
// SceneObject::position() of a UI object is its pivot's screen point in pixels (origin at the
// lower-left corner) and SetPosition(screenPoint) moves it there. Tweens move UI this way; the
// anchored position is read back from the transform, so both views always agree.
#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace vantor {

class RectTransform : public Component {
    VANTOR_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(const Vec2& a);
    void SetAnchorMax(const Vec2& a);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& p);  // keeps the anchored position, so the rectangle shifts
    void SetSizeDelta(const Vec2& s);
    void SetAnchoredPosition(const Vec2& p);
    // Sets the size delta so that the rectangle gets this size under the current anchors.
    void SetSize(const Vec2& size);
    // Anchors at `anchor` (min = max), pivot, position and size in one call.
    void Place(const Vec2& anchor, const Vec2& pivot, const Vec2& anchoredPosition, const Vec2& size);
    // Anchors at (0,0)-(1,1) with zero size delta: fills the parent, less `inset` on every side.
    void Stretch(float inset = 0);

    // The rectangle in local canvas units, with the pivot at the origin.
    Rect rect() const;
    Vec2 size() const { return size_; }
    // Corners in screen pixels after every parent's position, rotation and scale, in the order
    // lower-left, upper-left, upper-right, lower-right.
    void GetScreenCorners(Vec2 out[4]) const;
    // Bounds of the screen corners.
    Rect screenRect() const;
    // A screen point in this rectangle's local units (pivot at the origin); false when the
    // transform cannot be inverted (a zero scale).
    bool ScreenToLocal(const Vec2& screenPoint, Vec2& local) const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const;
    // Screen pixels per canvas unit along x at this object (the canvas scale times every scale).
    float pixelScale() const;

    // Refits this rectangle to its parent's and passes the change down. The UI system calls it
    // when the screen changes or an object changes parent; setters call it themselves.
    void Relayout();
    // Picks up a change of parent since the last layout (keeping the world position when the
    // local one was changed by the re-parenting, the anchored position otherwise).
    // Returns true when the parent changed.
    bool SyncParent();

    // The canvas sizes its own rectangle directly.
    void SetCanvasRect(const Vec2& size);

    void Awake() override;
    // A copy of a template refits to the parent it was made under.
    void OnCloned(const CloneMap& map) override;

private:
    void Apply(bool relayoutChildren);
    // Refits at once after a change of parent, so readings right after SetParent are current.
    void Fresh() const;
    Rect ParentRect() const;

    Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100, 100};
    // Results of the last layout: reference point of the anchors in the parent's space, size.
    Vec2 anchorRef_{0};
    Vec2 size_{100, 100};
    Vec2 lastLocal_{0};
    const SceneObject* lastParent_ = nullptr;
    bool laidOut_ = false;
    bool canvasRoot_ = false;
};

}  // namespace vantor
