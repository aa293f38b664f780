// The Bullet world behind PhysicsWorld: building bodies from scene objects, the step with its
// transform sync both ways, contact begins diffed from the manifolds, joints and queries.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

// Friction of two touching surfaces is the lower of the two.
btScalar MinFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::min(a->getFriction(), b->getFriction());
}

constexpr float kSleepLinear = 0.2f;   // m/s
constexpr float kSleepAngular = 0.2f;  // rad/s

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

uint64_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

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

bool InMask(const Proxy* p, LayerMask mask) {
    const int layer = p->obj->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

// ---- shapes ----

void SnappedBoxShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btBoxShape::getAabb(t, aabbMin, aabbMax);
    for (int i = 0; i < 3; ++i) {
        aabbMin[i] = std::floor(aabbMin[i] / grid_) * grid_;
        aabbMax[i] = std::ceil(aabbMax[i] / grid_) * grid_;
    }
}

btCollisionShape* PhysicsWorld::Impl::MovingShape(btCollisionShape* shape) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || dynamic_cast<SnappedBoxShape*>(shape)) return shape;
    auto& slot = snapped[shape];
    if (!slot) {
        const auto* box = static_cast<btBoxShape*>(shape);
        const btVector3 h = box->getHalfExtentsWithMargin();
        slot = std::make_unique<SnappedBoxShape>(h, std::max(0.25f, std::min({h.x(), h.y(), h.z()})));
        slot->setMargin(box->getMargin());
    }
    return slot.get();
}

// ---- PairSet ----

void PairSet::Clear() {
    if (count_) std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
}

void PairSet::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    count_ = 0;
    for (uint64_t k : old)
        if (k) Insert(k);
}

bool PairSet::Insert(uint64_t key) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key) return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++count_;
            return true;
        }
    }
}

bool PairSet::Contains(uint64_t key) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key) return true;
        if (slots_[i] == 0) return false;
    }
}

// ---- Proxy ----

Collider* Proxy::ColliderForPart(int part) const {
    if (parts.empty()) return nullptr;
    if (compound && part >= 0 && static_cast<size_t>(part) < parts.size()) return parts[static_cast<size_t>(part)];
    return parts.front();
}

// ---- world ----

PhysicsWorld::Impl::Impl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    ghostCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    gCalculateCombinedFrictionCallback = &MinFriction;
}

PhysicsWorld::Impl::~Impl() {
    // Components that outlive the world find themselves detached.
    std::vector<Joint::Impl*> joints;
    for (Proxy* p : proxies) joints.insert(joints.end(), p->joints.begin(), p->joints.end());
    for (Proxy* p : std::vector<Proxy*>(proxies)) {
        if (p->rb && p->rb->impl()) p->rb->impl()->proxy = nullptr;
        for (Collider* c : p->colliders)
            if (c->impl()) c->impl()->proxy = nullptr;
        Release(p);
    }
    for (Joint::Impl* j : joints) j->world = nullptr;
    for (Joint::Impl* j : pendingJoints) j->world = nullptr;
    pendingJoints.clear();
    FreeGraveyard();
}

Proxy* PhysicsWorld::Impl::ProxyOf(SceneObject* obj, bool create) {
    if (auto* p = static_cast<Proxy*>(obj->physicsProxy)) return p;
    if (!create) return nullptr;
    auto* p = new Proxy();
    p->world = this;
    p->obj = obj;
    p->id = nextId++;
    p->index = proxies.size();
    proxies.push_back(p);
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
    for (size_t i = 0; i < queue.size(); ++i)
        if (Proxy* p = queue[i]; p->alive && p->queued) Build(p);
    queue.clear();
}

void PhysicsWorld::Impl::EnsureBuilt(Proxy* p) {
    if (p && p->alive && p->queued) Build(p);
}

void PhysicsWorld::Impl::SetDynamicListed(Proxy* p, bool listed) {
    if (listed == (p->dynIndex != Proxy::kUnlisted)) return;
    if (listed) {
        p->dynIndex = static_cast<uint32_t>(dynamics.size());
        dynamics.push_back(p);
    } else {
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
    p->alive = false;
    for (Joint::Impl* j : std::vector<Joint::Impl*>(p->joints)) {
        BreakJoint(j);
        j->broken = true;
    }
    RemoveFromWorld(p);
    SetDynamicListed(p, false);
    // Left in the build queue (skipped there) until the graveyard is freed: a design's cubes
    // going together must not each search the queue.
    if (p->queued) deadInQueue = true;
    SetKinematicAwake(p, false);
    if (!triggers.empty())
        std::erase_if(triggers, [p](const TriggerPair& t) { return t.a == p || t.b == p; });
    if (!triggersPrev.empty())
        std::erase_if(triggersPrev, [p](const TriggerPair& t) { return t.a == p || t.b == p; });
    if (p->obj->physicsProxy == p) p->obj->physicsProxy = nullptr;
    Proxy* last = proxies.back();
    proxies[p->index] = last;
    last->index = p->index;
    proxies.pop_back();
    graveyard.push_back(p);
}

void PhysicsWorld::Impl::FreeGraveyard() {
    if (dispatching) return;
    if (deadInQueue) {
        std::erase_if(queue, [](const Proxy* p) { return !p->alive; });
        deadInQueue = false;
    }
    for (Proxy* p : graveyard) delete p;
    graveyard.clear();
}

btCollisionShape* PhysicsWorld::Impl::SharedShape(const ColliderShape& s, const Vec3& scale) {
    const Vec3 sc = glm::abs(scale);
    std::tuple<int, float, float, float> key;
    if (s.kind == ColliderShape::Kind::Box) {
        const Vec3 h = glm::max(glm::abs(s.size) * sc * 0.5f, Vec3(1e-3f));
        key = {0, h.x, h.y, h.z};
    } else {
        const float r = std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), 1e-3f);
        key = {1, r, 0, 0};
    }
    auto& slot = shapes[key];
    if (!slot) {
        if (std::get<0>(key) == 0) {
            const btVector3 h(std::get<1>(key), std::get<2>(key), std::get<3>(key));
            auto box = std::make_unique<btBoxShape>(h);
            const float smallest = std::min({h.x(), h.y(), h.z()});
            if (smallest < 0.2f) box->setMargin(smallest * 0.2f);
            slot = std::move(box);
        } else {
            slot = std::make_unique<btSphereShape>(std::get<1>(key));
        }
    }
    return slot.get();
}

btCollisionShape* PhysicsWorld::Impl::MakeShape(Proxy* p, std::unique_ptr<btCompoundShape>& compound) {
    p->parts = p->colliders;
    compound.reset();
    if (p->parts.empty()) {
        p->trigger = false;
        return &emptyShape;
    }
    p->trigger = std::all_of(p->parts.begin(), p->parts.end(), [](Collider* c) { return c->isTrigger; });
    if (p->parts.size() == 1) {
        const ColliderShape s = p->parts[0]->shape();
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
        b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
}

void PhysicsWorld::Impl::Build(Proxy* p) {
    p->queued = false;
    if (!p->alive) return;
    SceneObject* o = p->obj;
    Vec3 pos = o->position();
    Quat rot = glm::normalize(o->rotation());
    o->hasChanged = false;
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
    const btTransform pose(ToBt(rot), ToBt(pos));

    RemoveFromWorld(p);
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = MakeShape(p, compound);
    const bool dyn = p->dynamic();
    const bool kin = p->kinematic();
    const btScalar mass = dyn ? std::max(p->rb->mass(), 1e-4f) : 0;
    btVector3 inertia(0, 0, 0);
    if (dyn) {
        if (shape == &emptyShape)
            inertia = btVector3(1, 1, 1) * (mass / 6);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    const Collider* first = p->parts.empty() ? nullptr : p->parts.front();
    const float friction = first ? first->friction : 0.5f;
    const float restitution = first ? first->restitution : 0.0f;
    const float linDamp = p->rb ? std::clamp(p->rb->drag, 0.0f, 1.0f) : 0.0f;
    const float angDamp = p->rb ? std::clamp(p->rb->angularDrag, 0.0f, 1.0f) : 0.0f;

    bool switched = false;
    if (!p->body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_startWorldTransform = pose;
        ci.m_friction = friction;
        ci.m_restitution = restitution;
        ci.m_linearDamping = linDamp;
        ci.m_angularDamping = angDamp;
        ci.m_linearSleepingThreshold = kSleepLinear;
        ci.m_angularSleepingThreshold = kSleepAngular;
        p->body = std::make_unique<btRigidBody>(ci);
        p->body->setUserPointer(p);
        p->body->setUserIndex(static_cast<int>(p->id));
    } else {
        btRigidBody* b = p->body.get();
        switched = ((b->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0) != kin ||
                   (b->getInvMass() != 0) != dyn;
        b->setCollisionShape(shape);
        b->setMassProps(mass, inertia);
        b->updateInertiaTensor();
        b->setFriction(friction);
        b->setRestitution(restitution);
        b->setDamping(linDamp, angDamp);
        if (!dyn || switched) {
            // Static and kinematic bodies stand where their objects are; a body changing kind
            // starts from rest where it stands.
            const btTransform at = dyn ? b->getWorldTransform() : pose;
            b->setWorldTransform(at);
            b->setInterpolationWorldTransform(at);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setInterpolationLinearVelocity(btVector3(0, 0, 0));
            b->setInterpolationAngularVelocity(btVector3(0, 0, 0));
            b->clearForces();
        }
    }
    btRigidBody* b = p->body.get();
    p->compound = std::move(compound);
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p->trigger || shape == &emptyShape) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->setCollisionFlags(flags);
    const bool gravity = p->rb && p->rb->useGravity();
    if (gravity) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    if (dyn && p->rb->continuousCollision && shape != &emptyShape) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float r = std::min({half.x(), half.y(), half.z()});
        b->setCcdMotionThreshold(r * 0.5f);
        b->setCcdSweptSphereRadius(r * 0.8f);
    } else {
        b->setCcdMotionThreshold(0);
        b->setCcdSweptSphereRadius(0);
    }
    AddToWorld(p);
    SetDynamicListed(p, dyn);
    // A rebuilt body leaves the list of moving kinematic bodies: a kinematic one sleeps until its
    // object moves again, and one that stopped being kinematic must not be put to sleep (with its
    // velocity cleared) as a kinematic body that stood still.
    SetKinematicAwake(p, false);
    if (dyn) {
        b->activate(true);
        ApplyActivation(p);
        p->wasActive = true;
    } else if (kin) {
        // A kinematic body that does not move costs nothing; it wakes when its object moves.
        b->forceActivationState(ISLAND_SLEEPING);
    }
    (void)switched;
}

// ---- step ----

void PhysicsWorld::Impl::SyncFromScene() {
    for (size_t i = 0; i < proxies.size(); ++i) {
        Proxy* p = proxies[i];
        SceneObject* o = p->obj;
        if (!o->hasChanged) continue;
        o->hasChanged = false;
        if (!p->inWorld) continue;
        const Vec3 pos(o->localToWorldMatrix()[3]);
        const Quat rot = glm::normalize(o->rotation());
        if (!Finite(pos, rot)) {
            LogBadPose(o);
            continue;
        }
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
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            b->activate(true);
        } else if (p->kinematic()) {
            b->setWorldTransform(t);
            p->movedStep = stepCount;
            if (!p->kinematicAwake()) {
                b->setCollisionShape(MovingShape(b->getCollisionShape()));
                b->activate(true);
                SetKinematicAwake(p, true);
            }
        } else {
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            world->updateSingleAabb(b);
        }
    }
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
            o->SetLocalPositionAndRotation(Vec3(parentInverse * Vec4(pos, 1.0f)), glm::normalize(parentInverseRot * rot));
            // Moving an ancestor of the cached parent makes the cache stale.
            if (o->childCount() > 0 && parent->IsChildOf(o)) cached = false;
        }
        o->hasChanged = false;
    }
}

void PhysicsWorld::Impl::SleepStillKinematics() {
    for (size_t i = 0; i < awakeKinematic.size();) {
        Proxy* p = awakeKinematic[i];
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

void PhysicsWorld::Impl::GatherContacts() {
    std::swap(touching, touchingPrev);
    touching.Clear();
    std::swap(triggers, triggersPrev);
    triggers.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int nc = m->getNumContacts();
        if (nc == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const int id0 = o0->getUserIndex(), id1 = o1->getUserIndex();
        if (id0 <= 0 || id1 <= 0) continue;
        const uint64_t key = PairKey(uint32_t(id0), uint32_t(id1));
        // A pair begins touching at a point of depth >= 0, or at one the solver pushed on in this
        // step (a fast body that bounced off ends the step apart again), and keeps touching while
        // its manifold holds points, so resting contacts do not flicker.
        const bool was = touchingPrev.Contains(key);
        if (!was) {
            bool deep = false;
            for (int k = 0; k < nc && !deep; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                deep = p.getDistance() <= 0 || p.getAppliedImpulse() > 0;
            }
            if (!deep) continue;
        }
        if (!touching.Insert(key)) continue;  // another manifold of the same pair
        const bool trig = !o0->hasContactResponse() || !o1->hasContactResponse();
        if (!trig && was) continue;
        auto* a = static_cast<Proxy*>(o0->getUserPointer());
        auto* b = static_cast<Proxy*>(o1->getUserPointer());
        if (trig) triggers.push_back({a, b, key});
        if (was) continue;
        int best = 0;
        for (int k = 1; k < nc; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()) best = k;
        const btManifoldPoint& pt = m->getContactPoint(best);
        events.push_back({trig ? Event::TriggerEnter : Event::Enter, a, b, pt.m_index0, pt.m_index1,
                          pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
    }
    for (const TriggerPair& t : triggersPrev)
        if (!touching.Contains(t.key))
            events.push_back({Event::TriggerExit, t.a, t.b, 0, 0, btVector3(0, 0, 0), btVector3(0, 0, 0)});
}

namespace {
Collision MakeCollision(Proxy* other, int otherPart, const btVector3& point, const btVector3& normal) {
    Collision c;
    c.other = other->obj;
    c.otherCollider = other->ColliderForPart(otherPart);
    c.otherBody = other->rb;
    c.otherKinematic = !other->rb || other->rb->isKinematic();
    c.point = FromBt(point);
    c.normal = FromBt(normal);
    return c;
}
}  // namespace

void PhysicsWorld::Impl::Dispatch() {
    if (events.empty()) return;
    dispatching = true;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event e = events[i];
        for (int side = 0; side < 2; ++side) {
            Proxy* self = side == 0 ? e.a : e.b;
            Proxy* other = side == 0 ? e.b : e.a;
            if (!self->alive || !other->alive) break;
            const Collision c = MakeCollision(other, side == 0 ? e.partB : e.partA, e.point,
                                              side == 0 ? e.normalOnB : -e.normalOnB);
            scratch.clear();
            for (const auto& comp : self->obj->components()) scratch.push_back(comp.get());
            for (Component* comp : scratch) {
                if (!self->alive) break;
                if (e.kind == Event::Enter)
                    comp->OnCollisionEnter(c);
                else if (e.kind == Event::TriggerEnter)
                    comp->OnTriggerEnter(c);
                else
                    comp->OnTriggerExit(c);
            }
        }
    }
    events.clear();
    dispatching = false;
}

// ---- joints ----

void PhysicsWorld::Impl::CreatePendingJoints() {
    if (pendingJoints.empty()) return;
    std::vector<Joint::Impl*> batch;
    batch.swap(pendingJoints);
    for (Joint::Impl* j : batch)
        if (j->pending) CreateJoint(j);
}

void PhysicsWorld::Impl::CreateJoint(Joint::Impl* j) {
    j->pending = false;
    Joint* joint = j->owner;
    SceneObject* o = joint->gameObject();
    RigidBody* rb = o->GetComponent<RigidBody>();
    Proxy* a = rb && rb->impl() ? rb->impl()->proxy : nullptr;
    if (!a) {
        Log::Error(std::string(joint->TypeName()) + " on " + o->name() + " needs an enabled RigidBody");
        j->broken = true;
        return;
    }
    Proxy* b = nullptr;
    if (RigidBody* other = joint->connectedBody.Get()) {
        b = other->impl() ? other->impl()->proxy : nullptr;
        if (!b || b == a) {
            Log::Error(std::string(joint->TypeName()) + " on " + o->name() + " has no usable connected body");
            j->broken = true;
            return;
        }
    }
    EnsureBuilt(a);
    if (b) EnsureBuilt(b);
    btRigidBody& ba = *a->body;
    const btTransform ta = ba.getWorldTransform();
    std::unique_ptr<btTypedConstraint> c;
    if (joint->kind() == Joint::Kind::Fixed) {
        if (b) {
            const btTransform frameInB = b->body->getWorldTransform().inverse() * ta;
            c = std::make_unique<btFixedConstraint>(ba, *b->body, btTransform::getIdentity(), frameInB);
        } else {
            auto six = std::make_unique<btGeneric6DofSpring2Constraint>(ba, btTransform::getIdentity());
            six->setLinearLowerLimit(btVector3(0, 0, 0));
            six->setLinearUpperLimit(btVector3(0, 0, 0));
            six->setAngularLowerLimit(btVector3(0, 0, 0));
            six->setAngularUpperLimit(btVector3(0, 0, 0));
            c = std::move(six);
        }
    } else {
        const auto* h = static_cast<const HingeJoint*>(joint);
        const btVector3 pivotA = ToBt(h->anchor * a->scale);
        Vec3 axis = h->axis;
        if (glm::dot(axis, axis) < 1e-12f) axis = Vec3(1, 0, 0);
        const btVector3 axisA = ToBt(glm::normalize(axis));
        if (b) {
            const btTransform tb = b->body->getWorldTransform();
            const btVector3 pivotB = tb.inverse() * (ta * pivotA);
            const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axisA);
            c = std::make_unique<btHingeConstraint>(ba, *b->body, pivotA, pivotB, axisA, axisB);
        } else {
            c = std::make_unique<btHingeConstraint>(ba, pivotA, axisA);
        }
    }
    world->addConstraint(c.get(), true);
    j->constraint = std::move(c);
    j->a = a;
    j->b = b;
    a->joints.push_back(j);
    if (b) b->joints.push_back(j);
    ApplyActivation(a);
    if (b) ApplyActivation(b);
    if (a->dynamic()) ba.activate(true);
}

void PhysicsWorld::Impl::BreakJoint(Joint::Impl* j) {
    if (j->pending) {
        std::erase(pendingJoints, j);
        j->pending = false;
    }
    if (!j->constraint) return;
    world->removeConstraint(j->constraint.get());
    j->constraint.reset();
    for (Proxy* p : {j->a, j->b}) {
        if (!p) continue;
        std::erase(p->joints, j);
        ApplyActivation(p);
    }
    j->a = j->b = nullptr;
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->engine = Engine::Current();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world->setGravity(ToBt(g));
    for (Proxy* p : impl_->dynamics)
        if (p->rb && p->rb->useGravity()) {
            p->body->setGravity(ToBt(g));
            p->body->activate(true);
        }
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.FlushQueue();
    w.CreatePendingJoints();
    ++w.stepCount;
    w.SyncFromScene();
    w.world->stepSimulation(dt, 0);
    w.WriteBack();
    w.SleepStillKinematics();
    w.GatherContacts();
    w.Dispatch();
    w.FreeGraveyard();
}

void PhysicsWorld::FrameEnd() { impl_->FreeGraveyard(); }

// ---- queries ----

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask) const {
    std::vector<Collider*> out;
    impl_->FlushQueue();
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        LayerMask mask;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy*>(co->getUserPointer());
            return p && p->alive && InMask(p, mask);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* co = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            const auto* p = static_cast<const Proxy*>(co->getUserPointer());
            if (!p) return 0;
            Collider* c = p->ColliderForPart(firstIsProbe ? index1 : index0);
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.out = &out;
    impl_->world->contactTest(&probe, cb);
    return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) const {
    hit = RaycastHit{};
    impl_->FlushQueue();
    const float len2 = glm::dot(direction, direction);
    if (len2 < 1e-12f || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / std::sqrt(len2);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        LayerMask mask = kAllLayers;
        int part = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy*>(co->getUserPointer());
            return p && p->alive && !p->parts.empty() && InMask(p, mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
            part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return f;
        }
    };
    // Long rays lose precision in the hit fraction; a second, short ray pins the hit down.
    float length = std::min(maxDistance, 1e5f);
    for (int pass = 0; pass < 2; ++pass) {
        const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
        Callback cb(from, to);
        cb.mask = mask;
        impl_->world->rayTest(from, to, cb);
        if (!cb.hasHit()) return false;
        const float dist = cb.m_closestHitFraction * length;
        if (pass == 0 && length > 64.0f) {
            length = std::min(length, dist + 1.0f);
            continue;
        }
        const auto* p = static_cast<const Proxy*>(cb.m_collisionObject->getUserPointer());
        hit.collider = p->ColliderForPart(p->compound ? cb.part : 0);
        hit.rigidbody = p->rb;
        hit.point = FromBt(cb.m_hitPointWorld);
        hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
        hit.distance = dist;
        return true;
    }
    return false;
}

}  // namespace vantor
