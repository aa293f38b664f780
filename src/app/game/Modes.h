// The modes the game can start in: the game itself, or one of the sandboxes. Each mode builds its
// scene in its own file; RunGame picks one by the --sandbox name and runs the frame loop.
#pragma once

#include <functional>
#include <string>

#include "app/game/Options.h"
#include "core/Math.h"

namespace vantor {

class Engine;

// What a mode hands back to the frame loop.
struct ModeHooks {
    // A tap in screen pixels (origin bottom-left), until the input system delivers them.
    std::function<void(const Vec2&)> onTap;
};

using ModeBuilder = bool (*)(Engine& engine, const Options& options, ModeHooks& hooks);

struct GameMode {
    const char* name;  // the --sandbox value; "" is the game
    ModeBuilder build;
};

// The mode for a --sandbox name, or null.
const GameMode* FindMode(const std::string& name);
std::string ModeNames();

bool BuildMainScene(Engine& engine, const Options& options, ModeHooks& hooks);
bool BuildSandboxPhysics(Engine& engine, const Options& options, ModeHooks& hooks);

}  // namespace vantor
