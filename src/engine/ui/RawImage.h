// A texture drawn as is over its rectangle (previews rendered into a picture, photos), with a
// chosen region of it.
#pragma once

#include <memory>

#include "engine/ui/Bitmap.h"
#include "engine/ui/Graphic.h"

namespace vantor {

class RawImage : public Graphic {
    VANTOR_COMPONENT(RawImage)
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    std::shared_ptr<Bitmap> texture;
    Rect uvRect{0, 0, 1, 1};  // 0,0 = top-left of the texture

    void Populate(DrawList& dl, const Vec2& offset, const Color* replace) override;
};

}  // namespace vantor
