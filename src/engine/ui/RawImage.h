// A texture drawn as is over its rectangle (previews rendered into a picture, photos), with a
// chosen region of it.
#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace vantor {

class RawImage : public Graphic {
    VANTOR_COMPONENT(RawImage)
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    std::shared_ptr<Texture> texture;
    // A live picture (a camera's target); drawn instead of `texture` when set.
    std::shared_ptr<RenderTexture> renderTexture;
    Rect uvRect{0, 0, 1, 1};  // texture coordinates, origin at the lower-left corner

    void Populate(DrawList& dl, const Vec2& offset, const Color* replace) override;
};

}  // namespace vantor
