/*
 * Answers whether the plague is running; a build without the panel's header gets a constant false
 * instead.
 */
#include "level/CubeCalls.h"

#if __has_include("level/InfeccionCS.h")
#include "level/InfeccionCS.h"
#define VANTOR_HAS_PLAGUE_PANEL 1
#endif

namespace vantor::cubecalls {

bool PlagueActive() {
#ifdef VANTOR_HAS_PLAGUE_PANEL
    return InfeccionCS::instance && InfeccionCS::instance->isPlagueActive;
#else
    return false;
#endif
}

}  // namespace vantor::cubecalls
