// What a component learns when its object's body begins touching another, or enters a trigger.
#pragma once

#include "core/Math.h"

namespace vantor {

class SceneObject;
class RigidBody;
class Collider;

struct Collision {
    SceneObject* other = nullptr;     // the object of the other collider
    Collider* otherCollider = nullptr;
    RigidBody* otherBody = nullptr;   // null when the other object has no rigid body
    bool otherKinematic = false;      // the other body is kinematic (or static: no body)
    Vec3 point{0};                    // a contact point in world space
    Vec3 normal{0};                   // from the other body toward this one
};

}  // namespace vantor
