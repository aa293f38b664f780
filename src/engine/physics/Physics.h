// Rigid-body physics on Bullet: bodies, colliders, joints, contacts, queries and layers.
//
// A RigidBody and its colliders sit on the same scene object (a collider without a body is
// static; several colliders make one compound shape). Collider sizes follow the object's world
// scale. Bodies are built at the next physics step (or at once when asked for their motion).
// Before each step the world reads the objects whose world pose stamp moved on: static
// and kinematic bodies follow their objects, and so their parents; a dynamic body whose object was
// moved is placed there. After each step dynamic bodies write their pose back to their objects.
// A kinematic body that does not move sleeps and costs nothing; one that moves wakes.
// Contact begins are gathered after each step from Bullet's manifolds (a pair begins at a point of
// depth >= 0 and stays in contact while its manifold holds points) and dispatched to every
// component of both objects, once per new pair; trigger colliders report enter and exit instead.
// Joints take hold at the next physics step; a dynamic body held by a joint never sleeps.
// Friction of two surfaces combines as the lower of the two; bodies sleep below 0.2 m/s and
// 0.2 rad/s after 2 s.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "engine/Engine.h"
#include "engine/scene/Component.h"

namespace vantor {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

// Named layers 0..31 (0 is "Default").
namespace Layers {
int NameToLayer(const std::string& name);  // -1 when unknown
std::string LayerToName(int layer);
int Define(int layer, const std::string& name);
LayerMask Mask(std::initializer_list<const char*> names);
}  // namespace Layers

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Collider;
class RigidBody;
class PhysicsWorld;
struct Proxy;

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    SceneObject* object() const;
};

class RigidBody : public Component {
    VANTOR_COMPONENT(RigidBody)
public:
    RigidBody();
    RigidBody(const RigidBody& o);
    ~RigidBody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k);  // kinematic to dynamic keeps no stale motion
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    // Read when the body is built or changes kind.
    float drag = 0, angularDrag = 0.05f;
    // Continuous collision for small fast bodies (bombs); read when the body is built.
    bool continuousCollision = false;
    // A kinematic body with a single centred collider that stands still on its parent: with this
    // set it becomes a part of one body shared with its standing siblings, so that a parent
    // carrying thousands of them costs about one body and they are never paired with each other.
    // It takes a body of its own again as soon as it moves on its parent, changes parent, stops
    // being kinematic or is joined by its own joint; contacts, joints to it and queries still
    // name it and its collider. Read when the body is built.
    bool standsOnParent = false;

    void AddForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, falling off linearly to zero at `radius`; no upward modifier.
    void AddExplosionForce(float force, const Vec3& position, float radius, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;  // a kinematic body sleeps while it stands still
    void WakeUp();
    void Sleep();
    Vec3 position() const;  // the body's current world position

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The physics world's side of the body; held in place, as every cube of a design has one.
    struct Impl {
        Proxy* proxy = nullptr;
    };
    Impl* impl() const { return &impl_; }

private:
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    mutable Impl impl_;
};

// What a collider adds to its object's body, in the object's local units.
struct ColliderShape {
    enum class Kind { Box, Sphere } kind = Kind::Box;
    Vec3 center{0};
    Vec3 size{1};       // box: full size
    float radius = 0.5f;  // sphere
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& o);
    ~Collider() override;

    bool isTrigger = false;
    float friction = 0.5f;
    float restitution = 0;
    RigidBody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl {
        Proxy* proxy = nullptr;
    };
    Impl* impl() const { return &impl_; }

protected:
    mutable Impl impl_;
};

class BoxCollider : public Collider {
    VANTOR_COMPONENT(BoxCollider)
public:
    Vec3 center{0};
    Vec3 size{1};  // in local units; the world size follows the object's scale
    ColliderShape shape() const override { return {ColliderShape::Kind::Box, center, size, 0}; }
};

class SphereCollider : public Collider {
    VANTOR_COMPONENT(SphereCollider)
public:
    Vec3 center{0};
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    ColliderShape shape() const override { return {ColliderShape::Kind::Sphere, center, Vec3(0), radius}; }
};

class Joint : public Component {
public:
    Joint();
    Joint(const Joint& o);
    ~Joint() override;

    // The other body; null joins this body to the world where it stands. Set it before the next
    // physics step, when the joint takes hold with the two bodies' poses of that moment.
    Ref<RigidBody> connectedBody;
    bool exists() const;  // false once destroyed, or broken because a body it held went away

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }
    enum class Kind { Fixed, Hinge };
    virtual Kind kind() const = 0;

protected:
    std::unique_ptr<Impl> impl_;
};

class FixedJoint : public Joint {
    VANTOR_COMPONENT(FixedJoint)
public:
    Kind kind() const override { return Kind::Fixed; }
};

class HingeJoint : public Joint {
    VANTOR_COMPONENT(HingeJoint)
public:
    Vec3 anchor{0};   // local to this object
    Vec3 axis{1, 0, 0};
    Kind kind() const override { return Kind::Hinge; }
};

// The physics world of an engine; add it with engine.AddSystem(std::make_unique<PhysicsWorld>()).
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* Current();  // of the current engine, or null

    void SetGravity(const Vec3& g);
    Vec3 gravity() const;

    // How the broadphase finds the pairs of bodies whose bounds meet. Off (Bullet's own way): a
    // body looks for its pairs, walking both of the broadphase's trees, each time it moves out of
    // its bounds. On: the pairs of a step are found at once, tree against tree, after every body
    // has moved; far cheaper when hundreds of bodies move together (a blast's loose cubes), but the
    // pairs come in another order, so bodies take paths that differ from the default's in their
    // last bits. The game's world has it on.
    void SetPairsFoundOncePerStep(bool on);

    // Colliders touching or inside the sphere, in the broadphase's order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers) const;
    // The first collider along the ray within maxDistance; a collider the ray starts inside is
    // not hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e9f,
                 LayerMask mask = kAllLayers) const;

    void FixedStep(float dt) override;
    void FrameEnd() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantor
