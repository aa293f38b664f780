// An image: a sprite (or plain colour without one) stretched over its rectangle, optionally
// filled part-way horizontally, vertically or radially (a clock sweep about the centre).
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class Image : public Graphic {
    VANTOR_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() = default;
    Image(const Image&) = default;

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The sprite that is drawn: a control's pressed or disabled sprite when it set one.
    void SetOverrideSprite(SpritePtr s) { override_ = std::move(s); }
    const SpritePtr& activeSprite() const { return override_ ? override_ : sprite; }

    // The filled region as a polygon in the unit square (0,0 lower-left), star-shaped about its
    // first point; empty when nothing shows. At most 7 points.
    static int FillPolygon(FillMethod method, FillOrigin origin, float amount, bool clockwise, Vec2 out[7]);

    void Populate(DrawList& dl, const Vec2& offset, const Color* replace) override;

private:
    SpritePtr override_;
};

}  // namespace vantor
