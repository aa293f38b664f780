// The Bullet world behind PhysicsWorld and its step: build what is queued, make pending joints,
// sync the scene into Bullet, step, write dynamic bodies back, then gather and dispatch contacts.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
// ---- world ----

PhysicsWorld::Impl::Impl() {
    // Bullet keeps raw pointers to the parts it is given, so each one is made before the object
    // that uses it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    standingCollisions.Register(*dispatcher, *config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    ghostCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Standing members are looked at only when they move on their parent.
    SceneObject::onMovedOnParent = [](SceneObject* o) {
        // The hook captures nothing and finds its world through the proxy. The movedListed flag
        // lists a member once, however often it moves before the list is worked off.
        auto* p = static_cast<Proxy*>(o->physicsProxy);
        if (!p->group || p->movedListed) return;
        p->movedListed = true;
        p->world->movedMembers.push_back(p);
    };
}

PhysicsWorld::Impl::~Impl() {
    // Components that outlive the world find themselves detached.
    std::vector<Proxy*> all(proxies);
    // Build takes standing members off the proxies list, so they are collected from their groups;
    // emptied member slots are null.
    for (StandingGroup* g : groups)
        for (Proxy* m : g->members)
            if (m) all.push_back(m);
    // The joints are noted first because Release breaks them, and their world pointers are cleared
    // afterwards.
    std::vector<Joint::Impl*> joints;
    for (Proxy* p : all) joints.insert(joints.end(), p->joints.begin(), p->joints.end());
    for (Proxy* p : all) {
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

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->engine = Engine::Current();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world->setGravity(ToBt(g));
    // Bullet hands new world gravity only to bodies that are awake, so sleeping ones get it here
    // and are woken to react to it.
    for (Proxy* p : impl_->dynamics)
        if (p->rb && p->rb->useGravity()) {
            p->body->setGravity(ToBt(g));
            p->body->activate(true);
        }
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetPairsFoundOncePerStep(bool on) { impl_->broadphase->m_deferedcollide = on; }

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.FlushQueue();
    w.CreatePendingJoints();
    // Counted before the sync, which stamps moved kinematic bodies with this number for
    // SleepStillKinematics to compare.
    ++w.stepCount;
    w.SyncFromScene();
    // Zero substeps makes Bullet take one step of exactly dt, with no interpolation or leftover
    // time.
    w.world->stepSimulation(dt, 0);
    w.WriteBack();
    w.SleepStillKinematics();
    w.GatherContacts();
    // Handlers run after WriteBack, so they see the poses of this step. Proxies they release are
    // freed only by the next call.
    w.Dispatch();
    w.FreeGraveyard();
}

void PhysicsWorld::FrameEnd() { impl_->FreeGraveyard(); }

}  // namespace vantor
