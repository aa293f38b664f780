// Contacts behind PhysicsWorld: pairs that begin touching, found in the manifolds after each step
// and dispatched to the components of both objects once the step is over.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

// The smaller id goes in the upper half, so (7, 3) and (3, 7) give the same key. Positive ids
// never give 0, which PairSet uses for an empty slot.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// The table index comes from the low bits, which hold the larger id. Without folding the upper
// half down, pairs sharing that id would all start at the same slot.
uint64_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

}  // namespace

// ---- friction ----

void DynamicsWorld::CombineFriction(btPersistentManifold* m) const {
    // The smoother surface decides: 0.2 against 0.8 gives 0.2, where Bullet's default product
    // would give 0.16.
    const btScalar f = std::min(m->getBody0()->getFriction(), m->getBody1()->getFriction());
    for (int k = 0; k < m->getNumContacts(); ++k) m->getContactPoint(k).m_combinedFriction = f;
}

// Runs after collision detection has filled the manifolds and before the base solver reads the
// friction of each point.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    btDispatcher* d = getDispatcher();
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) CombineFriction(d->getManifoldByIndexInternal(i));
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) CombineFriction(m_predictiveManifolds[i]);
    btDiscreteDynamicsWorld::solveConstraints(info);
}

// ---- PairSet ----

void PairSet::Clear() {
    // Keeps the capacity for the next step, and skips the fill when nothing was inserted.
    if (count_) std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
}

void PairSet::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    // The size starts at 1024 and doubles, so it stays a power of two and size minus 1 works as a
    // mask. Every key is inserted again because its slot depends on the size.
    slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
    count_ = 0;
    for (uint64_t k : old)
        if (k) Insert(k);
}

bool PairSet::Insert(uint64_t key) {
    // The table stays at most half full, so each probe reaches an empty slot and ends. With 1024
    // slots, the 513th key makes it grow.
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
        // An empty slot proves the key is absent, because keys are never removed one by one and so
        // leave no gaps in a probe run.
        if (slots_[i] == 0) return false;
    }
}

void PhysicsWorld::Impl::GatherContacts() {
    // Last step's sets become the previous ones, and their old storage is reused for this step.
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
        if (o0->getUserIndex() <= 0 || o1->getUserIndex() <= 0) continue;
        // A group's body stands for the member whose child shape the points are on.
        auto* a = Named(static_cast<Proxy*>(o0->getUserPointer()), m->getContactPoint(0).m_index0);
        auto* b = Named(static_cast<Proxy*>(o1->getUserPointer()), m->getContactPoint(0).m_index1);
        if (!a || !b) continue;
        const uint64_t key = PairKey(a->id, b->id);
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
        // One body without contact response is enough to make the pair a trigger.
        const bool trig = !o0->hasContactResponse() || !o1->hasContactResponse();
        // A solid pair that goes on touching has nothing to report. A trigger pair is listed again
        // in each step so that its exit can be noticed.
        if (!trig && was) continue;
        if (trig) triggers.push_back({a, b, key});
        if (was) continue;
        // The event carries the deepest point, the one with the smallest distance: -0.02 is chosen
        // over 0.01.
        int best = 0;
        for (int k = 1; k < nc; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(best).getDistance()) best = k;
        const btManifoldPoint& pt = m->getContactPoint(best);
        events.push_back({trig ? Event::TriggerEnter : Event::Enter, a, b, pt.m_index0, pt.m_index1,
                          pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
    }
    // Only trigger pairs report an exit, and they carry no point or normal. Release has already
    // removed pairs with a dead proxy from this list.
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
    // An object without a rigid body counts as kinematic too, since contacts cannot move it.
    c.otherKinematic = !other->rb || other->rb->isKinematic();
    c.point = FromBt(point);
    c.normal = FromBt(normal);
    return c;
}
}  // namespace

void PhysicsWorld::Impl::Dispatch() {
    if (events.empty()) return;
    // Holds back FreeGraveyard, so proxies released by a handler stay readable until all events
    // are done.
    dispatching = true;
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, so the event stays intact even if the vector is reallocated during a handler.
        const Event e = events[i];
        for (int side = 0; side < 2; ++side) {
            Proxy* self = side == 0 ? e.a : e.b;
            Proxy* other = side == 0 ? e.b : e.a;
            // If a handler released either object, the rest of the event is dropped, including the
            // call to the other side.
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

}  // namespace vantor
