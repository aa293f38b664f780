// Draws a mesh with a material at its object's transform, tinted by its own colour (what fades
// act on). Only renderers that are enabled and on an active object are drawn.
//
// A renderer whose object stands still on its parent (a design's cubes: `standsOnParent`) is
// drawn from its parent's standing batch: instances in the parent's space, drawn with the
// parent's world matrix, so a turning parent costs one matrix a frame however many stand on it.
// It leaves the batch (and is drawn on its own again) the moment its object moves on its parent,
// changes parent or layer (and stands again only once enabled again), or the renderer stops
// being active and enabled; SetColor changes its
// instance in place. Mesh, material and meshScale are read when it joins: while it stands, they
// are not to be assigned.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"

namespace vantor {

class SceneObject;
class MeshRenderer;

// What the GPU reads per instance: the object's matrix (world, or in the parent's space for a
// standing batch) and its final colour.
struct InstanceData {
    float model[16];
    float color[4];
};

// The renderers that stand on one parent with one mesh, material and layer.
struct StandingBatch {
    const SceneObject* parent = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int layer = 0;
    uint64_t id = 0;       // never reused: what a backend keeps its copy of the instances under
    uint64_t version = 0;  // changes whenever the instances do
    std::vector<InstanceData> instances;
    std::vector<MeshRenderer*> members;  // member i draws instance i
};

class MeshRenderer : public Component, public Colorable {
    VANTOR_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat = nullptr,
                          const Color& c = Color::white())
        : mesh(std::move(m)), material(std::move(mat)), color(c) {}
    MeshRenderer(const MeshRenderer& o)
        : Component(o),
          mesh(o.mesh),
          material(o.material),
          color(o.color),
          meshScale(o.meshScale),
          standsOnParent(o.standsOnParent) {}
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null draws with Material::Default()
    Color color = Color::white();
    // Scales the mesh before the object's transform (a sprite's size in world units).
    Vec3 meshScale{1};
    // Its object stands still on its parent: drawn from the parent's standing batch (above).
    bool standsOnParent = false;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override;

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer that is active and enabled and drawn on its own, in every scene (the render
    // system picks its own); the standing ones are in StandingBatches().
    static const std::vector<MeshRenderer*>& Active();
    static const std::vector<std::unique_ptr<StandingBatch>>& StandingBatches();
    // Moves a renderer of Active() into its parent's standing batch; false when it cannot stand
    // (no parent or no mesh, or it moved off since it was enabled). The render system calls it for renderers with `standsOnParent`.
    static bool JoinStanding(MeshRenderer* r);
    bool standing() const { return standing_ != nullptr; }

    uint32_t batchHint = 0;  // the render system's cache of this renderer's batch

private:
    void LeaveStanding();
    static void ObjectLeavesParentDraw(SceneObject* o);

    size_t activeIndex_ = SIZE_MAX;
    StandingBatch* standing_ = nullptr;
    uint32_t standingSlot_ = 0;
    bool movedOff_ = false;  // left its batch by moving: drawn on its own until enabled again
};

}  // namespace vantor
