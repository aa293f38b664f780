/*
 * Settles a destroyed bomb against the contacts gathered since the last settlement, and closes the
 * counters when a level ends.
 */
#include "level/ComboState.h"

#include <algorithm>

namespace vantor {

ComboState::Settlement ComboState::Settle() {
    Settlement s;
    if (comboCancelled.empty()) {
        pastCombo = newCombo;  // a bomb that touched nothing standing repeats the chain
    } else {
        // With pastCombo 3, a loose contact records 3 as broken and leaves chain 0, so comboSuma
        // stays put.
        if (pastCombo > 1) {
            combosReached.push_back(pastCombo);
            s.brokenChain = pastCombo;
        }
        s.lost = true;
        pastCombo = 0;
        newCombo = 0;
    }
    if (pastCombo > 1) comboSuma += 1;
    s.chain = pastCombo;
    comboCancelled.clear();
    return s;
}

void ComboState::Close() {
    newCombo = 0;
    pastCombo = 0;
    maxCombo = combosReached.empty() ? 0 : *std::max_element(combosReached.begin(), combosReached.end());
    comboCancelled.clear();
    combosReached.clear();
}

}  // namespace vantor
