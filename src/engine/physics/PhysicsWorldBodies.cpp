// Bodies behind PhysicsWorld: proxies of scene objects, the shapes built from their colliders,
// building and rebuilding Bullet bodies, and the transform sync both ways around each step.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

constexpr float kSleepLinear = 0.2f;   // m/s
constexpr float kSleepAngular = 0.2f;  // rad/s


// The tolerance grows with the size: 2 and 2.000001 count as equal, 2 and 2.00001 do not. A scale
// that is not a number never compares equal, so it leads to a rebuild, where BuildPose replaces it
// with 1.
bool SameScale(const Vec3& a, const Vec3& b) {
    const Vec3 d = glm::abs(a - b);
    return d.x <= 1e-6f * std::abs(a.x) + 1e-9f && d.y <= 1e-6f * std::abs(a.y) + 1e-9f &&
           d.z <= 1e-6f * std::abs(a.z) + 1e-9f;
}

bool Finite(const Vec3& p, const Quat& q) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.w) &&
           std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

void LogBadPose(const SceneObject* o) {
    Log::Error("Physics: " + o->name() + " has a position or rotation that is not a number; its body stays where it was");
}

}  // namespace

// ---- shapes ----

void SnappedBoxShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    // Bounds are rounded outward to whole grid cells, so they still contain the box but stay the
    // same during small moves. With a grid of 0.25, an extent from 0.30 to 0.80 becomes 0.25 to
    // 1.00.
    btBoxShape::getAabb(t, aabbMin, aabbMax);
    for (int i = 0; i < 3; ++i) {
        aabbMin[i] = std::floor(aabbMin[i] / grid_) * grid_;
        aabbMax[i] = std::ceil(aabbMax[i] / grid_) * grid_;
    }
}

// Gives a moving box a twin with snapped bounds, cached by the plain shape so that all bodies
// sharing that shape share the twin. Shapes that are not boxes, or are snapped already, come back
// unchanged.
btCollisionShape* PhysicsWorld::Impl::MovingShape(btCollisionShape* shape) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || dynamic_cast<SnappedBoxShape*>(shape)) return shape;
    auto& slot = snapped[shape];
    if (!slot) {
        const auto* box = static_cast<btBoxShape*>(shape);
        const btVector3 h = box->getHalfExtentsWithMargin();
        // The cell is the smallest half extent but at least 0.25: half extents 0.5, 1 and 2 give
        // 0.5, while a box with a half extent of 0.05 gets 0.25. The extents passed in include the
        // margin, so the outer size is that of the plain box.
        slot = std::make_unique<SnappedBoxShape>(h, std::max(0.25f, std::min({h.x(), h.y(), h.z()})));
        slot->setMargin(box->getMargin());
    }
    return slot.get();
}

// ---- Proxy ----

Collider* Proxy::ColliderForPart(int part) const {
    // Only a compound's child index names a part. For a single shape, or an index out of range,
    // the first collider answers; without colliders the result is null.
    if (parts.empty()) return nullptr;
    if (compound && part >= 0 && static_cast<size_t>(part) < parts.size()) return parts[static_cast<size_t>(part)];
    return parts.front();
}

Proxy* PhysicsWorld::Impl::ProxyOf(SceneObject* obj, bool create) {
    if (auto* p = static_cast<Proxy*>(obj->physicsProxy)) return p;
    if (!create) return nullptr;
    auto* p = new Proxy();
    p->world = this;
    p->obj = obj;
    // The id becomes the body's user index and one half of the contact pair key, so two live
    // proxies must not share it. GatherContacts ignores indices that are not positive.
    p->id = nextId++;
    ListProxy(p);
    obj->physicsProxy = p;
    return p;
}

void PhysicsWorld::Impl::Queue(Proxy* p) {
    if (p->queued || !p->alive) return;
    p->queued = true;
    queue.push_back(p);
}

void PhysicsWorld::Impl::FlushQueue() {
    if (queue.empty()) return;
    // Members joining groups here get their tree leaves once, after the whole queue.
    batching = true;
    // The flag is checked again because EnsureBuilt may have built an entry early and left it in
    // the queue. Walking by index stays valid if the queue grows during a build.
    for (size_t i = 0; i < queue.size(); ++i)
        if (Proxy* p = queue[i]; p->alive && p->queued) Build(p);
    batching = false;
    queue.clear();
    SettleGroups();
}

// Builds at once for a caller that needs the body before the next step. The stale queue entry does
// no harm, since Build clears the flag that FlushQueue tests.
void PhysicsWorld::Impl::EnsureBuilt(Proxy* p) {
    if (p && p->alive && p->queued) Build(p);
}

void PhysicsWorld::Impl::SetDynamicListed(Proxy* p, bool listed) {
    if (listed == (p->dynIndex != Proxy::kUnlisted)) return;
    if (listed) {
        p->dynIndex = static_cast<uint32_t>(dynamics.size());
        dynamics.push_back(p);
    } else {
        // The last entry fills the gap, so removal takes constant time but changes the order.
        // Taking index 0 out of three moves index 2 to 0. The unlisted mark is written at the end
        // because p may itself be the last entry.
        Proxy* last = dynamics.back();
        dynamics[p->dynIndex] = last;
        last->dynIndex = p->dynIndex;
        dynamics.pop_back();
        p->dynIndex = Proxy::kUnlisted;
    }
}

// Listed in no particular order: taking one out moves the last into its place.
void PhysicsWorld::Impl::SetKinematicAwake(Proxy* p, bool awake) {
    if (awake == p->kinematicAwake()) return;
    if (awake) {
        p->awakeIndex = static_cast<uint32_t>(awakeKinematic.size());
        awakeKinematic.push_back(p);
    } else {
        Proxy* last = awakeKinematic.back();
        awakeKinematic[p->awakeIndex] = last;
        last->awakeIndex = p->awakeIndex;
        awakeKinematic.pop_back();
        p->awakeIndex = Proxy::kUnlisted;
    }
}

void PhysicsWorld::Impl::RemoveFromWorld(Proxy* p) {
    if (!p->inWorld) return;
    world->removeRigidBody(p->body.get());
    p->inWorld = false;
}

void PhysicsWorld::Impl::AddToWorld(Proxy* p) {
    if (p->inWorld) return;
    world->addRigidBody(p->body.get());
    p->inWorld = true;
}

void PhysicsWorld::Impl::Release(Proxy* p) {
    if (!p->alive) return;
    // Cleared first, so a second call returns at once and Queue, Build and Dispatch leave the
    // proxy alone from here on. The memory stays valid until FreeGraveyard.
    p->alive = false;
    // Walks a copy, so the proxy's own list may change while its joints are broken.
    for (Joint::Impl* j : std::vector<Joint::Impl*>(p->joints)) {
        BreakJoint(j);
        j->broken = true;
    }
    DropFromGroup(p);
    RemoveFromWorld(p);
    SetDynamicListed(p, false);
    // Left in the build queue (skipped there) until the graveyard is freed: a design's cubes
    // going together must not each search the queue.
    if (p->queued) deadInQueue = true;
    SetKinematicAwake(p, false);
    // Both lists are purged so that the next GatherContacts cannot report a trigger exit for a
    // dead proxy.
    if (!triggers.empty())
        std::erase_if(triggers, [p](const TriggerPair& t) { return t.a == p || t.b == p; });
    if (!triggersPrev.empty())
        std::erase_if(triggersPrev, [p](const TriggerPair& t) { return t.a == p || t.b == p; });
    if (p->obj->physicsProxy == p) p->obj->physicsProxy = nullptr;
    UnlistProxy(p);
    if (p->movedListed) std::erase(movedMembers, p);
    p->movedListed = false;
    graveyard.push_back(p);
}

void PhysicsWorld::Impl::FreeGraveyard() {
    // Dispatch still holds raw proxy pointers in its events and on its stack, so nothing is
    // deleted until it has finished.
    if (dispatching) return;
    if (deadInQueue) {
        // Dead entries must leave the queue before the proxies are deleted, or FlushQueue would
        // read freed memory.
        std::erase_if(queue, [](const Proxy* p) { return !p->alive; });
        deadInQueue = false;
    }
    CompactGroups();
    for (Proxy* p : graveyard) delete p;
    graveyard.clear();
    for (StandingGroup* g : emptyGroups) delete g;
    emptyGroups.clear();
}

// Shapes are shared by final size, not by collider, so a returned shape must not be altered for
// one body. The first number of the key keeps boxes and spheres apart.
btCollisionShape* PhysicsWorld::Impl::SharedShape(const ColliderShape& s, const Vec3& scale) {
    const Vec3 sc = glm::abs(scale);
    std::tuple<int, float, float, float> key;
    if (s.kind == ColliderShape::Kind::Box) {
        // Half extents are taken after scaling, with mirrored scales folded to positive: size (2,
        // 1, 1) at scale (1, -3, 1) gives (1, 1.5, 0.5). The floor of 1e-3 keeps a flattened box
        // from having no thickness.
        const Vec3 h = glm::max(glm::abs(s.size) * sc * 0.5f, Vec3(1e-3f));
        key = {0, h.x, h.y, h.z};
    } else {
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 1)
        // becomes 1.
        const float r = std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), 1e-3f);
        key = {1, r, 0, 0};
    }
    auto& slot = shapes[key];
    if (!slot) {
        if (std::get<0>(key) == 0) {
            const btVector3 h(std::get<1>(key), std::get<2>(key), std::get<3>(key));
            auto box = std::make_unique<btBoxShape>(h);
            const float smallest = std::min({h.x(), h.y(), h.z()});
            // Bullet's usual margin of 0.04 would take up most of a thin box, so it shrinks with
            // the box: a half extent of 0.05 gets a margin of 0.01.
            if (smallest < 0.2f) box->setMargin(smallest * 0.2f);
            slot = std::move(box);
        } else {
            slot = std::make_unique<btSphereShape>(std::get<1>(key));
        }
    }
    return slot.get();
}

btCollisionShape* PhysicsWorld::Impl::MakeShape(Proxy* p, std::unique_ptr<btCompoundShape>& compound) {
    // The compound's children are added in the order of this copy, so a child index from a contact
    // finds its collider in ColliderForPart.
    p->parts = p->colliders;
    compound.reset();
    if (p->parts.empty()) {
        p->trigger = false;
        return &emptyShape;
    }
    // One solid collider makes the whole body solid; it is a trigger only if every part is one.
    p->trigger = std::all_of(p->parts.begin(), p->parts.end(), [](Collider* c) { return c->isTrigger; });
    if (p->parts.size() == 1) {
        const ColliderShape s = p->parts[0]->shape();
        // A centred single collider can use the shared shape directly. An offset one needs a
        // compound around it, because the shared shape has no place for the offset.
        if (s.center == Vec3(0)) return SharedShape(s, p->scale);
    }
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(p->parts.size()));
    for (Collider* c : p->parts) {
        const ColliderShape s = c->shape();
        btTransform local = btTransform::getIdentity();
        local.setOrigin(ToBt(s.center * p->scale));
        compound->addChildShape(local, SharedShape(s, p->scale));
    }
    return compound.get();
}

void PhysicsWorld::Impl::ApplyActivation(Proxy* p) {
    if (!p->alive || !p->body || !p->dynamic()) return;
    btRigidBody* b = p->body.get();
    if (!p->joints.empty()) {
        // A jointed body must keep following its partner, so it never falls asleep.
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b->getActivationState() == DISABLE_DEACTIVATION) {
        // Forced, because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION.
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
}

// Reads the pose and scale to build with. It also sets p->scale, which MakeShape needs, so it must
// run first. A bad pose falls back to where the body is now, or to the origin if there is no body
// yet.
btTransform PhysicsWorld::Impl::BuildPose(Proxy* p) {
    SceneObject* o = p->obj;
    Vec3 pos = o->position();
    Quat rot = glm::normalize(o->rotation());
    // Marks this pose as seen, so the next SyncFromScene does not take it for a new move.
    p->seenPose = o->worldPoseStamp();
    if (!Finite(pos, rot)) {
        LogBadPose(o);
        pos = p->body ? FromBt(p->body->getWorldTransform().getOrigin()) : Vec3(0);
        rot = p->body ? FromBt(p->body->getWorldTransform().getRotation()) : math::Identity();
    }
    p->scale = o->lossyScale();
    if (!std::isfinite(p->scale.x) || !std::isfinite(p->scale.y) || !std::isfinite(p->scale.z)) {
        Log::Error("Physics: " + o->name() + " has a scale that is not a number; its colliders keep their own size");
        p->scale = Vec3(1);
    }
    return btTransform(ToBt(rot), ToBt(pos));
}

BodySettings PhysicsWorld::Impl::SettingsFor(const Proxy* p, btCollisionShape* shape) const {
    BodySettings s;
    s.shape = shape;
    s.dynamic = p->dynamic();
    s.kinematic = p->kinematic();
    // Bullet treats mass 0 as immovable, so a dynamic body keeps at least 1e-4.
    s.mass = s.dynamic ? std::max(p->rb->mass(), 1e-4f) : 0;
    if (s.dynamic) {
        // The empty shape offers no extent to derive inertia from, so the body turns like a solid
        // unit cube: mass 3 gives 0.5 on each axis.
        if (shape == &emptyShape)
            s.inertia = btVector3(1, 1, 1) * (s.mass / 6);
        else
            shape->calculateLocalInertia(s.mass, s.inertia);
    }
    // A body has one friction and one restitution, and the first collider supplies both; those of
    // further colliders have no effect.
    const Collider* first = p->parts.empty() ? nullptr : p->parts.front();
    s.friction = first ? first->friction : 0.5f;
    s.restitution = first ? first->restitution : 0.0f;
    s.linearDamping = p->rb ? std::clamp(p->rb->drag, 0.0f, 1.0f) : 0.0f;
    s.angularDamping = p->rb ? std::clamp(p->rb->angularDrag, 0.0f, 1.0f) : 0.0f;
    return s;
}

void PhysicsWorld::Impl::CreateBody(Proxy* p, const BodySettings& s, const btTransform& pose) {
    // There is no motion state, so poses pass directly through the body's world transform in
    // SyncFromScene and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo ci(s.mass, nullptr, s.shape, s.inertia);
    ci.m_startWorldTransform = pose;
    ci.m_friction = s.friction;
    ci.m_restitution = s.restitution;
    ci.m_linearDamping = s.linearDamping;
    ci.m_angularDamping = s.angularDamping;
    ci.m_linearSleepingThreshold = kSleepLinear;
    ci.m_angularSleepingThreshold = kSleepAngular;
    p->body = std::make_unique<btRigidBody>(ci);
    p->body->setUserPointer(p);
    p->body->setUserIndex(static_cast<int>(p->id));
}

void PhysicsWorld::Impl::RefitBody(Proxy* p, const BodySettings& s, const btTransform& pose) {
    btRigidBody* b = p->body.get();
    // Must be read before setMassProps and ApplyFlags overwrite the old kind.
    const bool switched = ((b->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0) != s.kinematic ||
                          (b->getInvMass() != 0) != s.dynamic;
    b->setCollisionShape(s.shape);
    b->setMassProps(s.mass, s.inertia);
    b->updateInertiaTensor();
    b->setFriction(s.friction);
    b->setRestitution(s.restitution);
    b->setDamping(s.linearDamping, s.angularDamping);
    // A dynamic body that stays dynamic keeps its pose and velocity, so changing its mass or
    // colliders in flight does not stop it.
    if (s.dynamic && !switched) return;
    // Static and kinematic bodies stand where their objects are; a body changing kind starts from
    // rest where it stands.
    const btTransform at = s.dynamic ? b->getWorldTransform() : pose;
    b->setWorldTransform(at);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // transform. Leaving the old one would turn the placement into a sudden push.
    b->setInterpolationWorldTransform(at);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
}

void PhysicsWorld::Impl::ApplyFlags(Proxy* p, const BodySettings& s) {
    btRigidBody* b = p->body.get();
    // Only these two flags are cleared; the static flag belongs to setMassProps and must survive.
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p->trigger || s.shape == &emptyShape) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->setCollisionFlags(flags);
    if (p->rb && p->rb->useGravity()) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from assigning gravity later. What the body already
        // carries has to be zeroed as well.
        b->setGravity(btVector3(0, 0, 0));
    }
    if (s.dynamic && p->rb->continuousCollision && s.shape != &emptyShape) {
        btVector3 lo, hi;
        s.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // The sweep is sized by the thinnest direction. With a smallest half extent of 0.5,
        // sweeping starts at moves above 0.25 per step, using a sphere of radius 0.4 that fits
        // inside the body.
        const float r = std::min({half.x(), half.y(), half.z()});
        b->setCcdMotionThreshold(r * 0.5f);
        b->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
    }
}

// Brings a proxy in line with its object and components, for the first time or again. It ends in
// one of two ways: as a member of a standing group without a body of its own, or with its own body
// in the world.
void PhysicsWorld::Impl::Build(Proxy* p) {
    p->queued = false;
    if (!p->alive) return;
    const btTransform pose = BuildPose(p);
    // Joints held by a standing member are made again on whatever body carries it next.
    std::vector<Joint::Impl*> held;
    if (p->group) {
        held = p->joints;
        for (Joint::Impl* j : held) BreakJoint(j);
        LeaveGroup(p);
        ListProxy(p);
    }
    // Taken out before anything changes, since Bullet sorts a body into static or moving when it
    // is added and keeps contact pairs made for the old shape.
    RemoveFromWorld(p);
    std::unique_ptr<btCompoundShape> compound;
    const BodySettings s = SettingsFor(p, MakeShape(p, compound));
    // The finite test also catches positions that are valid but huge: in single precision 1e20
    // squared overflows to infinity. A member whose joints were just broken gets its own body
    // instead.
    if (held.empty() && CanStand(p) && std::isfinite(pose.getOrigin().length2())) {
        // Its own body, if it had one, is no longer needed: the group's carries its shape.
        SetDynamicListed(p, false);
        SetKinematicAwake(p, false);
        p->body.reset();
        p->compound.reset();
        // SyncFromScene no longer visits this proxy; a member's moves arrive through movedMembers.
        UnlistProxy(p);
        JoinGroup(p, s, pose);
        // Outside FlushQueue nobody settles the groups later, so it happens here.
        if (!batching) SettleGroups();
        return;
    }
    if (!p->body)
        CreateBody(p, s, pose);
    else
        RefitBody(p, s, pose);
    // The old compound is replaced only now, because until RefitBody the body still pointed at it.
    p->compound = std::move(compound);
    // The flags must be set before adding: addRigidBody reads them to choose the collision filter
    // and to decide whether the body receives world gravity.
    ApplyFlags(p, s);
    AddToWorld(p);
    SetDynamicListed(p, s.dynamic);
    // A rebuilt body leaves the list of moving kinematic bodies: a kinematic one sleeps until its
    // object moves again, and one that stopped being kinematic must not be put to sleep (with its
    // velocity cleared) as a kinematic body that stood still.
    SetKinematicAwake(p, false);
    btRigidBody* b = p->body.get();
    if (s.dynamic) {
        b->activate(true);
        ApplyActivation(p);
        // Makes WriteBack write this body after the next step even if it has fallen asleep by
        // then.
        p->wasActive = true;
    } else if (s.kinematic) {
        // A kinematic body that does not move costs nothing; it wakes when its object moves.
        b->forceActivationState(ISLAND_SLEEPING);
    }
    if (!held.empty()) RemakeJoints(held);
}

// ---- step ----

void PhysicsWorld::Impl::SyncFromScene() {
    CheckMovedMembers();
    for (size_t i = 0; i < proxies.size(); ++i) {
        Proxy* p = proxies[i];
        SceneObject* o = p->obj;
        const uint64_t stamp = o->worldPoseStamp();
        // The stamp changes with the world pose, so objects that did not move cost one comparison.
        if (stamp == p->seenPose) continue;
        p->seenPose = stamp;
        if (!p->inWorld) continue;
        const Vec3 pos(o->localToWorldMatrix()[3]);
        const Quat rot = glm::normalize(o->rotation());
        if (!Finite(pos, rot)) {
            LogBadPose(o);
            continue;
        }
        // Scale is baked into the shapes, so a new scale needs a rebuild. Without colliders it
        // makes no difference to the body.
        if (!p->colliders.empty() && !SameScale(o->lossyScale(), p->scale)) {
            Build(p);
            continue;
        }
        btRigidBody* b = p->body.get();
        const btTransform& cur = b->getWorldTransform();
        const btVector3 np = ToBt(pos);
        const btQuaternion nq = ToBt(rot);
        const btQuaternion cq = cur.getRotation();
        if ((cur.getOrigin() - np).length2() < 1e-12f && std::abs(cq.dot(nq)) > 1 - 1e-9f) continue;
        const btTransform t(nq, np);
        if (p->dynamic()) {
            // A moved dynamic body jumps to the new pose and keeps its velocity. It is woken
            // because its old support may be gone.
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            b->activate(true);
        } else if (p->kinematic()) {
            // The interpolation transform is left behind on purpose: Bullet divides the difference
            // by the step time to get the velocity that pushes other bodies. A move of 0.1 in a
            // step of 0.02 s gives 5 per second.
            b->setWorldTransform(t);
            p->movedStep = stepCount;
            if (!p->kinematicAwake()) {
                // While it moves, a box uses its twin with snapped bounds; the next Build puts the
                // plain shape back. It must be awake, as Bullet works out no velocity for sleeping
                // kinematic bodies.
                b->setCollisionShape(MovingShape(b->getCollisionShape()));
                b->activate(true);
                SetKinematicAwake(p, true);
            }
        } else {
            // Both transforms move together, so a static body gains no velocity, and its
            // broadphase bounds are refreshed at once.
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            world->updateSingleAabb(b);
        }
    }
    FollowParents();
}

void PhysicsWorld::Impl::WriteBack() {
    // Bodies mostly share a parent (the design's pivots): its inverse pose is worked out once.
    const SceneObject* parent = nullptr;
    Mat4 parentInverse(1);
    Quat parentInverseRot(1, 0, 0, 0);
    bool cached = false;
    for (size_t i = 0; i < dynamics.size(); ++i) {
        Proxy* p = dynamics[i];
        btRigidBody* b = p->body.get();
        const bool active = b->isActive();
        // A body is written while it is active and once more in the step it falls asleep, so the
        // object gets the final resting pose.
        if (!active && !p->wasActive) continue;
        p->wasActive = active;
        const btTransform& t = b->getWorldTransform();
        SceneObject* o = p->obj;
        const Vec3 pos = FromBt(t.getOrigin());
        const Quat rot = FromBt(t.getRotation());
        SceneObject* par = o->parent();
        if (!par) {
            o->SetLocalPositionAndRotation(pos, rot);
        } else {
            if (!cached || par != parent) {
                parent = par;
                parentInverse = glm::inverse(par->localToWorldMatrix());
                parentInverseRot = glm::inverse(par->rotation());
                cached = true;
            }
            // The world pose is expressed in the parent's space: with an unrotated, unscaled
            // parent at (10, 0, 0), a body at (12, 1, 0) gets the local position (2, 1, 0).
            o->SetLocalPositionAndRotation(Vec3(parentInverse * Vec4(pos, 1.0f)), glm::normalize(parentInverseRot * rot));
            // Moving an ancestor of the cached parent makes the cache stale.
            if (o->childCount() > 0 && parent->IsChildOf(o)) cached = false;
        }
        // Writing the pose changed the stamp. Recording it here keeps the next SyncFromScene from
        // treating the simulation's own result as a move made by the scene.
        p->seenPose = o->worldPoseStamp();
    }
}

void PhysicsWorld::Impl::SleepStillKinematics() {
    for (size_t i = 0; i < awakeKinematic.size();) {
        Proxy* p = awakeKinematic[i];
        // A body last moved in step 7 stays awake through step 7 and is put to sleep at the end of
        // step 8.
        if (p->movedStep == stepCount) {
            ++i;
            continue;
        }
        // It stood still for a whole step: its velocity is zero again, so it may sleep.
        btRigidBody* b = p->body.get();
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(ISLAND_SLEEPING);
        SetKinematicAwake(p, false);  // the last comes to index i, looked at next
    }
}

}  // namespace vantor
