// Opens the window (unless headless), assembles the scene of the chosen mode and runs the frame
// loop on wall-clock frame times until quit, or for --frames frames, then saves --screenshot.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "app/desktop/IconArt.h"
#include "app/game/Modes.h"
#include "app/game/Options.h"
#include "app/game/TextCheck.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/time/Random.h"
#include "services/SoundHold.h"
#include "tools/DesignOption.h"

namespace vantor {

namespace {
constexpr float kMinFrameSeconds = 1.0f / 120.0f;

// The window away (focus lost or minimised): the frame loop stops stepping the game, so its
// clock, physics and routines stand where they are, and the sound is held. Back in focus, the
// game goes on from that frame; the time away is not counted.
class FocusPause {
public:
    bool away() const { return away_; }
    void SetAway(bool away) {
        if (away == away_) return;
        away_ = away;
        if (away) {
            SoundHold::Hold();
            Log::Info("Window lost focus: the game pauses");
        } else {
            SoundHold::Release();
            Log::Info("Window has focus again: the game resumes");
        }
    }
    void OnEvent(const SDL_Event& e) {
        if (e.type != SDL_WINDOWEVENT) return;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetAway(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetAway(false);
    }

private:
    bool away_ = false;
};

// The CPU time this thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Sends the window a focus change as the desktop would; without a window, tells the pause itself.
void InjectFocus(const Window& window, FocusPause& pause, bool gained) {
    if (window.isOpen()) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        e.window.windowID = SDL_GetWindowID(window.sdlWindow());
        SDL_PushEvent(&e);
    } else {
        pause.SetAway(!gained);
    }
}
}  // namespace

int RunGame(const Options& opt) {
    const GameMode* mode = FindMode(opt.sandbox);
    if (!mode) {
        std::fprintf(stderr, "vantor: unknown sandbox %s (known: %s)\n", opt.sandbox.c_str(), ModeNames().c_str());
        return 2;
    }
    // A design given by its path is read and checked before a window opens.
    Options game = opt;
    if (mode->build == BuildMainScene) {
        const auto design = ResolveDesignOption(opt.design);
        if (!design) return 1;
        game.design = *design;
    }
    Window window;
    WindowOptions wo;
    wo.width = opt.width;
    wo.height = opt.height;
    wo.mode = opt.headless || opt.checkTexts ? WindowMode::Headless : WindowMode::Windowed;
    wo.gles = opt.gles;
    // With a window comes sound: its library (with its codecs, some thirty libraries) loads while
    // the window opens, for the scene to open the device with.
    std::jthread audioLibrary;
    if (wo.mode == WindowMode::Windowed) audioLibrary = std::jthread(LoadAudioLibrary);
    if (!window.Open(wo) && wo.gles) {
        Log::Warning("Drawing through OpenGL 3.3 instead");
        wo.gles = false;
    }
    if (!window.isOpen() && !window.Open(wo)) {
        Log::Warning("Running without a window");
        wo.mode = WindowMode::Headless;
        window.Open(wo);
    }
    const bool headless = !window.hasGL();
    if (window.isOpen()) {
        constexpr int kWindowIcon = 64;
        window.SetIcon(DrawGameIcon(kWindowIcon)->data(), kWindowIcon, kWindowIcon);
    }

    Engine engine;
    if (opt.seedSet) Random::InitState(opt.seed);
    if (opt.now) {
        LocalClock::Set(*opt.now, true);
        Log::Info("Local clock set to " + LocalClock::Format(*opt.now));
    }
    // Input first: its frame begin must come before anything reads it.
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<RenderSystem>(&window));
    if (!mode->build(engine, game)) {
        Log::Error(std::string("Cannot build the scene of ") + (*mode->name ? mode->name : "the game"));
        return 1;
    }
    if (opt.checkTexts) return CheckTexts(engine);

    window.AddEventHandler([input](const SDL_Event& e) { input->QueueSdlEvent(e); });
    FocusPause focus;
    window.AddEventHandler([&focus](const SDL_Event& e) { focus.OnEvent(e); });
    // Taps from the command line travel the same road as the platform's.
    InputDriver driver(*input);
    for (const AutoTap& t : opt.autotaps) driver.Tap(Vec2(t.x, t.y), t.frame);
    for (const AutoDrag& d : opt.autodrags) {
        std::vector<Vec2> path;
        for (int i = 0; i <= 6; ++i) path.push_back(glm::mix(Vec2(d.x0, d.y0), Vec2(d.x1, d.y1), i / 6.0f));
        driver.Drag(path, d.frame);
    }

    // Keys from the command line: with a window they come through SDL's queue as the desktop's
    // do, so the window's own keys (F11, Alt+Enter) switch fullscreen; without one the window's
    // keys go to the window and the others to the game's input.
    struct DueKey {
        int frame;
        int32_t key;
        uint16_t mod;
        bool down;
    };
    std::vector<DueKey> windowKeys;
    for (const AutoKey& k : opt.autokeys) {
        if (k.key == 0) driver.Type(k.text, k.frame);
        else if (window.isOpen() || Window::IsFullscreenKey(k.key, k.mod)) {
            windowKeys.push_back({k.frame, k.key, k.mod, true});
            windowKeys.push_back({k.frame + 1, k.key, k.mod, false});
        } else {
            driver.KeyPress(k.key, k.frame);
        }
    }
    const auto deliverKeys = [&](int frame) {
        for (const DueKey& k : windowKeys) {
            if (k.frame != frame) continue;
            if (window.PushKey(k.key, k.mod, k.down)) continue;
            if (k.down && Window::IsFullscreenKey(k.key, k.mod)) window.ToggleFullscreen();
        }
    };
    const auto deliverResizes = [&](int frame) {
        for (const AutoResize& r : opt.autoresizes)
            if (r.frame == frame) window.Resize(r.width, r.height);
    };

    int frames = opt.frames;
    // The automated player ends the run itself and saves its own screenshots; --frames only
    // bounds it (ten minutes of frames by default).
    // A safety limit only: ten minutes of play at 60 frames a second for each level asked for.
    if (frames < 0 && opt.autoplay) frames = 36000 * std::max(1, opt.levels);
    if (frames < 0 && (headless || !opt.screenshot.empty())) frames = 60;
    const bool lastFrameShot = !opt.screenshot.empty() && !opt.autoplay;
    using ClockType = std::chrono::steady_clock;
    auto previous = ClockType::now();
    int frame = 0;
    bool wasAway = false;
    for (; frames < 0 || frame < frames; ++frame) {
        if (frame == opt.focusLostFrame) InjectFocus(window, focus, false);
        if (frame == opt.focusBackFrame) InjectFocus(window, focus, true);
        deliverKeys(frame);
        deliverResizes(frame);
        if (!window.PollEvents() || engine.quitRequested()) break;
        if (focus.away()) {
            // Nothing to draw or step: sleep until the desktop sends something.
            if (opt.step <= 0) SDL_WaitEventTimeout(nullptr, 100);
            wasAway = true;
            continue;
        }
        float dt = opt.step > 0 ? opt.step : 1.0f / 60.0f;
        const auto now = ClockType::now();
        if (!headless && opt.step <= 0 && frame > 0 && !wasAway) dt = std::chrono::duration<float>(now - previous).count();
        wasAway = false;
        previous = now;
        const double cpuBefore = opt.printFrameTimes ? ThreadCpuMs() : 0;
        engine.Step(std::max(dt, 1e-4f));
        if (opt.printFrameTimes)
            std::printf("frame %d cpu_ms %.4f wall_ms %.4f\n", frame, ThreadCpuMs() - cpuBefore,
                        std::chrono::duration<double, std::milli>(ClockType::now() - now).count());
        const bool last = frames >= 0 && frame + 1 == frames;
        if (last && lastFrameShot && !window.SaveScreenshot(opt.screenshot)) return 1;
        window.SwapBuffers();
        if (frame == 0 && opt.printFirstFrame) {
            std::printf("first frame\n");
            std::fflush(stdout);
        }
        // Without vsync (offscreen drivers, some desktops) the loop would spin: cap it at 120 Hz.
        if (!headless && opt.step <= 0) {
            const float spent = std::chrono::duration<float>(ClockType::now() - now).count();
            if (spent < kMinFrameSeconds) SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - spent) * 1000.0f));
        }
    }
    if (frames >= 0 && frame < frames && lastFrameShot) Log::Warning("Quit before the screenshot frame");
    Log::Info("Ran " + std::to_string(frame) + " frames" + (headless ? " headless" : ""));
    return 0;
}

}  // namespace vantor
