// Assembles the scene for the chosen mode and runs the frame loop.
#include <cstdio>

#include "app/game/Options.h"
#include "core/Log.h"
#include "engine/Engine.h"

namespace vantor {

int RunGame(const Options& opt) {
    Engine engine;
    const int frames = opt.frames < 0 ? 60 : opt.frames;
    engine.Run(frames, 1.0f / 60.0f);
    Log::Info("Ran " + std::to_string(frames) + " frames headless");
    return 0;
}

}  // namespace vantor
