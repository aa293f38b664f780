/*
 * Builds the shared default and glow materials once, on first use, so their callers hold one
 * instance and can batch together, while each background picture gets a material of its own.
 */
#include "engine/render/Material.h"

namespace vantor {

std::shared_ptr<Material> Material::Default() {
    static const std::shared_ptr<Material> m = Make("Default", ShaderKind::Lit);
    return m;
}

std::shared_ptr<Material> Material::Glow() {
    static const std::shared_ptr<Material> m = Make("Glow", ShaderKind::Additive, Color(1, 1, 1, 0.5f));
    return m;
}

std::shared_ptr<Material> Material::Background(std::shared_ptr<Texture> picture) {
    auto m = Make("Background", ShaderKind::Unlit);
    m->mainTexture = std::move(picture);
    m->renderQueue = RenderQueue::kBackground;
    m->depthTest = false;
    return m;
}

}  // namespace vantor
