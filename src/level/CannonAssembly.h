// Builds a ready cannon: the CanonController on its own object with the movable body, the skin
// anchor and the fire point under it, the aim target, the bomb container and the two bomb
// templates (kept under an inactive holder so that they never fly themselves).
//
// Left to the caller: `canvasGame`, the bomb-type button, the charge bar and its inputs, the
// materials, and SetActivateShoot(true) once taps on the game screen should fire. The level
// controller switches the cannon's object on when a level starts.
//
// Camera: a tap becomes the point 60 units in front of the main camera, moved onto the plane
// z = 0 where the design stands. With the camera on the z axis at z = -60 looking along +z the
// aim point is exactly under the finger; a camera farther back aims short of off-centre taps.
#pragma once

#include <memory>

#include "core/Math.h"

namespace vantor {

class CanonController;
class Mesh;
class Scene;
class SceneObject;

struct CannonBuild {
    // What the cannon hangs under (the world when null); the level controller puts it back at
    // `position` in that space when the player leaves a level.
    SceneObject* parent = nullptr;
    Vec3 position{0, -15.8f, -95};
    // Where the bomb templates are kept; an inactive "BombTemplates" root is made when null.
    SceneObject* templates = nullptr;
    // Drawn shape of the bombs; none when null (headless runs).
    std::shared_ptr<Mesh> bombMesh;
};

// The bomb template: a sphere of radius 0.5 before the cannon's scale, with continuous collision
// because a bomb crosses a cube's depth in one physics step.
SceneObject* BuildBombTemplate(Scene& scene, SceneObject* holder, const char* name, const std::shared_ptr<Mesh>& mesh);

CanonController* BuildCannon(Scene& scene, const CannonBuild& build = {});

}  // namespace vantor
