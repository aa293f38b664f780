// The colour of a design cube: whatever Colorable component its object carries (the mesh
// renderer in the game, a plain swatch in headless tools).
#pragma once

#include <optional>

#include "core/Color.h"

namespace vantor {

class SceneObject;

namespace design {

// Sets the colour of the first Colorable component on `cube`; false when it has none.
bool SetCubeColor(SceneObject* cube, const Color& color);
std::optional<Color> GetCubeColor(const SceneObject* cube);

}  // namespace design
}  // namespace vantor
