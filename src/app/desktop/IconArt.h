// The game's icon, drawn in code (IconArt.cpp).
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace vantor {

// The icon, `size` pixels a side, with clear rounded corners.
std::unique_ptr<Texture> DrawGameIcon(int size);

}  // namespace vantor
