// Building designs: parse and build of full cubic designs of 512, 4096 and 32768 leaves (with
// rigid bodies, colliders and renderers, as level cubes have) and of a design three subdivisions
// deep; the time per build, cubes per millisecond, growth per cube, the memory a standing cube
// holds, and the frames after a build in which physics makes and later drops the bodies (standing
// still, and while the design turns).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "design/CubeBuilder.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectPool.h"
#include "engine/render/MeshRenderer.h"

using namespace vantor;

namespace {

std::string FullCube(int n) {
    std::string t = "main;" + std::to_string(n) + "," + std::to_string(n) + "," + std::to_string(n) + ";0;0,0,0";
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                t += "|cube;0,0,0;";
                t += std::to_string(x * 255 / n) + "," + std::to_string(y * 255 / n) + "," + std::to_string(z * 255 / n);
                t += ",255;" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
            }
    return t;
}

// Every cell of a 2x2x2 grid split into 2x2x2, `depth` times; 8^(depth+1) leaves.
void Nested(std::string& t, int depth) {
    for (int c = 0; c < 8; ++c) {
        const std::string cell = std::to_string(c >> 2) + "," + std::to_string((c >> 1) & 1) + "," + std::to_string(c & 1);
        if (depth == 0) {
            t += "|cube;0,0,0;200,120,40,255;" + cell;
        } else {
            t += "|cube;2,2,2;0,0,0,0;" + cell;
            Nested(t, depth - 1);
            t += "|child_end";
        }
    }
}

// What the general allocator hands out, less what the object pool holds for later objects.
size_t HeapInUse() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd - objectpool::IdleBytes();
}

struct Bench {
    Engine engine;
    Scene& scene = engine.scene();
    CubeBuilder builder;
    SceneObject* root;

    // The physics seam finds an object's body by scanning its components, so the body first
    // makes each cube cheaper; `bodyFirst` false puts the renderer first instead.
    explicit Bench(bool bodyFirst = true) {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        SceneObject* templates = scene.CreateObject("Templates");
        SceneObject* cube = scene.CreateObject("Cube", templates);
        if (bodyFirst) {
            cube->AddComponent<RigidBody>();
            cube->AddComponent<BoxCollider>();
            cube->AddComponent<MeshRenderer>(Mesh::Cube());
        } else {
            cube->AddComponent<MeshRenderer>(Mesh::Cube());
            cube->AddComponent<BoxCollider>();
            cube->AddComponent<RigidBody>();
        }
        templates->SetActive(false);
        root = scene.CreateObject("Design");
        builder.pivote = root;
        builder.ground = scene.CreateObject("Ground", root);
        builder.temporalPivote = scene.CreateObject("Knocked");
        builder.cubeTemplate = cube;
        builder.CubeMass = 1;
    }

    struct Times {
        double build = 0, firstFrame = 0, teardown = 0;
    };

    // One reset and build, then the frame whose physics step makes the bodies, then the frame
    // that destroys the cubes again.
    Times BuildOnce(const std::string& text) {
        using Clock = std::chrono::steady_clock;
        const auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        Times t;
        const auto t0 = Clock::now();
        builder.ResetEnvironment();
        builder.OpenFileIO(text, false);
        const auto t1 = Clock::now();
        engine.Step(0.02f);
        const auto t2 = Clock::now();
        for (SceneObject* c : root->children())
            if (c != builder.ground) scene.Destroy(c);
        engine.Step(0.02f);
        const auto t3 = Clock::now();
        t.build = ms(t0, t1);
        t.firstFrame = ms(t1, t2);
        t.teardown = ms(t2, t3);
        return t;
    }

    // Medians over `runs` builds, after one to warm up pools and caches.
    Times Median(const std::string& text, int runs) {
        BuildOnce(text);
        std::vector<Times> all;
        for (int i = 0; i < runs; ++i) all.push_back(BuildOnce(text));
        Times m;
        const auto median = [&](double Times::*field) {
            std::vector<double> v;
            for (const Times& t : all) v.push_back(t.*field);
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        m.build = median(&Times::build);
        m.firstFrame = median(&Times::firstFrame);
        m.teardown = median(&Times::teardown);
        return m;
    }

    // The frame that destroys the cubes while the design turns, as a level's platform does, so
    // that every kinematic body is awake when it goes; the median of `runs`.
    double TurningTeardown(const std::string& text, int runs) {
        using Clock = std::chrono::steady_clock;
        std::vector<double> all;
        for (int i = 0; i < runs; ++i) {
            builder.ResetEnvironment();
            builder.OpenFileIO(text, false);
            engine.Step(0.02f);
            root->SetLocalRotation(root->localRotation() * math::Euler(0, 1, 0));
            engine.Step(0.02f);
            for (SceneObject* c : root->children())
                if (c != builder.ground) scene.Destroy(c);
            root->SetLocalRotation(root->localRotation() * math::Euler(0, 1, 0));
            const auto t0 = Clock::now();
            engine.Step(0.02f);
            all.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        std::sort(all.begin(), all.end());
        return all[all.size() / 2];
    }

    // Heap bytes held per standing cube of one build: right after the build (scene objects and
    // components), and after the physics step that makes the bodies.
    std::pair<double, double> BytesPerCube(const std::string& text) {
        builder.ResetEnvironment();
        builder.OpenFileIO("main;1,1,1;0;0,0,0", false);
        engine.Step(0.02f);
        const size_t before = HeapInUse();
        builder.ResetEnvironment();
        builder.OpenFileIO(text, false);
        const size_t built = HeapInUse();
        engine.Step(0.02f);
        const size_t stepped = HeapInUse();
        const double n = builder.CantidadMaxima();
        return {static_cast<double>(built - before) / n, static_cast<double>(stepped - before) / n};
    }
};

const vantor::bench::StudyRegistrar kDesignBuild("design_build", [] {
    using vantor::bench::Figure;
    Bench b;
    const int sizes[] = {8, 16, 32};
    double perCube[3] = {}, firstPerCube[3] = {}, teardownPerCube[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int n = sizes[i];
        const int cubes = n * n * n;
        const std::string count = std::to_string(cubes);
        const Bench::Times t = b.Median(FullCube(n), cubes >= 32768 ? 5 : 15);
        perCube[i] = t.build / cubes;
        firstPerCube[i] = t.firstFrame / cubes;
        teardownPerCube[i] = t.teardown / cubes;
        Figure("design_build_ms_" + count, t.build);
        Figure("design_cubes_per_ms_" + count, cubes / t.build);
        // Not part of the build: the physics step that makes the bodies, and the frame that
        // destroys the cubes again (every rebuild pays both in its next frames).
        Figure("design_first_frame_ms_" + count, t.firstFrame);
        Figure("design_teardown_frame_ms_" + count, t.teardown);
        if (cubes >= 4096) Figure("design_teardown_turning_ms_" + count, b.TurningTeardown(FullCube(n), 3));
    }
    Figure("design_build_per_cube_ratio_4096_vs_512", perCube[1] / perCube[0]);
    Figure("design_build_per_cube_ratio_32768_vs_512", perCube[2] / perCube[0]);
    Figure("design_first_frame_per_cube_ratio_32768_vs_4096", firstPerCube[2] / firstPerCube[1]);
    Figure("design_teardown_per_cube_ratio_32768_vs_4096", teardownPerCube[2] / teardownPerCube[1]);

    std::string nested = "main;2,2,2;0;0,0,0";
    Nested(nested, 3);
    Figure("design_build_ms_nested3_4096", b.Median(nested, 15).build);

    Figure("design_build_ms_4096_renderer_first", Bench(false).Median(FullCube(16), 15).build);

    const auto [scene, withBodies] = b.BytesPerCube(FullCube(16));
    Figure("design_bytes_per_cube_scene_4096", scene);
    Figure("design_bytes_per_cube_4096", withBodies);
});

}  // namespace
