// The root of a UI tree. It works in canvas units of a reference resolution (portrait 1080 x 1920)
// and scales them to the screen. Two rules:
// - Expand (the default): the reference rectangle, turned to lie the way the screen does
//   (1920 x 1080 on a landscape screen), always fits whole in the canvas: scaleFactor =
//   min(screenW / refW, screenH / refH) with the turned reference. A layout made for 1080 x 1920
//   in portrait and for 1920 x 1080 in landscape therefore stays whole on any screen; the
//   longer side just gets more room (a tall phone, an ultra-wide monitor, a narrow window).
//   At 9:16 and 16:9 the canvas is exactly the reference.
// - MatchWidthOrHeight: scaleFactor = 2^lerp(log2(screenW / refW), log2(screenH / refH),
//   matchWidthOrHeight). With match 0 the canvas width always equals the reference width, with
//   1 its height does; 0.5 takes the geometric mean. Far from the reference's ratio this makes
//   one side of the canvas shorter than the reference's.
// The canvas object sits at the origin with a scale of scaleFactor, so its rectangle (size =
// screen / scaleFactor) covers the screen exactly.
//
// Canvases draw in order of sortingOrder, then in order of creation; inside one canvas the draw
// order is the sibling order, the last child on top.
#pragma once

#include <cstdint>

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace vantor {

class RectTransform;

class Canvas : public Component {
    VANTOR_COMPONENT(Canvas)
public:
    Canvas() = default;
    Canvas(const Canvas& o)
        : Component(o), referenceResolution(o.referenceResolution), scaleMode(o.scaleMode),
          matchWidthOrHeight(o.matchWidthOrHeight), sortingOrder(o.sortingOrder) {}
    ~Canvas() override;

    enum class ScaleMode { Expand, MatchWidthOrHeight };

    Vec2 referenceResolution{1080, 1920};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight only
    int sortingOrder = 0;

    static float ComputeScaleFactor(const Vec2& screen, const Vec2& reference, float match);
    // The Expand rule: the reference, turned to the screen's orientation, fits whole.
    static float ComputeExpandScaleFactor(const Vec2& screen, const Vec2& reference);
    float scaleFactor() const { return scaleFactor_; }
    // Refits the canvas to the screen now when the screen or the settings changed.
    void Refresh(bool force = false);

    // The canvases of every scene, drawn in order.
    static const std::vector<Canvas*>& All();
    uint64_t creationIndex() const { return creationIndex_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float scaleFactor_ = 1;
    Vec2 appliedScreen_{0};
    Vec2 appliedReference_{0};
    float appliedMatch_ = -1;
    ScaleMode appliedMode_ = ScaleMode::Expand;
    uint64_t creationIndex_ = 0;
};

}  // namespace vantor
