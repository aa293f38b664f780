// The level's 3D stage: the camera looking at the turntable across a dusk backdrop, the design
// root carrying the level controller, the platform it stands on, the cube template, the holders
// of knocked and returning cubes, the level clock and the cannon below the view.
//
// Placement: the design is fitted to about 31 units and stands around the origin; the camera
// sits 60 units in front of it, which is the depth at which the cannon reads a tap, so a tap
// aims exactly at the point under the finger on the design's middle plane. The cannon hangs
// under a rig so that its rest position (0, -15.8, -95) puts it low in the view, 20 units ahead
// of the camera, where the player sees it turn and fire.
#include <cmath>

#include "app/game/LevelScene.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeFace.h"
#include "engine/render/FillView.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "level/CannonAssembly.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "progression/LevelCS.h"

namespace vantor {

namespace {

// Where the camera looks from and at; the design's middle stands about 16 units up.
constexpr float kViewHeight = 16.0f;
constexpr float kCameraDepth = -60.0f;
// The cannon's rig: its rest position (0, -15.8, -95) lands at (0, kViewHeight - 8, -42).
const Vec3 kCannonRig(0, kViewHeight + 7.8f, 53);
// Gravity scaled to a world where one cube is some three units across: a knocked cube drops out
// of the play box in about a second and a half.
const Vec3 kGravity(0, -30, 0);
// The platform's turn, in degrees per second: a full turn in 18 s shows every side of a design
// within one level.
constexpr float kTurnSpeed = 20.0f;

// A dusk gradient: deep blue at the top to a warm violet at the horizon.
std::shared_ptr<Texture> MakeBackdrop() {
    auto tex = std::make_shared<Texture>(8, 128);
    for (int y = 0; y < tex->height(); ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(tex->height() - 1);  // 0 bottom
        const Color low(0.34f, 0.24f, 0.42f, 1), high(0.07f, 0.10f, 0.22f, 1);
        const Color c(low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t, low.b + (high.b - low.b) * t, 1);
        for (int x = 0; x < tex->width(); ++x) tex->SetPixel(x, y, c);
    }
    tex->Apply();
    return tex;
}

void BuildCamera(Scene& scene, LevelScene& level) {
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition(Vec3(0, kViewHeight, kCameraDepth));
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    cam->backgroundColor = Color(0.07f, 0.10f, 0.22f, 1);
    SceneObject* backdrop = scene.CreateObject("Backdrop", camObj);
    level.backdrop = backdrop->AddComponent<MeshRenderer>(Mesh::Quad(), Material::Background(MakeBackdrop()));
    backdrop->AddComponent<FillView>();
    level.camera = cam;
}

// The cube every design is built from: a lit box that stands still (kinematic) until a blast
// frees it; the glow that marks loosened cubes is made when first shown.
SceneObject* BuildCubeTemplate(Scene& scene, SceneObject* holder) {
    SceneObject* cube = scene.CreateObject("Cubo", holder);
    auto material = Material::Make("Cubo", ShaderKind::Lit);
    material->mainTexture = MakeCubeFaceTexture();
    cube->AddComponent<MeshRenderer>(Mesh::Cube(), material);
    auto* body = cube->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    cube->AddComponent<BoxCollider>()->size = Vec3(0.98f);
    cube->AddComponent<CuboExtra>();
    return cube;
}

// The cannon from the level's cannon assembly, hung under the rig, with its model: a barrel on
// a round base under the movable body, pointing along +z, the way the cannon looks. Bombs are
// bright yellow spheres, which read against the cubes and the dusk sky alike.
void BuildCannonRig(Scene& scene, SceneObject* templates, LevelScene& level) {
    SceneObject* rig = scene.CreateObject("CannonRig");
    rig->SetPosition(kCannonRig);
    CannonBuild build;
    build.parent = rig;
    build.templates = templates;
    build.bombMesh = Mesh::Sphere();
    CanonController* canon = BuildCannon(scene, build);
    // The bombs' colour is their material's, so that a bomb skin (a material) shows as it is.
    auto bombMaterial = Material::Make("Bomba", ShaderKind::Lit, Color(1.0f, 0.84f, 0.18f, 1));
    for (SceneObject* bomb : {canon->bombaTemplate.Get(), canon->stickyTemplate.Get()}) {
        auto* renderer = bomb->GetComponent<MeshRenderer>();
        renderer->color = Color::white();
        renderer->material = bombMaterial;
    }
    canon->skinMaterial = bombMaterial;
    canon->ConfigNormal();
    canon->SetActivateShoot(true);

    auto metal = Material::Make("CanonMetal", ShaderKind::Lit);
    // Where a cannon skin's model goes (the skin store swaps it for the chosen one).
    SceneObject* model = scene.CreateObject("CanonModel", canon->Canon.Get());
    model->SetLocalPosition(canon->canonPosition->localPosition());
    model->SetTag("Canon");
    SceneObject* base = scene.CreateObject("Base", model);
    base->SetLocalScale(Vec3(3.4f, 2.4f, 3.4f));
    base->AddComponent<MeshRenderer>(Mesh::Sphere(), metal, Color(0.30f, 0.32f, 0.38f, 1));
    SceneObject* barrel = scene.CreateObject("Barrel", model);
    barrel->SetLocalPosition(Vec3(0, 0, 1.6f));
    barrel->SetLocalRotation(math::Euler(90, 0, 0));
    barrel->SetLocalScale(Vec3(2.6f, 4.4f, 2.6f));
    barrel->AddComponent<MeshRenderer>(Mesh::Cylinder(), metal, Color(0.18f, 0.19f, 0.23f, 1));
    SceneObject* muzzle = scene.CreateObject("Muzzle", model);
    muzzle->SetLocalPosition(Vec3(0, 0, 3.7f));
    muzzle->SetLocalRotation(math::Euler(90, 0, 0));
    muzzle->SetLocalScale(Vec3(3.1f, 0.6f, 3.1f));
    muzzle->AddComponent<MeshRenderer>(Mesh::Cylinder(), metal, Color(0.95f, 0.62f, 0.15f, 1));
    level.canon = canon;
}

}  // namespace

void BuildLevelStage(Engine& engine, LevelScene& level) {
    Scene& scene = engine.scene();
    if (auto* physics = engine.GetSystem<PhysicsWorld>()) physics->SetGravity(kGravity);
    if (auto* render = engine.GetSystem<RenderSystem>()) {
        render->lightDirection = glm::normalize(Vec3(0.35f, -0.75f, 0.55f));
        render->ambientColor = Color(0.50f, 0.48f, 0.55f, 1);
    }
    BuildCamera(scene, level);

    level.progression = scene.CreateObject("Progression")->AddComponent<LevelCS>();

    SceneObject* templates = scene.CreateObject("Templates");
    templates->SetActive(false);
    SceneObject* cubeTemplate = BuildCubeTemplate(scene, templates);

    level.timer = scene.CreateObject("LevelClock")->AddComponent<GameTimer>();
    BuildCannonRig(scene, templates, level);

    // The design root carries the controller; the platform hangs under it once a design is built.
    SceneObject* root = scene.CreateObject("Design");
    SceneObject* ground = scene.CreateObject("Ground", root);
    SceneObject* platform = scene.CreateObject("Platform", ground);
    // The ground's scale is set by each build (31 x 1 x 31); the disc sits just under the cubes.
    platform->SetLocalPosition(Vec3(0, -0.45f, 0));
    platform->SetLocalScale(Vec3(1.05f, 0.35f, 1.05f));
    platform->AddComponent<MeshRenderer>(Mesh::Cylinder(), Material::Make("Platform", ShaderKind::Lit),
                                         Color(0.62f, 0.60f, 0.66f, 1));

    auto* sc = root->AddComponent<SceneController>();
    sc->ground = ground;
    sc->temporalPivote = scene.CreateObject("KnockedCubes");
    sc->respwandPivote = scene.CreateObject("ReturningCubes");
    sc->cubeTemplate = cubeTemplate;
    sc->CubeMass = 1;
    sc->HeightCubes = 0;
    sc->SetVelRotacion(kTurnSpeed);
    sc->ExplosionRadio = 6;
    sc->ExplosionPoder = 2000;
    sc->Timer = level.timer;
    sc->canonController = level.canon;
    sc->progression = level.progression;
    level.controller = sc;
}

}  // namespace vantor
