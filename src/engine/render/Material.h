// Materials: how a surface is shaded (lit, unlit, additive glow, translucent), a base colour and
// an optional picture. Renderers share materials; the renderer draws all instances of one mesh
// and one material in a single call, with each renderer's own colour per instance.
#pragma once

#include <memory>
#include <string>

#include "core/Color.h"
#include "engine/render/Texture.h"

namespace vantor {

enum class ShaderKind { Lit, Unlit, Additive, Transparent };

// Drawing order: lower queues first. Background pictures ignore depth and sit behind everything.
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
}  // namespace RenderQueue

class Material {
public:
    Material() = default;
    Material(std::string name_, ShaderKind shader_, const Color& color_ = Color::white())
        : name(std::move(name_)), shader(shader_), color(color_) {
        if (shader == ShaderKind::Additive || shader == ShaderKind::Transparent) renderQueue = RenderQueue::kTransparent;
    }

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white();  // multiplies each renderer's colour
    std::shared_ptr<Texture> mainTexture;
    int renderQueue = RenderQueue::kGeometry;
    bool depthTest = true;

    static std::shared_ptr<Material> Make(std::string name, ShaderKind shader, const Color& color = Color::white()) {
        return std::make_shared<Material>(std::move(name), shader, color);
    }
    // The lit material every renderer gets unless told otherwise.
    static std::shared_ptr<Material> Default();
    // The additive glow of halos.
    static std::shared_ptr<Material> Glow();
    // An unlit picture drawn behind everything.
    static std::shared_ptr<Material> Background(std::shared_ptr<Texture> picture);
};

}  // namespace vantor
