/*
 * Turns anchors, pivot and size delta into a size and a local position, for a parent first and
 * then down through its children. Apply does the layout; the setters of anchors, pivot and size
 * store their value and call it. The anchored position has no field of its own: it is the object's
 * local position less anchorRef_, so whatever moves the object changes it too. SyncParent notices
 * a new parent by comparing it with lastParent_, and GetScreenCorners and ScreenToLocal refit
 * through Fresh before they read the matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace vantor {

void RectTransform::Awake() {
    if (!laidOut_) Apply(false);
}

void RectTransform::OnCloned(const CloneMap& map) {
    // Mapped before SyncParent compares it, so only a copy whose parent differs from the mapped
    // one is laid out again.
    lastParent_ = map.Map(const_cast<SceneObject*>(lastParent_));
    if (SyncParent()) Apply(true);
}

// Gives the parent's size as last laid out, without laying it out here. With no parent, or one
// without a RectTransform, the rectangle is empty: the anchors fall on the parent's origin and the
// size equals the size delta.
Rect RectTransform::ParentRect() const {
    const SceneObject* p = gameObject() ? gameObject()->parent() : nullptr;
    if (p)
        if (auto* prt = p->GetComponent<RectTransform>()) return prt->rect();
    return Rect(0, 0, 0, 0);
}

Rect RectTransform::rect() const { return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y); }

Vec2 RectTransform::anchoredPosition() const {
    const SceneObject* o = gameObject();
    if (!o) return Vec2(0);
    // After a move to another parent anchorRef_ may still belong to the old one, so it is brought
    // up to date before the subtraction.
    const_cast<RectTransform*>(this)->SyncParent();
    return Vec2(o->localPosition()) - anchorRef_;
}

void RectTransform::Apply(bool relayoutChildren) {
    SceneObject* o = gameObject();
    if (!o) return;
    if (canvasRoot_) {
        lastParent_ = o->parent();
        laidOut_ = true;
    } else {
        SyncParent();
        // Read before anchorRef_ is replaced, so the offset from the anchors survives the layout.
        // On the first layout anchorRef_ is zero and the local position itself counts as the
        // anchored position.
        const Vec2 ap = Vec2(o->localPosition()) - anchorRef_;
        const Rect pr = ParentRect();
        const Vec2 amin = pr.min() + anchorMin_ * pr.size();
        const Vec2 amax = pr.min() + anchorMax_ * pr.size();
        // For a parent 200 wide with its pivot at 0.5, anchors 0 to 1 give amin.x = -100 and
        // amax.x = 100; a size delta of -20 makes the width 180, and a pivot of 0.5 puts
        // anchorRef_.x at 0.
        size_ = (amax - amin) + sizeDelta_;
        anchorRef_ = amin + (amax - amin) * pivot_;
        const Vec2 local = anchorRef_ + ap;
        const Vec3 lp = o->localPosition();
        if (lp.x != local.x || lp.y != local.y) o->SetLocalPosition(Vec3(local, lp.z));
        lastLocal_ = local;
        lastParent_ = o->parent();
        laidOut_ = true;
    }
    if (!relayoutChildren) return;
    // Children come last because their ParentRect reads the size_ set above. The descent stops at
    // a child without a RectTransform.
    for (SceneObject* ch : o->children())
        if (auto* rt = ch->GetComponent<RectTransform>()) rt->Apply(true);
}

void RectTransform::Relayout() { Apply(true); }

bool RectTransform::SyncParent() {
    SceneObject* o = gameObject();
    if (!o || !laidOut_ || canvasRoot_ || o->parent() == lastParent_) return false;
    lastParent_ = o->parent();
    const Vec2 local(o->localPosition());
    const Rect pr = ParentRect();
    const Vec2 amin = pr.min() + anchorMin_ * pr.size();
    const Vec2 amax = pr.min() + anchorMax_ * pr.size();
    const Vec2 newRef = amin + (amax - amin) * pivot_;
    // A local position that differs from the one last written here is taken as the result of
    // re-parenting, and stays as it is.
    if (local != lastLocal_) {
        // Re-parented keeping the world position: measure from the new anchors from now on.
        anchorRef_ = newRef;
        lastLocal_ = local;
    }
    // Otherwise the anchored position is kept; the next Apply moves the object accordingly.
    return true;
}

void RectTransform::SetAnchorMin(const Vec2& a) {
    anchorMin_ = a;
    Apply(true);
}
void RectTransform::SetAnchorMax(const Vec2& a) {
    anchorMax_ = a;
    Apply(true);
}
void RectTransform::SetAnchors(const Vec2& mn, const Vec2& mx) {
    anchorMin_ = mn;
    anchorMax_ = mx;
    Apply(true);
}
void RectTransform::SetPivot(const Vec2& p) {
    pivot_ = p;
    Apply(true);
}
void RectTransform::SetSizeDelta(const Vec2& s) {
    // An unchanged size skips the relayout of the subtree, but not before the first layout, which
    // still has to happen.
    if (s == sizeDelta_ && laidOut_) return;
    sizeDelta_ = s;
    Apply(true);
}
void RectTransform::SetAnchoredPosition(const Vec2& p) {
    SceneObject* o = gameObject();
    if (!o) return;
    SyncParent();
    // anchorRef_ means nothing until a layout has run. Children need no refit here, since their
    // positions are relative to this pivot and the size stays the same.
    if (!laidOut_) Apply(false);
    const Vec2 local = anchorRef_ + p;
    const Vec3 lp = o->localPosition();
    if (lp.x != local.x || lp.y != local.y) o->SetLocalPosition(Vec3(local, lp.z));
    lastLocal_ = local;
}
void RectTransform::SetSize(const Vec2& size) {
    const Rect pr = ParentRect();
    // With a parent 400 wide and anchors 0.25 to 0.75 the span is 200, so a width of 300 stores a
    // delta of 100.
    SetSizeDelta(size - (anchorMax_ - anchorMin_) * pr.size());
}
void RectTransform::Place(const Vec2& anchor, const Vec2& pivot, const Vec2& pos, const Vec2& size) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    // Works out anchorRef_ for the new anchors first, since SetAnchoredPosition measures from it;
    // children wait for the last Apply.
    Apply(false);
    SetAnchoredPosition(pos);
    Apply(true);
}
void RectTransform::Stretch(float inset) {
    anchorMin_ = Vec2(0);
    anchorMax_ = Vec2(1);
    pivot_ = Vec2(0.5f);
    // An inset of 10 takes 20 off each axis, and the centred pivot splits that evenly between
    // opposite sides.
    sizeDelta_ = Vec2(-2 * inset);
    Apply(false);
    SetAnchoredPosition(Vec2(0));
    Apply(true);
}

void RectTransform::SetCanvasRect(const Vec2& size) {
    // Set before Apply, which then leaves size_ and the object's position alone and only passes
    // the new size to the children.
    canvasRoot_ = true;
    anchorMin_ = anchorMax_ = Vec2(0);
    pivot_ = Vec2(0);
    sizeDelta_ = size;
    size_ = size;
    anchorRef_ = Vec2(0);
    Apply(true);
}

void RectTransform::Fresh() const {
    const SceneObject* o = gameObject();
    if (!o || !laidOut_ || canvasRoot_ || o->parent() == lastParent_) return;
    auto* self = const_cast<RectTransform*>(this);
    self->SyncParent();
    self->Apply(true);
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Fresh();
    const SceneObject* o = gameObject();
    const Rect r = rect();
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                           {r.x + r.width, r.y, 0}};
    if (!o) {
        for (int i = 0; i < 4; ++i) out[i] = Vec2(local[i]);
        return;
    }
    const Mat4& m = o->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vec2(m * Vec4(local[i], 1));
}

Rect RectTransform::screenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = glm::min(mn, c[i]);
        mx = glm::max(mx, c[i]);
    }
    return Rect::MinMax(mn, mx);
}

bool RectTransform::ScreenToLocal(const Vec2& p, Vec2& local) const {
    Fresh();
    const SceneObject* o = gameObject();
    if (!o) return false;
    const Mat4& m = o->localToWorldMatrix();
    // The UI lives in the z = 0 plane: invert the 2D part of the matrix.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    // The inverse of the 2D part is (d, -b; -c, a) / det. With scale 2 and translation (100, 50),
    // the point (120, 70) gives q = (20, 20), det = 4 and local (10, 10). A determinant near zero
    // returns false and leaves local unwritten.
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 q = p - Vec2(m[3][0], m[3][1]);
    local = Vec2((d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& p) const {
    Vec2 local;
    // The order matters: ScreenToLocal may refit the rectangle before rect() is read, and local is
    // read only when it was filled in.
    return ScreenToLocal(p, local) && rect().Contains(local);
}

float RectTransform::pixelScale() const {
    const SceneObject* o = gameObject();
    if (!o) return 1;
    const Mat4& m = o->localToWorldMatrix();
    // The length of the matrix's x column, which rotation does not change.
    return glm::length(Vec2(m[0][0], m[0][1]));
}

}  // namespace vantor
