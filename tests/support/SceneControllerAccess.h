// Direct access to the level controller's own state, for tests that start from a state no
// sequence of play reaches quickly: mode flags no mode would leave, combo counters mid-chain.
#pragma once

#include "level/SceneController.h"

namespace vantor {

struct SceneControllerTestAccess {
    // Sets the four mode flags as they stand, without choosing a mode.
    static void SetModeFlags(SceneController& sc, bool normal, bool bonus, bool special, bool phoenix) {
        sc.isNormal = normal;
        sc.isBonus = bonus;
        sc.isSpecial = special;
        sc.isPhoenix = phoenix;
    }
    static ComboState& Combo(SceneController& sc) { return sc.combo_; }
};

}  // namespace vantor
