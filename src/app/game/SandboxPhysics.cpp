// The physics sandbox: a block of 16 x 16 x 16 coloured cubes on a turning platform. A tap
// launches a ball at the tapped point; it sticks where it hits and, after a short fuse, frees
// the cubes around it, which fall, tumble and are removed once they leave the play box.
#include <algorithm>
#include <cmath>

#include "app/game/Modes.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/FillView.h"
#include "engine/render/Halo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Random.h"

namespace vantor {

namespace {

constexpr int kGrid = 16;
constexpr float kCube = 0.5f;
constexpr float kFuseSeconds = 1.0f;
constexpr float kBlastRadius = 1.6f;
constexpr float kBlastForce = 40.0f;
constexpr float kBallSpeed = 28.0f;

// Loose cubes that leave this box are removed.
bool InPlayBox(const Vec3& p) { return p.y > -8 && std::fabs(p.x) < 30 && std::fabs(p.z) < 30 && p.y < 40; }

int gCubesRemoved = 0;

class LooseCube : public Component {
    VANTOR_COMPONENT(LooseCube)
public:
    void Update() override {
        if (removed_ || InPlayBox(gameObject()->position())) return;
        removed_ = true;
        ++gCubesRemoved;
        scene()->Destroy(gameObject());
    }

private:
    bool removed_ = false;
};

// A ball that sticks to the first thing it touches and blasts after its fuse.
class StickyBall : public Component {
    VANTOR_COMPONENT(StickyBall)
public:
    SceneObject* looseHolder = nullptr;
    Vec3 core{0};  // the middle of the block, in world space

    void OnCollisionEnter(const Collision& c) override {
        if (stuck_) return;
        stuck_ = true;
        auto* joint = gameObject()->AddComponent<FixedJoint>();
        joint->connectedBody = c.otherBody;
        StartRoutine(Fuse());
    }
    void Update() override {
        if (!InPlayBox(gameObject()->position())) scene()->Destroy(gameObject());
    }

private:
    Routine Fuse() {
        co_await WaitSeconds(kFuseSeconds);
        Blast();
    }
    void Blast() {
        PhysicsWorld* world = PhysicsWorld::Current();
        if (!world) return;
        const Vec3 center = gameObject()->position();
        const Vec3 inward = core - center;
        const float depth = glm::length(inward);
        const Vec3 push = depth > 1e-3f ? center + inward * (std::min(depth, kBlastRadius) / depth) : center;
        int freed = 0;
        for (Collider* col : world->OverlapSphere(center, kBlastRadius)) {
            SceneObject* o = col->gameObject();
            RigidBody* body = col->attachedRigidbody();
            if (!body || !o->CompareTag("Cube") || !body->isKinematic()) continue;
            o->SetParent(looseHolder, true);
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            // The push comes from a point inside the block, behind the ball, so that freed cubes
            // are thrown out of the crater rather than into the cubes still standing.
            body->AddExplosionForce(kBlastForce, push, kBlastRadius * 2.5f, ForceMode::Impulse);
            Halo::Show(o);
            o->AddComponent<LooseCube>();
            ++freed;
        }
        Log::Info("Blast freed " + std::to_string(freed) + " cubes");
        scene()->Destroy(gameObject());
    }
    bool stuck_ = false;
};

// Turns taps into balls thrown from the camera toward the tapped point.
class BallLauncher : public Component {
    VANTOR_COMPONENT(BallLauncher)
public:
    SceneObject* looseHolder = nullptr;
    Vec3 core{0};
    std::shared_ptr<Material> ballMaterial;

    void Start() override { gCubesRemoved = 0; }
    void OnDestroy() override { Log::Info("Cubes removed from the play box: " + std::to_string(gCubesRemoved)); }

    void Update() override {
        bool touched = false;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.phase != TouchPhase::Began) continue;
            touched = true;
            Launch(t.position);
        }
        if (!touched && Input::GetMouseButtonDown(0)) Launch(Input::mousePosition());
    }

    void Launch(const Vec2& screen) {
        const Camera* cam = GetComponent<Camera>();
        PhysicsWorld* world = PhysicsWorld::Current();
        if (!cam || !world) return;
        Vec3 origin, dir;
        cam->ScreenPointToRay(screen, origin, dir);
        RaycastHit hit;
        const Vec3 target = world->Raycast(origin, dir, hit, 200.0f) ? hit.point : origin + dir * 24.0f;
        const Vec3 start = origin + gameObject()->rotation() * Vec3(0, -1.5f, 1.0f);
        const float t = glm::length(target - start) / kBallSpeed;
        // Aimed so that gravity bends the flight onto the target.
        const Vec3 velocity = (target - start) / t - 0.5f * world->gravity() * t;

        SceneObject* ball = scene()->CreateObject("Ball");
        ball->SetPosition(start);
        ball->SetLocalScale(Vec3(0.6f));
        ball->AddComponent<MeshRenderer>(Mesh::Sphere(), ballMaterial, Color(0.15f, 0.15f, 0.18f, 1));
        ball->AddComponent<SphereCollider>();
        auto* body = ball->AddComponent<RigidBody>();
        body->SetMass(2.0f);
        body->continuousCollision = true;
        body->SetVelocity(velocity);
        auto* sticky = ball->AddComponent<StickyBall>();
        sticky->looseHolder = looseHolder;
        sticky->core = core;
        Log::Info("Ball launched at " + std::to_string(static_cast<int>(screen.x)) + "," +
                  std::to_string(static_cast<int>(screen.y)));
    }
};

// Turns its object about the vertical axis.
class Turntable : public Component {
    VANTOR_COMPONENT(Turntable)
public:
    float degreesPerSecond = 6.0f;
    void Update() override { gameObject()->Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0)); }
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
    if (!engine.GetSystem<PhysicsWorld>()) engine.AddSystem(std::make_unique<PhysicsWorld>());

    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetPosition(Vec3(0, 11, -21));
    camObj->LookAt(Vec3(0, 3.0f, 0));
    Camera* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color(0.05f, 0.05f, 0.08f, 1);

    SceneObject* backdrop = scene.CreateObject("Backdrop", camObj);
    backdrop->AddComponent<MeshRenderer>(Mesh::Quad(), Material::Background(MakeBackdrop()));
    backdrop->AddComponent<FillView>();

    SceneObject* platform = scene.CreateObject("Platform");
    platform->AddComponent<Turntable>();
    SceneObject* ground = scene.CreateObject("Ground", platform);
    ground->SetLocalPosition(Vec3(0, -0.25f, 0));
    ground->SetLocalScale(Vec3(14, 0.5f, 14));
    ground->AddComponent<MeshRenderer>(Mesh::Cylinder(), Material::Make("Platform", ShaderKind::Lit),
                                       Color(0.55f, 0.55f, 0.58f, 1));
    // A box as wide as the disc: loose cubes come to rest on it and then roll off its rim.
    ground->AddComponent<BoxCollider>()->size = Vec3(0.7f, 1, 0.7f);
    ground->AddComponent<RigidBody>()->SetIsKinematic(true);

    SceneObject* design = scene.CreateObject("Design", platform);
    auto cubeMat = Material::Make("Cube", ShaderKind::Lit);
    const float origin = -(kGrid - 1) * kCube * 0.5f;
    for (int y = 0; y < kGrid; ++y)
        for (int z = 0; z < kGrid; ++z)
            for (int x = 0; x < kGrid; ++x) {
                SceneObject* c = scene.CreateObject("Cube", design);
                c->SetLocalPosition(Vec3(origin + x * kCube, kCube * 0.5f + y * kCube, origin + z * kCube));
                c->SetLocalScale(Vec3(kCube * 0.92f));
                c->SetTag("Cube");
                c->AddComponent<MeshRenderer>(Mesh::Cube(), cubeMat, kPalette[(y / 2 + (x / 4 + z / 4) % 2) % 8]);
                c->AddComponent<BoxCollider>();
                auto* body = c->AddComponent<RigidBody>();
                body->SetIsKinematic(true);
                body->SetUseGravity(false);
            }

    SceneObject* loose = scene.CreateObject("Loose");
    auto* launcher = camObj->AddComponent<BallLauncher>();
    launcher->looseHolder = loose;
    launcher->core = Vec3(0, kGrid * kCube * 0.5f, 0);
    launcher->ballMaterial = Material::Make("Ball", ShaderKind::Lit);
    return true;
}

}  // namespace vantor
