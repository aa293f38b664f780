// UI costs: heap allocations in an idle UI frame (counted by a global operator new hook) and the
// time to lay out and build the draw list of a screen of 300 controls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "Allocations.h"
#include "Figures.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// The replacement pair is malloc/free underneath; GCC cannot see that the two match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Scene objects and components come from the object pool: each counts as an allocation too.
long long vantor::bench::AllocationCount() { return gAllocations.load() + vantor::objectpool::Allocations(); }

using namespace vantor;

namespace {

// 300 controls on a 540 x 960 screen: 100 buttons with captions, 100 labels, 60 filled images
// and 40 sliders, on a grid of panels.
struct UiScreen {
    Engine engine;
    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;

    UiScreen() {
        Screen::SetSize(540, 960);
        ui = engine.AddSystem(std::make_unique<UiSystem>());
        ui->readInput = false;
        canvas = Ui::CreateCanvas(engine.scene(), "Canvas");
        SceneObject* root = canvas->gameObject();
        Ui::CreatePanel(root, "Background", Color(0.9f, 0.9f, 0.9f, 1));
        for (int i = 0; i < 300; ++i) {
            const Vec2 pos(-450.0f + (i % 10) * 100, 900.0f - (i / 10) * 60);
            const std::string name = "Control " + std::to_string(i);
            Component* c = nullptr;
            if (i % 3 == 0) {
                c = Ui::CreateButton(root, name, "Play " + std::to_string(i), {90, 50});
            } else if (i % 3 == 1) {
                c = Ui::CreateText(root, name, "Label " + std::to_string(i), 20, {90, 50});
            } else if (i % 15 == 2 || i % 15 == 5 || i % 15 == 8 || i % 15 == 11) {
                c = Ui::CreateSlider(root, name, {90, 40});
            } else {
                Image* img = Ui::CreateImage(root, name, {90, 50}, Color(0.3f, 0.5f, 0.9f, 1));
                img->type = Image::Type::Filled;
                img->fillMethod = Image::FillMethod::Radial360;
                img->fillAmount = 0.6f;
                c = img;
            }
            c->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
        }
        for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    }
    void UiFrame() {
        ui->FrameBegin();
        ui->AfterUpdate();
        ui->Render();
    }
};

void BM_UiIdleFrame300(benchmark::State& state) {
    UiScreen screen;
    for (auto _ : state) screen.UiFrame();
}
BENCHMARK(BM_UiIdleFrame300)->Unit(benchmark::kMicrosecond);

// Lay out every rectangle from the canvas down (as after a screen change) and build the draw list.
void LayoutAndDraw(UiScreen& screen) {
    screen.canvas->Refresh(true);
    screen.ui->UpdateLayout();
    screen.ui->BuildDrawList();
}

void BM_UiLayoutAndDraw300(benchmark::State& state) {
    UiScreen screen;
    for (auto _ : state) LayoutAndDraw(screen);
}
BENCHMARK(BM_UiLayoutAndDraw300)->Unit(benchmark::kMicrosecond);

void UiStudy() {
    UiScreen screen;
    constexpr int kFrames = 100;
    const long long before = gAllocations.load();
    for (int i = 0; i < kFrames; ++i) screen.UiFrame();
    bench::Figure("ui_idle_frame_allocations", static_cast<double>(gAllocations.load() - before) / kFrames);
    // The whole engine frame around it, for reference (the engine's own per-frame work included).
    const long long beforeStep = gAllocations.load();
    for (int i = 0; i < kFrames; ++i) screen.engine.Step(1.0f / 60);
    bench::Figure("ui_idle_engine_step_allocations", static_cast<double>(gAllocations.load() - beforeStep) / kFrames);
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        LayoutAndDraw(screen);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    bench::Figure("ui_layout_draw_ms_300", ms[ms.size() / 2]);
    bench::Figure("ui_draw_list_vertices_300", static_cast<double>(screen.ui->drawList().vertices().size()));
}
bench::StudyRegistrar uiStudy("ui", UiStudy);

}  // namespace
