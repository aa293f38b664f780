// Standing designs: solid blocks built by the level's own builder from the game's cube template
// (renderer, kinematic body, box, CuboExtra with its halo), turning on the platform with nothing
// fired and drawn by the render system's null backend (and, for comparison, with every cube in a
// body of its own); the memory a standing cube holds; and an automated aim firing at a
// 32768-cube block for 3600 frames or until the level ends. One core is assumed: run the bench
// under `taskset -c N`.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "level/CannonAssembly.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"

using namespace vantor;

namespace {

constexpr float kDt = 1.0f / 60.0f;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the general allocator hands out, less what the object pool holds for later objects.
size_t HeapInUse() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd - objectpool::IdleBytes();
}

// A solid block of nx * ny * nz cubes in one design node; cube (x, y, z) is the
// ((x * ny + y) * nz + z)-th made.
std::string Block(int nx, int ny, int nz) {
    std::string t = "main;" + std::to_string(nx) + "," + std::to_string(ny) + "," + std::to_string(nz) + ";0;0,0,0";
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z) {
                t += "|cube;0,0,0;";
                t += std::to_string(40 + x * 200 / nx) + "," + std::to_string(60 + y * 180 / ny) + "," +
                     std::to_string(90 + z * 160 / nz);
                t += ",255;" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
            }
    return t;
}

// The level as the game assembles it, without its screens: the design root with its controller,
// the ground, the cannon in front of the design, a camera, the physics world and the renderer.
struct Stage {
    Engine engine;
    Scene& scene = engine.scene();
    SceneController* sc = nullptr;
    CanonController* canon = nullptr;
    SceneObject* root = nullptr;
    std::vector<SceneObject*> cubes;  // in the order made

    Stage() {
        engine.AddSystem(std::make_unique<PhysicsWorld>())->SetGravity(Vec3(0, -30, 0));
        engine.AddSystem(std::make_unique<RenderSystem>(nullptr));
        SceneObject* cam = scene.CreateObject("Camera");
        cam->SetPosition(Vec3(0, 16, -60));
        cam->LookAt(Vec3(0, 8, 0));
        cam->AddComponent<Camera>();

        SceneObject* templates = scene.CreateObject("Templates");
        SceneObject* cube = scene.CreateObject("Cubo", templates);
        cube->AddComponent<MeshRenderer>(Mesh::Cube(), Material::Make("Cubo", ShaderKind::Lit));
        auto* body = cube->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        cube->AddComponent<BoxCollider>()->size = Vec3(0.98f);
        cube->AddComponent<CuboExtra>();
        templates->SetActive(false);

        CannonBuild build;
        build.position = Vec3(0, 8, -42);
        canon = BuildCannon(scene, build);

        root = scene.CreateObject("Design");
        SceneObject* ground = scene.CreateObject("Ground", root);
        sc = root->AddComponent<SceneController>();
        sc->ground = ground;
        sc->temporalPivote = scene.CreateObject("KnockedCubes");
        sc->respwandPivote = scene.CreateObject("ReturningCubes");
        sc->cubeTemplate = cube;
        sc->CubeMass = 1;
        sc->SetVelRotacion(20);
        sc->ExplosionRadio = 6;
        sc->ExplosionPoder = 2000;
        sc->canonController = canon;
        canon->ConfigNormal();
        canon->SetActivateShoot(true);
    }

    void Open(const std::string& text) {
        sc->ResetEnvironment();
        sc->OpenFileIO(text);
        cubes.clear();
        for (SceneObject* c : root->children())
            if (c->GetComponent<CuboExtra>()) cubes.push_back(c);
    }
};

// `ownBodies` keeps every cube in a body of its own (no standing groups), for comparison.
double MeanStandingFrameMs(int nx, int ny, int nz, int frames, bool ownBodies = false) {
    Stage stage;
    stage.Open(Block(nx, ny, nz));
    if (ownBodies)
        for (SceneObject* c : stage.cubes) c->GetComponent<RigidBody>()->standsOnParent = false;
    for (int i = 0; i < 30; ++i) stage.engine.Step(kDt);
    const double t0 = NowMs();
    for (int i = 0; i < frames; ++i) stage.engine.Step(kDt);
    return (NowMs() - t0) / frames;
}

struct Play {
    double meanMs = 0, p99Ms = 0;
    int frames = 0, shots = 0, left = 0;
    bool ended = false;
};

// The aim: every 20 frames a column picked by a fixed generator, and the standing cube of that
// column nearest the cannon (the smallest z of the block).
Play PlayBlock(int n, int maxFrames) {
    Stage stage;
    stage.Open(Block(n, n, n));
    // A special level: a bomb touching a loose cube does not end it, so the aim plays on.
    stage.sc->SetIsSpecial(true);
    stage.sc->SetCantidadMaxima(static_cast<int>(stage.cubes.size()));
    stage.sc->SetGameStart(true);
    for (int i = 0; i < 2; ++i) stage.engine.Step(kDt);
    uint32_t s = 12345;
    std::vector<double> ms;
    Play r;
    for (int f = 0; f < maxFrames && stage.sc->GameStart(); ++f) {
        if (f % 20 == 0) {
            s = (1103515245u * s + 12345u) & 0x7FFFFFFFu;
            const int ax = int((s >> 8) % uint32_t(n)), ay = int((s >> 18) % uint32_t(n));
            for (int z = 0; z < n; ++z) {
                SceneObject* c = stage.cubes[size_t((ax * n + ay) * n + z)];
                if (!c || c->isDestroying() || c->parent() != stage.root) continue;
                stage.canon->Target->SetPosition(c->position());
                stage.canon->Shoot();
                ++r.shots;
                break;
            }
        }
        const double t0 = NowMs();
        stage.engine.Step(kDt);
        ms.push_back(NowMs() - t0);
        // Cubes destroyed this frame are gone from the list (the aim is outside the timing).
        for (SceneObject*& c : stage.cubes)
            if (c && c->parent() != stage.root) c = nullptr;
    }
    r.frames = static_cast<int>(ms.size());
    r.ended = !stage.sc->GameStart();
    r.left = stage.sc->CubosRestantes();
    double sum = 0;
    for (double m : ms) sum += m;
    r.meanMs = ms.empty() ? 0 : sum / double(ms.size());
    std::sort(ms.begin(), ms.end());
    r.p99Ms = ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(std::ceil(0.99 * double(ms.size()))) - 1)];
    return r;
}

// Heap bytes held per standing cube of a 32768-cube block, after its first frames (bodies,
// groups and draw batches made), against the same stage with a one-cube design.
double BytesPerStandingCube() {
    Stage stage;
    stage.Open(Block(1, 1, 1));
    for (int i = 0; i < 3; ++i) stage.engine.Step(kDt);
    const size_t before = HeapInUse();
    stage.Open(Block(32, 32, 32));
    for (int i = 0; i < 3; ++i) stage.engine.Step(kDt);
    const size_t after = HeapInUse();
    return (static_cast<double>(after) - static_cast<double>(before)) / (32768.0 - 1.0);
}

const bench::StudyRegistrar kStanding("standing", [] {
    Log::SetQuiet(true);
    const double f2548 = MeanStandingFrameMs(13, 14, 14, 300);
    const double f8000 = MeanStandingFrameMs(20, 20, 20, 300);
    const double f32768 = MeanStandingFrameMs(32, 32, 32, 120);
    bench::Figure("standing_frame_ms_2548", f2548);
    bench::Figure("standing_frame_ms_8000", f8000);
    bench::Figure("standing_frame_ms_32768", f32768);
    bench::Figure("standing_frame_ratio_32768_vs_2548", f32768 / std::max(1e-9, f2548));
    bench::Figure("standing_frame_own_bodies_ms_8000", MeanStandingFrameMs(20, 20, 20, 120, true));
    bench::Figure("standing_frame_own_bodies_ms_32768", MeanStandingFrameMs(32, 32, 32, 30, true));
    bench::Figure("standing_bytes_per_cube_32768", BytesPerStandingCube());
});

const bench::StudyRegistrar kPlay("play", [] {
    Log::SetQuiet(true);
    const Play p = PlayBlock(32, 3600);
    bench::Figure("play_frame_mean_ms_32768", p.meanMs);
    bench::Figure("play_frame_p99_ms_32768", p.p99Ms);
    bench::Figure("play_frames_32768", p.frames);
    bench::Figure("play_shots_32768", p.shots);
    bench::Figure("play_cubes_left_32768", p.left);
    bench::Figure("play_level_ended_32768", p.ended ? 1 : 0);
});

}  // namespace
