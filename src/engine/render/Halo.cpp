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

}  // namespace vantor
