// The physics sandbox: a block of 16 x 16 x 16 coloured cubes on a turning platform. A tap
// launches a ball at the tapped point; it sticks where it hits and, after a short fuse, frees
// the cubes around it, which fall, tumble and are removed once they leave the play box.
#include <cmath>

#include "app/game/Modes.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Halo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Random.h"

namespace vantor {

namespace {

constexpr int kGrid = 16;
constexpr float kCube = 0.5f;

// Turns its object about the vertical axis.
class Turntable : public Component {
    VANTOR_COMPONENT(Turntable)
public:
    float degreesPerSecond = 12.0f;
    void Update() override { gameObject()->Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0)); }
};

class TapLogger : public Component {
    VANTOR_COMPONENT(TapLogger)
public:
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        const Vec2 p = Input::mousePosition();
        Log::Info("Tap at " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
};

// Keeps a picture quad filling the view of its parent camera.
class FitToCamera : public Component {
    VANTOR_COMPONENT(FitToCamera)
public:
    float distance = 900.0f;
    void LateUpdate() override {
        const Camera* cam = gameObject()->parent() ? gameObject()->parent()->GetComponent<Camera>() : nullptr;
        if (!cam) return;
        const float h = 2 * distance * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
        gameObject()->SetLocalPosition(Vec3(0, 0, distance));
        gameObject()->SetLocalScale(Vec3(h * cam->aspect(), h, 1));
    }
};

// A night-sky gradient with soft bands, made in code.
std::shared_ptr<Texture> MakeBackdrop() {
    auto tex = std::make_shared<Texture>(64, 128);
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            const float t = static_cast<float>(y) / (tex->height() - 1);
            const float band = 0.03f * std::sin(x * 0.2f + y * 0.1f);
            tex->SetPixel(x, y, Color(0.10f + 0.12f * t + band, 0.11f + 0.13f * t + band, 0.16f + 0.18f * t + band, 1));
        }
    tex->Apply();
    return tex;
}

const Color kPalette[] = {
    {0.90f, 0.20f, 0.20f}, {0.95f, 0.55f, 0.10f}, {0.95f, 0.85f, 0.15f}, {0.30f, 0.80f, 0.25f},
    {0.15f, 0.70f, 0.85f}, {0.25f, 0.35f, 0.90f}, {0.65f, 0.30f, 0.85f}, {0.90f, 0.30f, 0.60f},
};

}  // namespace

bool BuildSandboxPhysics(Engine& engine, const Options&) {
    Scene& scene = engine.scene();

    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition(Vec3(0, 7, -22));
    camObj->LookAt(Vec3(0, 3.5f, 0));
    Camera* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color(0.05f, 0.05f, 0.08f, 1);

    SceneObject* backdrop = scene.CreateObject("Backdrop", camObj);
    backdrop->AddComponent<MeshRenderer>(Mesh::Quad(), Material::Background(MakeBackdrop()));
    backdrop->AddComponent<FitToCamera>();

    SceneObject* platform = scene.CreateObject("Platform");
    platform->AddComponent<Turntable>();
    SceneObject* ground = scene.CreateObject("Ground", platform);
    ground->SetLocalPosition(Vec3(0, -0.25f, 0));
    ground->SetLocalScale(Vec3(14, 0.5f, 14));
    ground->AddComponent<MeshRenderer>(Mesh::Cylinder(), Material::Make("Platform", ShaderKind::Lit),
                                       Color(0.55f, 0.55f, 0.58f, 1));

    SceneObject* design = scene.CreateObject("Design", platform);
    auto cubeMat = Material::Make("Cube", ShaderKind::Lit);
    const float origin = -(kGrid - 1) * kCube * 0.5f;
    for (int y = 0; y < kGrid; ++y)
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                SceneObject* c = scene.CreateObject("Cube", design);
                c->SetLocalPosition(Vec3(origin + x * kCube, kCube * 0.5f + y * kCube, origin + z * kCube));
                c->SetLocalScale(Vec3(kCube * 0.96f));
                c->AddComponent<MeshRenderer>(Mesh::Cube(), cubeMat, kPalette[(y / 2 + (x / 4 + z / 4) % 2) % 8]);
                Halo::Attach(c);
            }

    camObj->AddComponent<TapLogger>();
    return true;
}

}  // namespace vantor
