// The automated player: it plays the loaded level through injected taps, as a careful person
// would. It taps "Tap to start", then, whenever no bomb is in the air and no knocked cube is
// still falling, taps the lowest standing cube it can see (projected to the screen by the main
// camera), so that what it knocks off falls into empty space. When a result panel opens it
// prints "outcome: victory" or "outcome: defeat" and ends the run.
//
// With --screenshot FILE it saves the frame the outcome shows on as FILE, and beside it
// FILE-start.png (the start screen with the design) and FILE-play.png (the game screen once a
// third of the design is gone).
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/game/LevelScene.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"

namespace vantor {

namespace {

// Saves the back buffer at the end of the frames it is asked to, after everything is drawn, and
// ends the run after the last one when asked.
class FrameCapture : public EngineSystem {
public:
    std::vector<std::string> pending;
    bool quitAfter = false;
    void FrameEnd() override {
        for (const std::string& path : pending) {
            Window* window = Window::Main();
            if (window && window->hasGL())
                window->SaveScreenshot(path);
            else
                Log::Warning("No screenshot without a window: " + path);
        }
        pending.clear();
        if (quitAfter)
            if (Engine* e = Engine::Current()) e->Quit();
    }
};

std::string Sibling(const std::string& file, const std::string& suffix) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix + ".png";
    return file.substr(0, dot) + suffix + file.substr(dot);
}

class AutoPlayer : public Component {
    VANTOR_COMPONENT(AutoPlayer)
public:
    LevelScene level;
    std::shared_ptr<InputDriver> driver;
    FrameCapture* capture = nullptr;
    std::string screenshot;
    // Seconds to wait for knocked cubes to leave before firing anyway.
    float patience = 4.0f;
    // Seconds between two taps.
    float tapInterval = 0.3f;

    void Update() override {
        ++frame_;
        SceneController* sc = level.controller;
        if (!sc || !driver || decided_) return;
        if (!started_) {
            // Let the start screen settle for half a second, as a person would look first.
            if (frame_ < 30 || !level.mainCanvas->activeInHierarchy()) return;
            Shot("-start");
            driver->Tap(level.startButton->gameObject()->GetComponent<RectTransform>()->screenRect().center());
            Log::Info("autoplay: tap to start");
            started_ = true;
            return;
        }
        if (!sc->GameStart()) return;
        if (!playShot_ && sc->CubosProgreso() >= 1.0f / 3.0f) {
            playShot_ = true;
            Shot("-play");
        }
        sinceTap_ += Time::deltaTime();
        if (sinceTap_ < tapInterval || driver->pending() > 0) return;
        const CanonController* canon = level.canon;
        if (canon && canon->projectilContainer && canon->projectilContainer->childCount() > 0) return;
        const bool falling = sc->temporalPivote && sc->temporalPivote->childCount() > 0;
        if (falling && sinceTap_ < patience) return;
        Vec2 at;
        if (!PickTarget(at)) return;
        driver->Tap(at);
        sinceTap_ = 0;
        ++taps_;
    }

    void LateUpdate() override {
        if (decided_ || !level.navigation) return;
        const char* outcome = nullptr;
        if (level.victoryPanel->activeSelf()) outcome = "victory";
        if (level.defeatPanel->activeSelf()) outcome = "defeat";
        if (!outcome) return;
        decided_ = true;
        std::printf("outcome: %s\n", outcome);
        std::fflush(stdout);
        Log::Info(std::string("autoplay: ") + outcome + " after " + std::to_string(taps_) + " taps, frame " +
                  std::to_string(frame_));
        if (capture) {
            if (!screenshot.empty()) capture->pending.push_back(screenshot);
            capture->quitAfter = true;
        }
    }

    void OnDestroy() override {
        if (!decided_) Log::Warning("autoplay: the level did not end within the frame limit");
    }

private:
    void Shot(const char* suffix) {
        if (capture && !screenshot.empty()) capture->pending.push_back(Sibling(screenshot, suffix));
    }

    // The lowest standing cube whose centre is on screen inside the band where taps aim; among
    // cubes of one row, the nearest to the camera. Cubes tapped twice without effect are passed
    // over for a while, since a cube behind others may be out of the cannon's reach.
    bool PickTarget(Vec2& out) {
        SceneController* sc = level.controller;
        const Camera* cam = level.camera;
        if (!cam) return false;
        const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
        const float scale = level.hudCanvas ? level.hudCanvas->scaleFactor() : 1.0f;
        const float band = 450 * scale;
        const int remaining = sc->CubosRestantes();
        if (remaining != lastRemaining_) {
            lastRemaining_ = remaining;
            skipped_.clear();
            misses_ = 0;
        } else if (lastTarget_) {
            if (++misses_ >= 2) skipped_.push_back(lastTarget_);
        }
        SceneObject* best = nullptr;
        Vec3 bestScreen(0);
        float bestY = std::numeric_limits<float>::max(), bestZ = 0;
        for (SceneObject* child : sc->gameObject()->children()) {
            if (!child->activeInHierarchy()) continue;
            const auto* body = child->GetComponent<RigidBody>();
            if (!body || !body->isKinematic() || !child->GetComponent<CuboExtra>()) continue;
            if (std::find(skipped_.begin(), skipped_.end(), child) != skipped_.end()) continue;
            const Vec3 p = child->position();
            const Vec3 s = cam->WorldToScreenPoint(p);
            if (s.z <= 0 || s.x < 0 || s.x > w || s.y < band || s.y > h - band) continue;
            // Rows a fraction of a cube apart count as one (the design is tilted a little).
            const bool lower = p.y < bestY - 0.5f;
            const bool sameRow = p.y < bestY + 0.5f;
            if (lower || (sameRow && p.z < bestZ)) {
                best = child;
                bestScreen = s;
                bestY = p.y;
                bestZ = p.z;
            }
        }
        if (!best && !skipped_.empty()) {
            skipped_.clear();
            return false;
        }
        lastTarget_ = best;
        if (!best) return false;
        out = Vec2(bestScreen.x, bestScreen.y);
        return true;
    }

    int frame_ = 0;
    int taps_ = 0;
    bool started_ = false, decided_ = false, playShot_ = false;
    float sinceTap_ = 0;
    int lastRemaining_ = -1;
    int misses_ = 0;
    const SceneObject* lastTarget_ = nullptr;
    std::vector<const SceneObject*> skipped_;
};

}  // namespace

void AddAutoPlayer(LevelScene& level, const Options& options) {
    Engine& engine = *level.engine;
    auto* input = engine.GetSystem<InputSystem>();
    if (!input) {
        Log::Error("autoplay: no input system to tap through");
        return;
    }
    auto* player = engine.scene().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->level = level;
    player->driver = std::make_shared<InputDriver>(*input);
    player->capture = engine.AddSystem(std::make_unique<FrameCapture>());
    player->screenshot = options.screenshot;
}

}  // namespace vantor
