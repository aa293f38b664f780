// Physics costs of a level at rest: a 4096-cube design of kinematic bodies on its ground, standing
// still or turning with its root, one physics step per frame.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace vantor;

namespace {

// The constructor builds the whole level and runs one step, so a benchmark that makes its Design
// before the loop leaves the building and the first step out of its timing. Ground and cubes are
// all children of root, so turning root moves them together.
struct Design {
    Engine engine;
    SceneObject* root = nullptr;
    Design() {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        root = engine.scene().CreateObject("Design");
        SceneObject* ground = engine.scene().CreateObject("Ground", root);
        // The ground is 1 thick and centred at -0.5, so its top lies at y = 0.
        ground->SetLocalPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(31, 1, 31);
        for (int i = 0; i < 4096; ++i) {
            SceneObject* o = engine.scene().CreateObject("Cube", root);
            // The index unpacks into a 16 x 16 x 16 grid centred on x and z: i = 273 gives (-6.5,
            // 1.5, -6.5).
            o->SetLocalPosition(Vec3(float(i / 256) - 7.5f, float((i / 16) % 16) + 0.5f, float(i % 16) - 7.5f));
            auto* rb = o->AddComponent<RigidBody>();
            rb->SetIsKinematic(true);
            rb->SetUseGravity(false);
            o->AddComponent<BoxCollider>();
        }
        engine.Step(0.02f);
    }
};

void BM_DesignStandingStill(benchmark::State& state) {
    Design d;
    for (auto _ : state) d.engine.Step(0.02f);
}
BENCHMARK(BM_DesignStandingStill)->Unit(benchmark::kMicrosecond);

void BM_DesignTurning(benchmark::State& state) {
    Design d;
    for (auto _ : state) {
        d.root->Rotate(Vec3(0, 0.5f, 0));
        d.engine.Step(0.02f);
    }
}
BENCHMARK(BM_DesignTurning)->Unit(benchmark::kMicrosecond);

void BM_BuildDesign(benchmark::State& state) {
    // Each pass also times the constructor's first step and the destruction of the Design.
    for (auto _ : state) Design d;
}
BENCHMARK(BM_BuildDesign)->Unit(benchmark::kMillisecond);

}  // namespace
