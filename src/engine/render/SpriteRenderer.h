// A picture in the 3D scene (play-field backgrounds): a translucent quad facing the default
// camera (-z) that shows the whole of the sprite's texture, sized by the sprite's pixels at
// `pixelsPerUnit`. Renderers of one texture share a material, so they batch into one draw.
#pragma once

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class SpriteRenderer : public MeshRenderer {
    VANTOR_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() { mesh = Mesh::Quad(); }
    SpriteRenderer(const SpriteRenderer& o) : MeshRenderer(o), pixelsPerUnit(o.pixelsPerUnit), sprite_(o.sprite_) {}

    float pixelsPerUnit = 100.0f;

    const SpritePtr& sprite() const { return sprite_; }
    // Shows `sprite` (null shows nothing).
    void SetSprite(SpritePtr sprite);

    void OnEnable() override;

private:
    void Refresh();
    SpritePtr sprite_;
};

}  // namespace vantor
