// The engine: one clock, one scheduler, one tween system, one scene, and the systems (physics,
// input, rendering, UI, audio) that plug into the frame loop. Step(dt) runs one frame:
//   systems' frame begin (input) -> Start of new components -> fixed 50 Hz steps (FixedUpdate,
//   physics and contacts, routines waiting for the step) -> Update -> tweens -> due routines and
//   delayed calls by due time -> LateUpdate -> systems' render -> end-of-frame waits ->
//   deferred destruction -> systems' frame end.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Tween.h"

namespace vantor {

class Engine;

// A service that takes part in the frame loop. Default callbacks do nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FrameBegin() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void FrameEnd() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running (the most recently made one that still lives).
    static Engine* Current();

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenSystem& tweens() { return tweens_; }
    Scene& scene() { return *scene_; }

    // Systems run in the order added; the engine owns them and frees them after the scene.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `dt` seconds of real time.
    void Step(float dt);
    void Run(int frames, float dt) {
        for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
    }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Clock clock_;
    Scheduler scheduler_;
    TweenSystem tweens_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    Engine* previous_ = nullptr;
    int fixedStepsLastFrame_ = 0;
    bool quitRequested_ = false;
};

}  // namespace vantor
