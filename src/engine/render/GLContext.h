// Whether a GL context is live, and which one: GPU objects made under an earlier context are
// forgotten rather than deleted, so textures and meshes can outlive the window safely.
#pragma once

#include <cstdint>

namespace vantor {

namespace GLContext {

bool Current();
// Increases every time a context is made; 0 before the first.
uint32_t Generation();
void Began();
void Ended();

}  // namespace GLContext

}  // namespace vantor
