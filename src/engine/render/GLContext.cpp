/*
 * Holds one flag and one counter for the process; Ended clears the flag but leaves the number
 * standing.
 */
#include "engine/render/GLContext.h"

namespace vantor {

namespace {
bool gCurrent = false;
uint32_t gGeneration = 0;
}  // namespace

namespace GLContext {

bool Current() { return gCurrent; }
uint32_t Generation() { return gGeneration; }
void Began() {
    gCurrent = true;
    ++gGeneration;
}
void Ended() { gCurrent = false; }

}  // namespace GLContext

}  // namespace vantor
