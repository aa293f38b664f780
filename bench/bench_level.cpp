// The level's frame during a blast sequence on a 4096-cube design, beside the same block blasted
// on bare Bullet (the workload of bench/WORKLOAD.md), in one run.
//
// The level side is the game's own path: a SceneController counting the cubes and filling the
// bar each frame, the cannon firing a real bomb every 12 frames at the front face of the column
// the workload's schedule picks, the bomb flying, sticking, blasting after its fuse (overlap
// sphere, re-parenting, Expulsion) and settling, and every cube checking the play box. Its
// blasts catch the cubes whose boxes reach into the sphere and give them the game's own small
// push, where the workload frees cubes by their centres and throws them with a fixed impulse,
// so the freed set is close to, not equal to, the workload's; the counts print beside the times.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/Figures.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "level/BombaCS.h"
#include "level/CannonAssembly.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"

using namespace vantor;

namespace {

constexpr int kN = 16;
constexpr int kCubes = kN * kN * kN;
constexpr float kDt = 1.0f / 60.0f;

int Frames() {
    const char* s = std::getenv("VANTOR_W_FRAMES");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : 1200;
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int Index(int ix, int iy, int iz) { return (ix * kN + iy) * kN + iz; }
Vec3 Centre(int i) {
    return Vec3(float(i / (kN * kN)) - 7.5f, float((i / kN) % kN) + 0.5f, float(i % kN) - 7.5f);
}
bool OutOfBox(const Vec3& c) { return std::abs(c.x) >= 40 || std::abs(c.z) >= 40 || c.y <= -10 || c.y >= 40; }

// The workload's aim: the next column from its generator, and the frontmost standing cube there.
struct Aim {
    uint32_t s = 12345;
    template <class Standing>
    int Next(Standing&& standing) {
        s = (1103515245u * s + 12345u) & 0x7FFFFFFFu;
        const int ax = int((s >> 16) & 15), ay = int((s >> 20) & 15);
        for (int iz = kN - 1; iz >= 0; --iz)
            if (standing(Index(ax, ay, iz))) return Index(ax, ay, iz);
        return -1;
    }
};

struct Run {
    double meanMs = 0;
    int blasts = 0, converted = 0, left = 0;
    double meanCubes = 0;  // cubes in the world, averaged over the frames (outside the timing)
};

// ---- bare Bullet ----

btScalar MinFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::min(a->getFriction(), b->getFriction());
}

Run RunBare(int frames) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.8f, 0));
    gCalculateCombinedFrictionCallback = &MinFriction;
    btBoxShape groundShape(btVector3(15.5f, 0.5f, 15.5f));
    btBoxShape cubeShape(btVector3(0.5f, 0.5f, 0.5f));
    auto make = [&](btCollisionShape* shape, const Vec3& at, bool kinematic) {
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shape);
        ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        ci.m_friction = 0.5f;
        ci.m_linearSleepingThreshold = 0.2f;
        ci.m_angularSleepingThreshold = 0.2f;
        auto b = std::make_unique<btRigidBody>(ci);
        if (kinematic) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        world.addRigidBody(b.get());
        if (kinematic) b->forceActivationState(ISLAND_SLEEPING);
        return b;
    };
    auto ground = make(&groundShape, Vec3(0, -0.5f, 0), false);
    std::vector<std::unique_ptr<btRigidBody>> cubes(kCubes);
    for (int i = 0; i < kCubes; ++i) cubes[size_t(i)] = make(&cubeShape, Centre(i), true);
    std::vector<char> attached(kCubes, 1), loose(kCubes, 0);
    btVector3 inertia;
    cubeShape.calculateLocalInertia(1, inertia);

    Run r;
    Aim aim;
    world.stepSimulation(kDt, 0);
    world.stepSimulation(kDt, 0);
    double total = 0;
    for (int f = 0; f < frames; ++f) {
        const double t0 = NowMs();
        if (f % 12 == 0) {
            const int front = aim.Next([&](int i) { return attached[size_t(i)] != 0; });
            if (front >= 0) {
                ++r.blasts;
                const Vec3 p = Centre(front) + Vec3(0, 0, 0.5f), q = p - Vec3(0, 0, 4);
                for (int i = 0; i < kCubes; ++i) {
                    const Vec3 c = Centre(i);
                    if (!attached[size_t(i)] || glm::dot(c - p, c - p) > 12.25f) continue;
                    attached[size_t(i)] = 0;
                    loose[size_t(i)] = 1;
                    ++r.converted;
                    btRigidBody* b = cubes[size_t(i)].get();
                    world.removeRigidBody(b);
                    b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
                    b->setMassProps(1, inertia);
                    b->updateInertiaTensor();
                    world.addRigidBody(b);
                    b->activate(true);
                    const Vec3 push = 3.0f * glm::normalize(c - q);
                    b->applyCentralImpulse(btVector3(push.x, push.y, push.z));
                }
            }
        }
        world.stepSimulation(kDt, 0);
        for (int i = 0; i < kCubes; ++i) {
            if (!loose[size_t(i)]) continue;
            const btVector3& o = cubes[size_t(i)]->getWorldTransform().getOrigin();
            if (!OutOfBox(Vec3(o.x(), o.y(), o.z()))) continue;
            world.removeRigidBody(cubes[size_t(i)].get());
            cubes[size_t(i)].reset();
            loose[size_t(i)] = 0;
        }
        total += NowMs() - t0;
        for (const auto& b : cubes) r.meanCubes += b != nullptr;
    }
    r.meanCubes /= frames;
    for (int i = 0; i < kCubes; ++i) r.left += cubes[size_t(i)] != nullptr;
    for (auto& b : cubes)
        if (b) world.removeRigidBody(b.get());
    world.removeRigidBody(ground.get());
    r.meanMs = total / frames;
    return r;
}

// ---- the level ----

// The play-box check for cube versions that do not make it themselves.
class PlayBoxCheck : public Component {
    VANTOR_COMPONENT(PlayBoxCheck)
public:
    void Update() override {
        if (OutOfBox(gameObject()->position())) scene()->Destroy(gameObject());
    }
};

Run RunLevel(int frames) {
    Engine engine;
    engine.clock().fixedDeltaTime = kDt;
    engine.AddSystem(std::make_unique<PhysicsWorld>())->SetGravity(Vec3(0, -9.8f, 0));
    Scene& scene = engine.scene();

    SceneObject* root = scene.CreateObject("Design");
    auto* sc = root->AddComponent<SceneController>();
    SceneObject* ground = scene.CreateObject("Ground", root);
    ground->SetLocalPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(31, 1, 31);
    sc->ground = ground;
    sc->temporalPivote = scene.CreateObject("Temporal");
    sc->respwandPivote = scene.CreateObject("Respawn");

    // The cannon faces the block's front (z = +8) from 22 units away.
    CannonBuild build;
    build.position = Vec3(0, 8, 30);
    CanonController* canon = BuildCannon(scene, build);
    canon->gameObject()->SetRotation(math::Euler(0, 180, 0));
    sc->canonController = canon;

    constexpr bool kCubeChecksItself = (HooksOf<CuboExtra>() & Component::kUpdate) != 0;
    std::vector<Ref<SceneObject>> cubes(kCubes);
    for (int i = 0; i < kCubes; ++i) {
        SceneObject* o = scene.CreateObject("Cube", root);
        o->SetLocalPosition(Centre(i));
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetMass(1);
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        o->AddComponent<BoxCollider>();
        o->AddComponent<MeshRenderer>();
        o->AddComponent<CuboExtra>()->Inicializado(sc);
        if constexpr (!kCubeChecksItself) o->AddComponent<PlayBoxCheck>();
        cubes[size_t(i)] = o;
    }
    sc->SetCantidadMaxima(kCubes);
    sc->SetIsSpecial(true);  // no loss on a loose contact: the run goes on to the end
    sc->SetGameStart(true);
    // A bomb the size of a cube, so that it lands on the face like the workload's blast point,
    // with the workload's radius and the game's own power: the freed cubes mostly drop and pile
    // up, as in the workload.
    canon->tamanoBala = 1;
    canon->radioBala = 3.5f;
    canon->speedBala = 25;

    auto standing = [&](int i) {
        SceneObject* o = cubes[size_t(i)].Get();
        return o && o->parent() == root;
    };
    engine.Step(kDt);
    engine.Step(kDt);
    Run r;
    Aim aim;
    double total = 0;
    for (int f = 0; f < frames; ++f) {
        const double t0 = NowMs();
        if (f % 12 == 0) {
            const int front = aim.Next(standing);
            if (front >= 0) {
                ++r.blasts;
                canon->Target->SetPosition(Centre(front) + Vec3(0, 0, 0.5f));
                canon->Shoot();
            }
        }
        engine.Step(kDt);
        total += NowMs() - t0;
        r.meanCubes += sc->CubosRestantes();
    }
    r.meanCubes /= frames;
    r.converted = kCubes - (root->childCount() - 1) - sc->respwandPivote->childCount();
    r.left = sc->CubosRestantes();
    r.meanMs = total / frames;
    return r;
}

void Study() {
    Log::SetQuiet(true);
    const int frames = Frames();
    const Run bare = RunBare(frames);
    const Run level = RunLevel(frames);
    bench::Figure("level_frame_ms_4096", level.meanMs);
    bench::Figure("level_frame_bullet_ms_4096", bare.meanMs);
    bench::Figure("level_frame_ratio_vs_bullet", level.meanMs / std::max(1e-9, bare.meanMs));
    bench::Figure("level_frame_frames", frames);
    bench::Figure("level_frame_blasts_level", level.blasts);
    bench::Figure("level_frame_blasts_bullet", bare.blasts);
    bench::Figure("level_frame_freed_level", level.converted);
    bench::Figure("level_frame_freed_bullet", bare.converted);
    bench::Figure("level_frame_cubes_left_level", level.left);
    bench::Figure("level_frame_cubes_left_bullet", bare.left);
    bench::Figure("level_frame_mean_cubes_level", level.meanCubes);
    bench::Figure("level_frame_mean_cubes_bullet", bare.meanCubes);
}

bench::StudyRegistrar registrar("level_frame", Study);

}  // namespace
