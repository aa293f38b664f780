// The glow of a cube: a child object holding a slightly larger additive shell, hidden until the
// game shows it (SetActive(true) on the child).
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
};

}  // namespace vantor
