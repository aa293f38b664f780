/*
 * Fits canvases to the screen and keeps the list of enabled ones. Awake numbers the canvas, makes
 * sure it has a RectTransform and forces a first fit. Later Refresh calls do work only when the
 * screen size or a setting differs from what was last applied.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace vantor {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
uint64_t nextCanvasIndex = 1;
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

float Canvas::ComputeScaleFactor(const Vec2& screen, const Vec2& reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving alike: twice the reference width at equal
    // height and match 0.5 gives 2^0.5, about 1.41.
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::ComputeExpandScaleFactor(const Vec2& screen, const Vec2& reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // The reference lies the way the screen does: its longer side along the screen's longer side.
    const bool turn = (screen.x > screen.y) != (reference.x > reference.y) && reference.x != reference.y;
    // A 1920 x 1080 screen with a 1080 x 1920 reference gives 1 after the turn; without it the
    // result would be 0.5625.
    const Vec2 ref = turn ? Vec2(reference.y, reference.x) : reference;
    return std::min(screen.x / ref.x, screen.y / ref.y);
}

void Canvas::Awake() {
    creationIndex_ = nextCanvasIndex++;
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    Refresh(true);
}

void Canvas::Refresh(bool force) {
    const Vec2 screen(Screen::width(), Screen::height());
    if (!force && appliedScreen_ == screen && appliedReference_ == referenceResolution &&
        appliedMatch_ == matchWidthOrHeight && appliedMode_ == scaleMode)
        return;
    // Stored ahead of the nested return below, so a nested canvas also skips unchanged calls.
    appliedScreen_ = screen;
    appliedReference_ = referenceResolution;
    appliedMatch_ = matchWidthOrHeight;
    appliedMode_ = scaleMode;
    scaleFactor_ = scaleMode == ScaleMode::Expand ? ComputeExpandScaleFactor(screen, referenceResolution)
                                                  : ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
    SceneObject* o = gameObject();
    // Nested canvases are laid out by their parents like any other rectangle.
    if (o->parent() && o->parent()->GetComponent<RectTransform>()) return;
    o->SetPosition(Vec3(0));
    o->SetRotation(Quat(1, 0, 0, 0));
    o->SetLocalScale(Vec3(scaleFactor_, scaleFactor_, 1));
    // A 540 x 960 screen at factor 0.5 gets a rectangle of 1080 x 1920 units.
    if (auto* rt = GetComponent<RectTransform>()) rt->SetCanvasRect(screen / scaleFactor_);
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnDestroy() { OnDisable(); }

// Leaves the list here too, so it never keeps a pointer to a dead canvas; a repeated removal does
// nothing.
Canvas::~Canvas() { OnDisable(); }

}  // namespace vantor
