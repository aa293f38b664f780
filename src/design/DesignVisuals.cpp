/*
 * Finds the component that carries a cube's colour and reads or writes it there. Both directions
 * share one lookup, so a colour is read back from where it was set.
 */
#include "design/DesignVisuals.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/SceneObject.h"

namespace vantor::design {

namespace {
Colorable* ColorableOf(const SceneObject* cube) {
    if (!cube) return nullptr;
    // The renderer is asked for first, so it wins even over a Colorable placed earlier in the
    // component list.
    if (auto* renderer = cube->GetComponent<MeshRenderer>()) return renderer;
    for (const auto& c : cube->components())
        if (auto* colorable = dynamic_cast<Colorable*>(c.get())) return colorable;
    return nullptr;
}
}  // namespace

bool SetCubeColor(SceneObject* cube, const Color& color) {
    Colorable* colorable = ColorableOf(cube);
    if (!colorable) return false;
    colorable->SetColor(color);
    return true;
}

std::optional<Color> GetCubeColor(const SceneObject* cube) {
    const Colorable* colorable = ColorableOf(cube);
    if (!colorable) return std::nullopt;
    return colorable->GetColor();
}

}  // namespace vantor::design
