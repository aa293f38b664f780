// Workload W side by side: the level's physics load (a 16x16x16 block of kinematic cubes on the
// ground, 100 blasts every 12 frames, loose cubes piling up) run on bare Bullet and through the
// engine in the same program, with the same creation order, settings and conversion order.
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace vantor;

namespace {

// The block has kN cubes along each axis, 16 * 16 * 16 = 4096 in all. Blast picks its column with
// 4-bit masks, which match indices 0 to 15, so a different kN needs different masks there and
// different offsets in CubeCentre.
constexpr int kN = 16;
constexpr int kCubes = kN * kN * kN;
constexpr float kDt = 1.0f / 60.0f;

// Unpacks i = (ix * 16 + iy) * 16 + iz, the packing Blast uses. For example 273 gives (1, 1, 1)
// and the centre (-6.5, 1.5, -6.5). The lowest layer is centred at y = 0.5, so its cubes rest on y
// = 0.
Vec3 CubeCentre(int i) {
    const int ix = i / (kN * kN), iy = (i / kN) % kN, iz = i % kN;
    return Vec3(float(ix) - 7.5f, float(iy) + 0.5f, float(iz) - 7.5f);
}

bool OutOfBox(const Vec3& c) { return std::abs(c.x) >= 40 || std::abs(c.z) >= 40 || c.y <= -10 || c.y >= 40; }

// The blast schedule: which cubes a blast frees and with what impulse; depends only on which
// cubes are still attached.
struct Blaster {
    uint32_t s = 12345;
    int hits = 0, misses = 0, converted = 0;
    // Calls convert(index, impulse) for each freed cube, in index order.
    template <class F>
    void Blast(std::array<bool, kCubes>& attached, F&& convert) {
        // A linear congruential step: the unsigned product wraps modulo 2^32 and the mask keeps 31
        // bits. From the seed 12345 the first state is 1406932606, whose bit fields give ax = 12
        // and ay = 13. Both sides start from the same seed and so aim at the same columns.
        s = (1103515245u * s + 12345u) & 0x7FFFFFFFu;
        const int ax = int((s >> 16) & 15), ay = int((s >> 20) & 15);
        int front = -1;
        // Searches the chosen column from the +z face inwards, so later blasts there strike deeper
        // cubes once the outer ones are gone.
        for (int iz = kN - 1; iz >= 0; --iz)
            if (attached[size_t((ax * kN + ay) * kN + iz)]) {
                front = (ax * kN + ay) * kN + iz;
                break;
            }
        // An empty column is a miss that frees nothing. The generator has already advanced, so the
        // next blast still aims at a new draw.
        if (front < 0) {
            ++misses;
            return;
        }
        ++hits;
        // The blast point p is the middle of the struck cube's +z face, and q lies 4 units behind
        // it. Impulses point away from q, so the cubes fly out of the block towards +z.
        const Vec3 p = CubeCentre(front) + Vec3(0, 0, 0.5f);
        const Vec3 q = p - Vec3(0, 0, 4);
        for (int i = 0; i < kCubes; ++i) {
            if (!attached[size_t(i)]) continue;
            const Vec3 c = CubeCentre(i);
            const Vec3 d = c - p;
            // 12.25 is 3.5 squared, and a cube exactly 3.5 away is still freed. Straight behind p
            // that takes four cubes, at depths 0.5, 1.5, 2.5 and 3.5. Each freed centre is
            // therefore at least 0.5 in front of q, so normalize below never gets a zero vector.
            if (glm::dot(d, d) > 12.25f) continue;
            attached[size_t(i)] = false;
            ++converted;
            convert(i, 3.0f * glm::normalize(c - q));
        }
    }
};

// What one run of either side yields. Every cube is attached, loose or removed, so cubesLeft +
// removed is 4096 and looseLeft + removed is converted. Equal counts on both sides show that they
// simulated the same load.
struct Result {
    std::vector<double> frameMs;
    int cubesLeft = 0, converted = 0, hits = 0, misses = 0;
    int removed = 0, looseLeft = 0, looseAwake = 0;
    double setupMs = 0;
};

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Replaces Bullet's default rule, which multiplies the two frictions: two surfaces of 0.5 combine
// to 0.5 here instead of 0.25.
btScalar MinFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::min(a->getFriction(), b->getFriction());
}

// ---- bare Bullet ----

Result RunBare(int frames) {
    // The Bullet objects are locals, destroyed in reverse order: the world goes before the solver,
    // broadphase and dispatcher it points to, and the bodies go before their shapes and the world.
    Result r;
    const double t0 = Now();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.8f, 0));
    // This is a global in Bullet, not a setting of this world, so it stays in place after the
    // function returns.
    gCalculateCombinedFrictionCallback = &MinFriction;

    auto make = [&](btCollisionShape* shape, const btVector3& at, bool kinematic) {
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shape, btVector3(0, 0, 0));
        ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        ci.m_friction = 0.5f;
        ci.m_restitution = 0;
        ci.m_linearDamping = 0;
        ci.m_angularDamping = 0;
        ci.m_linearSleepingThreshold = 0.2f;
        ci.m_angularSleepingThreshold = 0.2f;
        auto b = std::make_unique<btRigidBody>(ci);
        if (kinematic) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Without this flag addRigidBody would give a dynamic body the world's gravity. It has to
        // be set before the body is added.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
        // The kinematic flag must already be set here, because Bullet chooses the collision filter
        // while adding. Static and kinematic bodies share a group that does not collide with
        // itself, so the attached block makes no contacts of its own.
        world.addRigidBody(b.get());
        if (kinematic) b->forceActivationState(ISLAND_SLEEPING);
        return b;
    };
    // Bullet takes half extents, so this is a 31 x 1 x 31 slab. Centred at y = -0.5, its top is at
    // y = 0, just under the lowest cubes.
    btBoxShape groundShape(btVector3(15.5f, 0.5f, 15.5f));
    btBoxShape cubeShape(btVector3(0.5f, 0.5f, 0.5f));
    auto ground = make(&groundShape, btVector3(0, -0.5f, 0), false);
    std::vector<std::unique_ptr<btRigidBody>> cubes(kCubes);
    for (int i = 0; i < kCubes; ++i) {
        const Vec3 c = CubeCentre(i);
        cubes[size_t(i)] = make(&cubeShape, btVector3(c.x, c.y, c.z), true);
    }
    std::array<bool, kCubes> attached;
    attached.fill(true);
    std::vector<bool> loose(kCubes, false);
    int looseCount = 0;
    // Taken before the two quiet steps, so it covers only building the world and its bodies.
    r.setupMs = Now() - t0;

    auto convert = [&](int i, const Vec3& impulse) {
        btRigidBody* b = cubes[size_t(i)].get();
        // The body leaves the world while it changes from kinematic to dynamic; adding it again
        // below makes Bullet choose the filter for a dynamic body.
        world.removeRigidBody(b);
        btVector3 inertia;
        // A unit cube of mass 1 gets 1/12 * (1 + 1) = 1/6 about each axis.
        cubeShape.calculateLocalInertia(1, inertia);
        b->setCollisionShape(&cubeShape);
        // A mass above zero also clears Bullet's static flag, which the zero mass at construction
        // had set.
        b->setMassProps(1, inertia);
        b->updateInertiaTensor();
        b->setFriction(0.5f);
        b->setRestitution(0);
        b->setDamping(0, 0);
        const btTransform at = b->getWorldTransform();
        b->setWorldTransform(at);
        // The interpolation state is brought in line with the body's pose and zero velocity, so
        // nothing remains from its kinematic time.
        b->setInterpolationWorldTransform(at);
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        b->clearForces();
        b->setCollisionFlags(b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE));
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
        world.addRigidBody(b);
        b->activate(true);
        // Gravity on, then the push.
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // setGravity turns the acceleration into a force through the body's mass, so it has to
        // come after setMassProps.
        b->setGravity(world.getGravity());
        b->activate(true);
        b->activate(true);
        // With mass 1 the impulse of length 3 changes the velocity by 3 units per second. Applying
        // it does not wake a body, hence the activation before it.
        b->applyCentralImpulse(btVector3(impulse.x, impulse.y, impulse.z));
        loose[size_t(i)] = true;
        ++looseCount;
    };

    // With zero substeps allowed, Bullet advances by exactly the given time in one step and keeps
    // no remainder.
    world.stepSimulation(kDt, 0);
    world.stepSimulation(kDt, 0);
    Blaster blaster;
    r.frameMs.reserve(size_t(frames));
    for (int f = 0; f < frames; ++f) {
        const double start = Now();
        // Blasts fall on frames 0, 12, 24 and so on, which makes 100 in 1200 frames. The freeing
        // is part of the timed frame.
        if (f % 12 == 0) blaster.Blast(attached, convert);
        world.stepSimulation(kDt, 0);
        for (int i = 0; i < kCubes; ++i) {
            if (!loose[size_t(i)]) continue;
            btRigidBody* b = cubes[size_t(i)].get();
            const btVector3& o = b->getWorldTransform().getOrigin();
            if (!OutOfBox(Vec3(o.x(), o.y(), o.z()))) continue;
            // The world holds a plain pointer, so the body must be taken out before reset frees
            // it.
            world.removeRigidBody(b);
            cubes[size_t(i)].reset();
            loose[size_t(i)] = false;
            --looseCount;
        }
        r.frameMs.push_back(Now() - start);
    }
    int attachedLeft = 0;
    for (bool a : attached) attachedLeft += a;
    r.cubesLeft = attachedLeft + looseCount;
    r.looseLeft = looseCount;
    r.removed = blaster.converted - looseCount;
    // loose is tested first because a removed cube's pointer is null.
    for (int i = 0; i < kCubes; ++i)
        if (loose[size_t(i)] && cubes[size_t(i)]->isActive()) ++r.looseAwake;
    r.converted = blaster.converted;
    r.hits = blaster.hits;
    r.misses = blaster.misses;
    // The bodies are destroyed before the world, which must not be left with pointers to them.
    for (auto& b : cubes)
        if (b) world.removeRigidBody(b.get());
    world.removeRigidBody(ground.get());
    return r;
}

// ---- through the engine ----

// A cube's own per-frame check, as the level's cubes do: leaving the play box removes it.
class PlayBox : public Component {
    VANTOR_COMPONENT(PlayBox)
public:
    // These point at locals of RunEngine that all cubes share; index picks this cube's entry.
    std::vector<char>* loose = nullptr;
    size_t index = 0;
    int* removed = nullptr;
    void Update() override {
        if ((*loose)[index] && OutOfBox(gameObject()->position())) {
            (*loose)[index] = 0;
            ++*removed;
            scene()->Destroy(gameObject());
        }
    }
};

Result RunEngine(int frames) {
    Result r;
    const double t0 = Now();
    Engine engine;
    // The fixed step equals the frame time passed to Step, so each frame should run one physics
    // step; the loop below counts the frames that did not.
    engine.clock().fixedDeltaTime = kDt;
    PhysicsWorld* physics = engine.AddSystem(std::make_unique<PhysicsWorld>());
    physics->SetGravity(Vec3(0, -9.8f, 0));
    Scene& scene = engine.scene();
    SceneObject* root = scene.CreateObject("Design");
    SceneObject* ground = scene.CreateObject("Ground", root);
    ground->SetLocalPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(31, 1, 31);
    std::vector<RigidBody*> bodies(kCubes);
    std::vector<char> loose(kCubes, 0);
    int removed = 0;
    for (int i = 0; i < kCubes; ++i) {
        SceneObject* o = scene.CreateObject("Cube", root);
        o->SetLocalPosition(CubeCentre(i));
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetMass(1);
        rb->drag = 0;
        rb->angularDrag = 0;
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        o->AddComponent<BoxCollider>();
        auto* box = o->AddComponent<PlayBox>();
        box->removed = &removed;
        box->loose = &loose;
        box->index = size_t(i);
        bodies[size_t(i)] = rb;
    }
    std::array<bool, kCubes> attached;
    attached.fill(true);
    int convertedCount = 0;
    // Follows the stages of the bare side: dynamic, gravity on, then the push. Setting loose makes
    // the cube's PlayBox start checking its position.
    auto convert = [&](int i, const Vec3& impulse) {
        RigidBody* rb = bodies[size_t(i)];
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        rb->AddForce(impulse, ForceMode::Impulse);
        loose[size_t(i)] = 1;
        ++convertedCount;
    };
    engine.Step(kDt);  // builds the bodies; the first of the two quiet steps
    // Unlike the bare side's figure, this includes the first quiet step.
    r.setupMs = Now() - t0;
    engine.Step(kDt);
    Blaster blaster;
    r.frameMs.reserve(size_t(frames));
    int extraSteps = 0;
    for (int f = 0; f < frames; ++f) {
        const double start = Now();
        if (f % 12 == 0) blaster.Blast(attached, convert);
        engine.Step(kDt);
        r.frameMs.push_back(Now() - start);
        if (engine.fixedStepsLastFrame() != 1) ++extraSteps;
    }
    // Goes to stderr, apart from the figures on stdout. A frame with no physics step counts as
    // well as one with several.
    if (extraSteps) std::fprintf(stderr, "workload_w: %d frames without exactly one physics step\n", extraSteps);
    int attachedLeft = 0;
    for (bool a : attached) attachedLeft += a;
    r.cubesLeft = attachedLeft + (convertedCount - removed);
    r.looseLeft = convertedCount - removed;
    r.removed = removed;
    for (int i = 0; i < kCubes; ++i)
        if (loose[size_t(i)] && !bodies[size_t(i)]->IsSleeping()) ++r.looseAwake;
    r.converted = blaster.converted;
    r.hits = blaster.hits;
    r.misses = blaster.misses;
    return r;
}

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

// Nearest-rank percentile: 1200 samples give rank 1140, so v[1139], and 10 samples give the
// largest. The vector is taken by value because sorting would disturb the caller's frame order.
double P95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t k = size_t(std::ceil(0.95 * double(v.size()))) - 1;
    return v[k];
}

void Report(const std::string& who, const Result& r) {
    bench::Figure("workload_w_" + who + "_ms_per_frame", Mean(r.frameMs));
    bench::Figure("workload_w_" + who + "_p95_ms", P95(r.frameMs));
    bench::Figure("workload_w_" + who + "_setup_ms", r.setupMs);
    bench::Figure("workload_w_cubes_left_" + who, r.cubesLeft);
    bench::Figure("workload_w_converted_" + who, r.converted);
    bench::Figure("workload_w_blasts_hit_" + who, r.hits);
    bench::Figure("workload_w_blasts_missed_" + who, r.misses);
    bench::Figure("workload_w_removed_" + who, r.removed);
    bench::Figure("workload_w_loose_left_" + who, r.looseLeft);
    bench::Figure("workload_w_loose_awake_" + who, r.looseAwake);
}

// Unset, non-numeric, zero and negative values all give the fallback, since atoi returns 0 for
// text without a leading number.
int EnvInt(const char* name, int fallback) {
    const char* s = std::getenv(name);
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : fallback;
}

// The median run (by mean frame time) of several.
const Result& Median(std::vector<Result>& runs) {
    // Sorts the caller's vector, which must not be empty, and the result refers into it. An even
    // count gives the upper middle: of 4 runs, the third fastest.
    std::sort(runs.begin(), runs.end(), [](const Result& a, const Result& b) { return Mean(a.frameMs) < Mean(b.frameMs); });
    return runs[runs.size() / 2];
}

// VANTOR_W_FRAMES frames (1200), VANTOR_W_RUNS interleaved runs of each side (1; medians are
// reported), VANTOR_W_ONLY=bullet|engine to run one side alone (for instruction counts).
void Study() {
    const int frames = EnvInt("VANTOR_W_FRAMES", 1200);
    const int runs = EnvInt("VANTOR_W_RUNS", 1);
    const char* onlyEnv = std::getenv("VANTOR_W_ONLY");
    const std::string only = onlyEnv ? onlyEnv : "";
    std::vector<Result> bare, eng;
    for (int i = 0; i < runs; ++i) {
        // Any other value of VANTOR_W_ONLY, or none, runs both sides.
        if (only != "engine") bare.push_back(RunBare(frames));
        if (only != "bullet") eng.push_back(RunEngine(frames));
    }
    bench::Figure("workload_w_frames", frames);
    bench::Figure("workload_w_runs", runs);
    if (!bare.empty()) Report("bullet", Median(bare));
    if (!eng.empty()) Report("engine", Median(eng));
    // Above 1 the engine is slower: 3 ms against 2 ms gives 1.5. The floor of 1e-9 avoids dividing
    // by zero.
    if (!bare.empty() && !eng.empty())
        bench::Figure("workload_w_ratio", Mean(Median(eng).frameMs) / std::max(1e-9, Mean(Median(bare).frameMs)));
    rusage ru{};
    // This is the peak of the whole process so far, so it covers both sides and whatever ran
    // before this study.
    getrusage(RUSAGE_SELF, &ru);
    bench::Figure("workload_w_peak_rss_kb", double(ru.ru_maxrss));
}

bench::StudyRegistrar registrar("workload_w", Study);

}  // namespace
