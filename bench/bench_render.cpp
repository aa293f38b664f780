// Render submission: the CPU cost of turning a frame of 4096 cubes on a turning platform into
// instanced batches, with the null backend (no GPU in the measurement) and, when an offscreen GL
// context is available, with the GL backend's buffer uploads and draw calls included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/Figures.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

using namespace vantor;

namespace {

struct CubeStage {
    Engine engine;
    RenderSystem* render;
    SceneObject* platform;
    explicit CubeStage(Window* window) : render(engine.AddSystem(std::make_unique<RenderSystem>(window))) {
        SceneObject* cam = engine.scene().CreateObject("Camera");
        cam->SetPosition(Vec3(0, 7, -22));
        cam->LookAt(Vec3(0, 3.5f, 0));
        cam->AddComponent<Camera>();
        platform = engine.scene().CreateObject("Platform");
        auto mat = Material::Make("Cube", ShaderKind::Lit);
        for (int i = 0; i < 4096; ++i) {
            SceneObject* c = engine.scene().CreateObject("Cube", platform);
            c->SetLocalPosition(Vec3(i % 16, (i / 16) % 16, i / 256) * 0.5f);
            c->SetLocalScale(Vec3(0.48f));
            c->AddComponent<MeshRenderer>(Mesh::Cube(), mat, Color(i % 7 / 7.0f, 0.5f, 0.5f, 1));
        }
    }
    // One frame's submission: the platform turns, so every cube's world matrix is recomputed.
    void Submit() {
        platform->Rotate(Vec3(0, 0.5f, 0));
        render->Render();
    }
};

double MedianSubmitMs(CubeStage& stage, int frames) {
    for (int i = 0; i < 20; ++i) stage.Submit();
    std::vector<double> ms;
    ms.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        stage.Submit();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + frames / 2, ms.end());
    return ms[frames / 2];
}

void BM_RenderSubmit4096(benchmark::State& state) {
    CubeStage stage(nullptr);
    for (auto _ : state) stage.Submit();
    state.counters["draw_calls"] = stage.render->drawCallsLastFrame();
}
BENCHMARK(BM_RenderSubmit4096)->Unit(benchmark::kMicrosecond);

void RenderStudy() {
    {
        CubeStage stage(nullptr);
        bench::Figure("render_submit_ms_4096", MedianSubmitMs(stage, 200));
        bench::Figure("render_draw_calls_4096", stage.render->drawCallsLastFrame());
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    WindowOptions wo;
    wo.mode = WindowMode::Offscreen;
    wo.width = 540;
    wo.height = 960;
    if (!window.Open(wo)) return;
    {
        CubeStage stage(&window);
        // Mesa llvmpipe shades vertices on the CPU inside the draw call, so this figure is mostly that.
        bench::Figure("render_submit_llvmpipe_ms_4096", MedianSubmitMs(stage, 100));
        bench::Figure("render_draw_calls_llvmpipe_4096", stage.render->drawCallsLastFrame());
    }
    window.Close();
}
bench::StudyRegistrar study("render_submit", RenderStudy);

}  // namespace
