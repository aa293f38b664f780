// Engine core costs: object churn, a frame of per-frame updates.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace vantor;

namespace {

class Spinner : public Component {
    VANTOR_COMPONENT(Spinner)
public:
    float angle = 0;
    // Reads the frame's delta from Time, so the measured work per object is one virtual call and
    // one addition.
    void Update() override { angle += Time::deltaTime(); }
};

void BM_CreateDestroy10k(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) engine.scene().CreateObject("o")->AddComponent<Spinner>();
        // Walks a copy of the root list, so changes to the scene's own list during Destroy cannot
        // invalidate the loop.
        for (SceneObject* r : std::vector<SceneObject*>(engine.scene().roots())) engine.scene().Destroy(r);
        engine.Step(0.0f);
    }
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);

void BM_Frame10kUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) engine.scene().CreateObject("o")->AddComponent<Spinner>();
    // One untimed step first keeps first-frame work out of the figure.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_Frame10kUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
