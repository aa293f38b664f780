/*
 * Turns a sprite into a textured quad: setting a sprite or enabling the component runs Refresh,
 * which picks the mesh, shared material and scale.
 */
#include "engine/render/SpriteRenderer.h"

#include <unordered_map>

namespace vantor {

namespace {
// One translucent material per texture; entries go when the texture does.
std::shared_ptr<Material> MaterialFor(const std::shared_ptr<Texture>& texture) {
    static std::unordered_map<const Texture*, std::pair<std::weak_ptr<Texture>, std::shared_ptr<Material>>> cache;
    auto it = cache.find(texture.get());
    // An equal address is not enough for a hit: the stored weak pointer must still lock to this
    // same texture.
    if (it != cache.end() && it->second.first.lock() == texture) return it->second.second;
    for (auto i = cache.begin(); i != cache.end();) i = i->second.first.expired() ? cache.erase(i) : std::next(i);
    auto m = Material::Make("Sprite", ShaderKind::Transparent);
    m->mainTexture = texture;
    cache[texture.get()] = {texture, m};
    return m;
}
}  // namespace

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    Refresh();
}

void SpriteRenderer::OnEnable() {
    Refresh();
    MeshRenderer::OnEnable();
}

void SpriteRenderer::Refresh() {
    if (!sprite_ || !sprite_->texture) {
        mesh = nullptr;
        return;
    }
    mesh = Mesh::Quad();
    material = MaterialFor(sprite_->texture);
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    // A 200 x 100 sprite at 100 pixels per unit gives the scale (2, 1, 1).
    meshScale = Vec3(sprite_->size() / ppu, 1.0f);
}

}  // namespace vantor
