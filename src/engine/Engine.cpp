/*
 * Drives one frame at a time for a clock, scheduler, tween system, scene and list of systems that
 * it owns. Step publishes its engine through a global pointer, so game code reads time without
 * being handed an engine. The clock fields are rewritten during a frame: they hold step values
 * inside the fixed loop and frame values around it.
 */
#include "engine/Engine.h"

#include <algorithm>

namespace vantor {
namespace {
Engine* g_current = nullptr;
}

// Members are built in declaration order, so clock_ and scheduler_ exist before the objects that
// receive them.
Engine::Engine() : scheduler_(clock_), tweens_(clock_), scene_(std::make_unique<Scene>(scheduler_)) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Components' OnDestroy may still reach the systems, the tweens and the clock.
    scene_->Clear();
    tweens_.CancelAll();
    // The scene goes before the systems, which are then freed newest first; g_current changes
    // last, so Current() still answers during teardown.
    scene_.reset();
    while (!systems_.empty()) systems_.pop_back();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::Step(float dt) {
    Engine* const outer = g_current;
    g_current = this;
    dt = std::max(0.0f, dt);
    clock_.frameCount += 1;
    clock_.unscaledDeltaTime = dt;
    clock_.unscaledTime += dt;
    // A 0.5 s frame with a 0.1 s maximum and time scale 2 advances game time by 0.2 s, real time
    // by 0.5 s.
    const float scaled = std::min(dt, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.deltaTime = scaled;
    clock_.time += scaled;

    for (auto& s : systems_) s->FrameBegin();
    scene_->RunStarts();

    // Fixed steps catch the physics clock up with the frame clock.
    fixedStepsLastFrame_ = 0;
    const double frameTime = clock_.time;
    const float fdt = clock_.fixedDeltaTime;
    // With a 0.02 s step, fixedTime 0.04 and frameTime 0.09, two steps run and 0.01 s waits for a
    // later frame. The 1e-9 absorbs rounding.
    while (clock_.fixedTime + fdt <= frameTime + 1e-9) {
        clock_.inFixedStep = true;
        clock_.time = clock_.fixedTime + fdt;
        clock_.deltaTime = fdt;
        scene_->RunFixedUpdate();
        for (auto& s : systems_) s->FixedStep(fdt);
        clock_.fixedTime += fdt;
        scheduler_.RunFixedStep();
        ++fixedStepsLastFrame_;
    }
    clock_.inFixedStep = false;
    clock_.time = frameTime;
    clock_.deltaTime = scaled;

    scene_->RunUpdate();
    tweens_.Update(scaled, dt);
    scheduler_.RunDue();
    scene_->RunLateUpdate();
    for (auto& s : systems_) s->AfterUpdate();
    for (auto& s : systems_) s->Render();
    scheduler_.RunEndOfFrame();
    scene_->FlushDestroyed();
    for (auto& s : systems_) s->FrameEnd();
    g_current = outer ? outer : this;
}

namespace Time {
static Clock& C() { return Engine::Current()->clock(); }
float deltaTime() { return C().deltaTime; }
float unscaledDeltaTime() { return C().unscaledDeltaTime; }
float fixedDeltaTime() { return C().fixedDeltaTime; }
double time() { return C().time; }
double unscaledTime() { return C().unscaledTime; }
double fixedTime() { return C().fixedTime; }
float timeScale() { return C().timeScale; }
void setTimeScale(float s) { C().timeScale = s < 0 ? 0 : s; }
int64_t frameCount() { return C().frameCount; }
}  // namespace Time

}  // namespace vantor
