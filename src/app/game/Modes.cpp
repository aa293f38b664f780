/*
 * Finds a start mode by name in one fixed table that pairs names with scene builders, and lists
 * the sandbox names from it.
 */
#include "app/game/Modes.h"

#include <iterator>

namespace vantor {

namespace {
const GameMode kModes[] = {
    {"", BuildMainScene},
    {"physics", BuildSandboxPhysics},
    {"ui", BuildSandboxUi},
    {"designs", BuildSandboxDesigns},
    {"video", BuildSandboxVideo},
};
}  // namespace

const GameMode* FindMode(const std::string& name) {
    for (const GameMode& m : kModes)
        if (name == m.name) return &m;
    return nullptr;
}

std::string ModeNames() {
    std::string out;
    for (const GameMode& m : kModes) {
        // The game's own entry has an empty name.
        if (!*m.name) continue;
        if (!out.empty()) out += ", ";
        out += m.name;
    }
    return out;
}

}  // namespace vantor
