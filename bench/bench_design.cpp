// Building designs: parse and build of full cubic designs of 512, 4096 and 32768 leaves (with
// renderers, colliders and rigid bodies, as level cubes have) and of a design three subdivisions
// deep; the time per build, cubes per millisecond, growth per cube and the memory a standing
// cube holds.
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

size_t HeapInUse() {
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

struct Bench {
    Engine engine;
    Scene& scene = engine.scene();
    CubeBuilder builder;
    SceneObject* root;

    Bench() {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        SceneObject* templates = scene.CreateObject("Templates");
        SceneObject* cube = scene.CreateObject("Cube", templates);
        cube->AddComponent<MeshRenderer>(Mesh::Cube());
        cube->AddComponent<BoxCollider>();
        cube->AddComponent<RigidBody>();
        templates->SetActive(false);
        root = scene.CreateObject("Design");
        builder.pivote = root;
        builder.ground = scene.CreateObject("Ground", root);
        builder.temporalPivote = scene.CreateObject("Knocked");
        builder.cubeTemplate = cube;
        builder.CubeMass = 1;
    }

    // Milliseconds of one reset and build; the previous cubes go in a frame outside the timing.
    double BuildOnce(const std::string& text) {
        engine.Step(0.0f);
        const auto t0 = std::chrono::steady_clock::now();
        builder.ResetEnvironment();
        builder.OpenFileIO(text, false);
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    }

    double MedianBuild(const std::string& text, int runs) {
        BuildOnce(text);  // warm up pools and caches
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) ms.push_back(BuildOnce(text));
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }

    // Heap bytes held by the standing cubes of one build, per cube.
    double BytesPerCube(const std::string& text) {
        builder.ResetEnvironment();
        builder.OpenFileIO("main;1,1,1;0;0,0,0", false);
        engine.Step(0.0f);
        const size_t before = HeapInUse();
        builder.ResetEnvironment();
        builder.OpenFileIO(text, false);
        const size_t after = HeapInUse();
        return static_cast<double>(after - before) / builder.CantidadMaxima();
    }
};

const vantor::bench::StudyRegistrar kDesignBuild("design_build", [] {
    Bench b;
    const int sizes[] = {8, 16, 32};
    double perCube[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int n = sizes[i];
        const int cubes = n * n * n;
        const std::string text = FullCube(n);
        const double ms = b.MedianBuild(text, cubes >= 32768 ? 5 : 15);
        perCube[i] = ms / cubes;
        vantor::bench::Figure("design_build_ms_" + std::to_string(cubes), ms);
        vantor::bench::Figure("design_cubes_per_ms_" + std::to_string(cubes), cubes / ms);
    }
    vantor::bench::Figure("design_growth_per_cube_32768_vs_512", perCube[2] / perCube[0]);
    vantor::bench::Figure("design_growth_per_cube_4096_vs_512", perCube[1] / perCube[0]);

    std::string nested = "main;2,2,2;0;0,0,0";
    Nested(nested, 3);
    vantor::bench::Figure("design_build_ms_nested3_4096", b.MedianBuild(nested, 15));

    vantor::bench::Figure("design_bytes_per_cube_4096", b.BytesPerCube(FullCube(16)));
});

}  // namespace
