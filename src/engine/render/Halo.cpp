/*
 * Builds the glow as a child object and finds it again by its Halo component, not its name. Show
 * ties the two together: it looks with Of, falls back to Attach with the default colour and scale,
 * then activates the child.
 */
#include "engine/render/Halo.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace vantor {

SceneObject* Halo::Attach(SceneObject* parent, const Color& color, float scale) {
    if (!parent || !parent->scene()) return nullptr;
    SceneObject* halo = parent->scene()->CreateObject("Halo", parent);
    halo->SetLocalPosition(Vec3(0));
    halo->SetLocalScale(Vec3(scale));
    halo->AddComponent<MeshRenderer>(Mesh::Cube(), Material::Glow(), color);
    halo->AddComponent<Halo>();
    halo->SetActive(false);
    return halo;
}

SceneObject* Halo::Of(const SceneObject* parent) {
    if (!parent) return nullptr;
    // A glow being destroyed is passed over, so Show makes a new one.
    for (SceneObject* child : parent->children())
        if (!child->isDestroying() && child->GetComponent<Halo>()) return child;
    return nullptr;
}

SceneObject* Halo::Show(SceneObject* parent) {
    SceneObject* halo = Of(parent);
    if (!halo) halo = Attach(parent);
    if (halo) halo->SetActive(true);
    return halo;
}

}  // namespace vantor
