// The modes the game can start in: the game itself, or one of the sandboxes. Each mode builds its
// scene in its own file; RunGame picks one by the --sandbox name and runs the frame loop.
#pragma once

#include <string>

#include "app/game/Options.h"

namespace vantor {

class Engine;

using ModeBuilder = bool (*)(Engine& engine, const Options& options);

struct GameMode {
    const char* name;  // the --sandbox value; "" is the game
    ModeBuilder build;
};

// The mode for a --sandbox name, or null.
const GameMode* FindMode(const std::string& name);
std::string ModeNames();

bool BuildMainScene(Engine& engine, const Options& options);
bool BuildSandboxPhysics(Engine& engine, const Options& options);
bool BuildSandboxUi(Engine& engine, const Options& options);
bool BuildSandboxDesigns(Engine& engine, const Options& options);
bool BuildSandboxVideo(Engine& engine, const Options& options);

}  // namespace vantor
