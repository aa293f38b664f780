// The physics components: rigid bodies, colliders and joints, and the layer names.
#include <algorithm>
#include <array>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

// On null the enabling component stays without a proxy or world, and its physics calls fall back
// to defaults or do nothing.
PhysicsWorld::Impl* CurrentWorld(const Component* c) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        Log::Error(std::string(c->TypeName()) + " on " + c->gameObject()->name() +
                   " has no physics world: add a PhysicsWorld to the engine first");
        return nullptr;
    }
    return w->impl();
}

// The world of the object's proxy when it has one (its other physics components made it), else
// the current engine's.
PhysicsWorld::Impl* WorldFor(const Component* c) {
    // Components of one object share one proxy, so a later one must join the world that proxy is
    // in, even if another engine is current by now.
    if (auto* p = static_cast<Proxy*>(c->gameObject()->physicsProxy)) return p->world;
    return CurrentWorld(c);
}

// The proxy once it is in the world, with its body built.
Proxy* Built(Proxy* p) {
    // Null also for a standing member, whose shape sits in its group's body: through this, its
    // velocities read zero and forces on it are ignored.
    if (!p) return nullptr;
    p->world->EnsureBuilt(p);
    return p->body ? p : nullptr;
}

}  // namespace

SceneObject* RaycastHit::object() const {
    if (collider) return collider->gameObject();
    return rigidbody ? rigidbody->gameObject() : nullptr;
}

// ---- RigidBody ----

RigidBody::RigidBody() = default;

// impl_ is not copied: two bodies must not claim one proxy, so the copy gets its own link in
// OnEnable.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      drag(o.drag),
      angularDrag(o.angularDrag),
      continuousCollision(o.continuousCollision),
      standsOnParent(o.standsOnParent),
      mass_(o.mass_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_) {}

RigidBody::~RigidBody() {
    if (impl_.proxy) OnDisable();
}

void RigidBody::OnEnable() {
    if (impl_.proxy) return;
    PhysicsWorld::Impl* w = WorldFor(this);
    if (!w) return;
    Proxy* p = w->ProxyOf(gameObject(), true);
    p->rb = this;
    impl_.proxy = p;
    // Only queued here, so that colliders enabled before the next step go into the same build.
    w->Queue(p);
}

void RigidBody::OnDisable() {
    Proxy* p = impl_.proxy;
    if (!p) return;
    // Cleared first, so that the later calls from OnDestroy and the destructor return at once.
    impl_.proxy = nullptr;
    p->rb = nullptr;
    if (p->colliders.empty()) {
        p->world->Release(p);
        return;
    }
    // The colliders stay as a static body: rebuilt at once, unless the object is going anyway.
    p->world->SetDynamicListed(p, false);
    if (p->body && !p->queued && !p->obj->isDestroying())
        p->world->Build(p);
    else
        p->world->Queue(p);
}

void RigidBody::OnDestroy() { OnDisable(); }

void RigidBody::SetMass(float m) {
    // Written as a negation so that NaN is refused along with zero and negative masses.
    if (!(m > 0)) {
        Log::Warning("RigidBody mass must be positive; " + std::to_string(m) + " ignored on " +
                     (gameObject() ? gameObject()->name() : std::string("?")));
        return;
    }
    mass_ = m;
    Proxy* p = impl_.proxy;
    if (!p || p->queued || !p->body || !p->dynamic()) return;
    btVector3 inertia(0, 0, 0);
    // An empty shape has no extent to work inertia out from, so the body turns like a solid unit
    // cube: m / 6 on each axis, 0.5 for a mass of 3.
    if (p->body->getCollisionShape() == &p->world->emptyShape)
        inertia = btVector3(1, 1, 1) * (m / 6);
    else
        p->body->getCollisionShape()->calculateLocalInertia(m, inertia);
    p->body->setMassProps(m, inertia);
    p->body->updateInertiaTensor();
    // Bullet holds a body's gravity as a force, acceleration times mass, so it is set again for
    // the new mass.
    if (useGravity_) p->body->setGravity(p->world->world->getGravity());
}

void RigidBody::SetUseGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    Proxy* p = impl_.proxy;
    if (!p || p->queued || !p->body) return;
    btRigidBody* b = p->body.get();
    if (g) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(p->world->world->getGravity());
    } else {
        // Zero gravity alone would not last: Bullet gives a dynamic body the world's gravity when
        // it is added or the world's gravity changes, unless this flag is set.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body is not integrated and would otherwise hang where it is until something woke
    // it.
    if (p->dynamic()) b->activate(true);
}

void RigidBody::SetIsKinematic(bool k) {
    if (isKinematic_ == k) return;
    // Set before the build, because the proxy's dynamic() and kinematic() read it from here.
    isKinematic_ = k;
    Proxy* p = impl_.proxy;
    if (!p) return;
    // Takes effect at once, so that forces applied right after act on the new kind of body.
    if (p->body)
        p->world->Build(p);
    else
        p->world->Queue(p);
}

Vec3 RigidBody::velocity() const {
    Proxy* p = Built(impl_.proxy);
    return p ? FromBt(p->body->getLinearVelocity()) : Vec3(0);
}

void RigidBody::SetVelocity(const Vec3& v) {
    Proxy* p = Built(impl_.proxy);
    if (!p || !p->dynamic()) return;
    p->body->setLinearVelocity(ToBt(v));
    // Setting zero does not wake a sleeping body.
    if (glm::dot(v, v) > 0) p->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    Proxy* p = Built(impl_.proxy);
    return p ? FromBt(p->body->getAngularVelocity()) : Vec3(0);
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    Proxy* p = Built(impl_.proxy);
    if (!p || !p->dynamic()) return;
    p->body->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) p->body->activate(true);
}

void RigidBody::AddForce(const Vec3& f, ForceMode mode) {
    Proxy* p = Built(impl_.proxy);
    if (!p || !p->dynamic()) return;
    btRigidBody* b = p->body.get();
    // Comes before the force, which a sleeping body would not act on.
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass: an acceleration of 3 on mass 2 goes in as force
            // 6 and comes out as 3 again. Force and Acceleration gather until the step; the two
            // modes below change the velocity at once.
            b->applyCentralForce(ToBt(f * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(f));
            break;
    }
}

void RigidBody::AddExplosionForce(float force, const Vec3& position, float radius, ForceMode mode) {
    Proxy* p = Built(impl_.proxy);
    if (!p || !p->dynamic()) return;
    const Vec3 d = FromBt(p->body->getCenterOfMassPosition()) - position;
    const float dist = glm::length(d);
    float falloff = 1;
    if (radius > 0) {
        if (dist >= radius) return;
        // With radius 10, a body 2.5 away gets 0.75 of the force. A radius of zero or less skips
        // this, and the full force acts at any distance.
        falloff = 1 - dist / radius;
    }
    // At the very centre there is no direction to normalise, so the push goes straight up instead
    // of dividing by zero.
    const Vec3 dir = dist > 1e-6f ? d / dist : Vec3(0, 1, 0);
    AddForce(dir * (force * falloff), mode);
}

bool RigidBody::IsSleeping() const {
    // Building comes first, as it may put the body into a standing group; a member then answers
    // with the state of the group's shared body.
    if (impl_.proxy) impl_.proxy->world->EnsureBuilt(impl_.proxy);
    const Proxy* p = impl_.proxy;
    if (p && p->group) return !BodyOf(p)->isActive();
    p = Built(impl_.proxy);
    return p && !p->body->isActive();
}

void RigidBody::WakeUp() {
    Proxy* p = Built(impl_.proxy);
    if (p && p->dynamic()) p->body->activate(true);
}

void RigidBody::Sleep() {
    Proxy* p = Built(impl_.proxy);
    // A body in DISABLE_DEACTIVATION is left alone, its velocity included.
    if (!p || !p->dynamic() || p->body->getActivationState() == DISABLE_DEACTIVATION) return;
    // Sleeping only pauses a body, so the velocities are cleared lest the old motion resume on
    // waking.
    p->body->setLinearVelocity(btVector3(0, 0, 0));
    p->body->setAngularVelocity(btVector3(0, 0, 0));
    p->body->setActivationState(ISLAND_SLEEPING);
}

Vec3 RigidBody::position() const {
    Proxy* p = impl_.proxy;
    // Unlike velocity(), this forces no build. While one is queued, or for a standing member
    // without a body, the object's own position is the answer.
    if (p && p->body && !p->queued) return FromBt(p->body->getWorldTransform().getOrigin());
    return gameObject() ? gameObject()->position() : Vec3(0);
}

// ---- Collider ----

Collider::Collider() = default;

Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      friction(o.friction),
      restitution(o.restitution) {}

Collider::~Collider() {
    if (impl_.proxy) OnDisable();
}

// An enabled collider names the enabled body on its proxy, null when it is static; one without a
// proxy searches its object.
RigidBody* Collider::attachedRigidbody() const {
    if (impl_.proxy) return impl_.proxy->rb;
    return GetComponent<RigidBody>();
}

void Collider::OnEnable() {
    if (impl_.proxy) return;
    PhysicsWorld::Impl* w = WorldFor(this);
    if (!w) return;
    Proxy* p = w->ProxyOf(gameObject(), true);
    p->colliders.push_back(this);
    impl_.proxy = p;
    w->Queue(p);
}

void Collider::OnDisable() {
    Proxy* p = impl_.proxy;
    if (!p) return;
    impl_.proxy = nullptr;
    p->colliders.Remove(this);
    // The proxy goes only with its last component; a body left without colliders keeps it.
    if (!p->rb && p->colliders.empty()) {
        p->world->Release(p);
    } else if (p->body && !p->queued && !p->obj->isDestroying()) {
        // Rebuilt at once: the body stays where it stood, without this shape.
        p->world->Build(p);
    } else {
        p->world->Queue(p);
    }
}

void Collider::OnDestroy() { OnDisable(); }

// ---- Joint ----

Joint::Joint() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

// The copy starts with a fresh Impl, so it can take hold even if the original is broken or
// destroyed. connectedBody still names the original's body until OnCloned.
Joint::Joint(const Joint& o) : Component(o), connectedBody(o.connectedBody), impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

Joint::~Joint() {
    // The world holds raw pointers to this Impl, so it must let go before the Impl is freed.
    if (impl_->world) impl_->world->BreakJoint(impl_.get());
}

bool Joint::exists() const { return !impl_->destroyed && !impl_->broken; }

void Joint::OnEnable() {
    // A broken or destroyed joint is not revived by enabling, and one already pending or built
    // must not enter pendingJoints twice.
    if (impl_->broken || impl_->destroyed || impl_->constraint || impl_->pending) return;
    PhysicsWorld::Impl* w = CurrentWorld(this);
    if (!w) return;
    impl_->world = w;
    impl_->pending = true;
    w->pendingJoints.push_back(impl_.get());
}

void Joint::OnDisable() {
    if (impl_->world) impl_->world->BreakJoint(impl_.get());
}

void Joint::OnDestroy() {
    // Set even when the joint never had a world, so exists() turns false either way.
    impl_->destroyed = true;
    if (impl_->world) impl_->world->BreakJoint(impl_.get());
}

void Joint::OnCloned(const CloneMap& map) {
    // Lets joints inside a cloned hierarchy hold the cloned bodies instead of the originals.
    if (RigidBody* b = connectedBody.Get()) connectedBody = map.Map(b);
}

// ---- layers ----

namespace Layers {
namespace {
// Built on first use, so the table is ready even for calls made during static initialisation.
// Layer 3 and those from 6 up start unnamed.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return Names()[static_cast<size_t>(layer)];
}

int Define(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32 || name.empty()) {
        Log::Error("Layer " + std::to_string(layer) + " \"" + name + "\" cannot be defined: layers are 0..31 with a name");
        return -1;
    }
    // Replaces any earlier name, which is then unknown. If two layers share a name, NameToLayer
    // finds the lower.
    Names()[static_cast<size_t>(layer)] = name;
    return layer;
}

// Default and Water give 1 | 16 = 17. Unknown or null names add no bit, so a list of only those
// gives 0, which selects no layer.
LayerMask Mask(std::initializer_list<const char*> names) {
    LayerMask m = 0;
    for (const char* name : names) {
        const int l = NameToLayer(name ? name : "");
        if (l < 0)
            Log::Warning(std::string("Unknown layer \"") + (name ? name : "") + "\" left out of a layer mask");
        else
            m |= 1u << l;
    }
    return m;
}
}  // namespace Layers

}  // namespace vantor
