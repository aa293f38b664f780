/*
 * Assembles the cannon's object tree and its two bomb templates, then links them into the
 * CanonController. The normal shot set is applied before the cannon is returned switched off, so
 * it is ready to fire once its object is activated and shooting is enabled.
 */
#include "level/CannonAssembly.h"

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "level/BombaCS.h"
#include "level/CanonController.h"

namespace vantor {

SceneObject* BuildBombTemplate(Scene& scene, SceneObject* holder, const char* name, const std::shared_ptr<Mesh>& mesh) {
    SceneObject* bomb = scene.CreateObject(name, holder);
    auto* rb = bomb->AddComponent<RigidBody>();
    rb->continuousCollision = true;
    // FireOne sets gravity again on each copy from gravedadBala.
    rb->SetUseGravity(false);
    bomb->AddComponent<SphereCollider>();  // radius 0.5: 1.5 at the normal size of 3, a cube and a half
    bomb->AddComponent<MeshRenderer>(mesh);
    bomb->AddComponent<BombaCS>();
    return bomb;
}

CanonController* BuildCannon(Scene& scene, const CannonBuild& build) {
    SceneObject* templates = build.templates;
    if (!templates) {
        templates = scene.CreateObject("BombTemplates");
        templates->SetActive(false);
    }
    SceneObject* root = scene.CreateObject("Cannon", build.parent);
    root->SetLocalPosition(build.position);
    auto* canon = root->AddComponent<CanonController>();
    SceneObject* body = scene.CreateObject("Canon", root);
    SceneObject* skinAnchor = scene.CreateObject("CanonPosition", body);
    SceneObject* fire = scene.CreateObject("FirePoint", body);
    fire->SetLocalPosition(Vec3(0, 0, 3));
    canon->Canon = body;
    canon->canonPosition = skinAnchor;
    canon->firePoint = fire;
    canon->Target = scene.CreateObject("CannonTarget");
    canon->projectilContainer = scene.CreateObject("Projectiles");
    canon->bombaTemplate = BuildBombTemplate(scene, templates, "Bomba", build.bombMesh);
    canon->stickyTemplate = BuildBombTemplate(scene, templates, "BombaSticky", build.bombMesh);
    // Marks a shot set as chosen, so Start keeps the set's initial power and radius. No skin
    // material is linked yet, so currentMaterial is still null after this call.
    canon->ConfigNormal();
    root->SetActive(false);
    return canon;
}

}  // namespace vantor
