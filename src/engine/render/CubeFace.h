// The face picture of a design cube: white with a soft darker rim, so neighbouring cubes of one
// colour still read as separate cubes. The level's cubes, previews and thumbnails share it.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace vantor {

std::shared_ptr<Texture> MakeCubeFaceTexture();

}  // namespace vantor
