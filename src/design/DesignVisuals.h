// The colour of a design cube: its mesh renderer's, or else that of the first Colorable component
// on its object.
#pragma once

#include <optional>

#include "core/Color.h"

namespace vantor {

class SceneObject;

namespace design {

// False when the cube has nothing to colour.
bool SetCubeColor(SceneObject* cube, const Color& color);
std::optional<Color> GetCubeColor(const SceneObject* cube);

}  // namespace design
}  // namespace vantor
