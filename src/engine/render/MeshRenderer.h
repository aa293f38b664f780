// Draws a mesh with a material at its object's transform, tinted by its own colour (what fades
// act on). Only renderers that are enabled and on an active object are drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"

namespace vantor {

class MeshRenderer : public Component, public Colorable {
    VANTOR_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr,
                          const Color& c = Color::white())
        : mesh(std::move(m)), material(std::move(mat)), color(c) {}
    MeshRenderer(const MeshRenderer& o)
        : Component(o), mesh(o.mesh), material(o.material), color(o.color), meshScale(o.meshScale) {}
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null draws with Material::Default()
    Color color = Color::white();
    // Scales the mesh before the object's transform (a sprite's size in world units).
    Vec3 meshScale{1};

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is active and enabled, in every scene (the render system picks its own).
    static const std::vector<MeshRenderer*>& Active();

    uint32_t batchHint = 0;  // the render system's cache of this renderer's batch

private:
    size_t activeIndex_ = SIZE_MAX;
};

}  // namespace vantor
