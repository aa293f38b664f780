// The glow of a cube: a child object holding a slightly larger additive shell. Most cubes never
// glow, so the child is made when the glow is first shown (Show) rather than with the cube.
#pragma once

#include "core/Color.h"
#include "engine/scene/Component.h"

namespace vantor {

class SceneObject;

class Halo : public Component {
    VANTOR_COMPONENT(Halo)
public:
    // Adds a hidden child "Halo" to `parent` with the glow shell; returns the child.
    static SceneObject* Attach(SceneObject* parent, const Color& color = Color(1.0f, 0.55f, 0.2f, 0.6f),
                               float scale = 1.35f);
    // Shows `parent`'s glow, making it first when it has none; returns the glow child.
    static SceneObject* Show(SceneObject* parent);
    // The glow child of `parent`, or null when it was never made.
    static SceneObject* Of(const SceneObject* parent);
};

}  // namespace vantor
