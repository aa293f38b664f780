// Rigid-body physics on Bullet: bodies, colliders, joints, contacts, queries and layers.
//
// A RigidBody and its colliders sit on the same scene object (a collider without a body is
// static). Kinematic bodies follow their scene objects (and so their parents); dynamic bodies
// write their pose back to their object after each step. Contact begins are gathered after each
// step and dispatched to every component of both objects (OnCollisionEnter), once per new pair.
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
    float drag = 0, angularDrag = 0.05f;
    // Continuous collision for small fast bodies (bombs).
    bool continuousCollision = false;

    void AddForce(const Vec3& f, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, falling off linearly to zero at `radius`; no upward modifier.
    void AddExplosionForce(float force, const Vec3& position, float radius, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    Vec3 position() const;  // the body's current world position

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::unique_ptr<Impl> impl_;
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

    struct Impl;
    Impl* impl() const { return impl_.get(); }

protected:
    std::unique_ptr<Impl> impl_;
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

    // The other body; null joins this body to the world where it stands.
    Ref<RigidBody> connectedBody;
    bool exists() const;  // false once destroyed or broken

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

    static PhysicsWorld* Get();  // of the current engine, or null

    void SetGravity(const Vec3& g);
    Vec3 gravity() const;

    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers) const;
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
