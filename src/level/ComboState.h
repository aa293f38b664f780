// The level's combo counters, owned by the level controller, and the only operations that change
// them during play: a bomb's contact and the settlement of a destroyed bomb.
#pragma once

#include <vector>

namespace vantor {

struct ComboState {
    int newCombo = 0;   // the chain value the bomb in flight will reach
    int pastCombo = 0;  // the chain value committed by the last destroyed bomb
    int comboSuma = 0;  // the level purse: bombs that committed a chain of 2 or more
    int maxCombo = 0;   // the best chain of the finished level
    std::vector<int> comboCancelled;  // one 0 per loose contact since the last settlement
    std::vector<int> combosReached;   // chains recorded when they broke or the level was cleared

    // What settling one bomb did.
    struct Settlement {
        bool lost = false;    // it had touched something loose
        int brokenChain = 0;  // the chain of 2 or more that broke with it (recorded), else 0
        int chain = 0;        // the chain it leaves; 2 or more earns a coin
    };

    // A contact with a standing (kinematic) body continues the chain; a loose body cancels it.
    void StandingContact() { newCombo = pastCombo + 1; }
    void LooseContact() {
        newCombo = 0;
        comboCancelled.push_back(0);
    }
    Settlement Settle();
    // At a build: everything back to zero and empty.
    void Reset() { *this = ComboState{}; }
    // At the end of a level: the best chain recorded becomes maxCombo; the rest starts again.
    void Close();
};

}  // namespace vantor
