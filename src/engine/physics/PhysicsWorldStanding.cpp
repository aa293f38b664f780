// Standing groups behind PhysicsWorld: kinematic bodies that stand still on their parent share one
// compound body that follows the parent. A member joins when it is built, and leaves (taking a
// body of its own) when it is rebuilt, released, or found moved on its parent at a step.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

btTransform PoseOf(const SceneObject* o) {
    return btTransform(ToBt(glm::normalize(o->rotation())), ToBt(Vec3(o->localToWorldMatrix()[3])));
}

bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.w()) &&
           std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z());
}

}  // namespace

void StandingShape::AddPending(const btTransform& local, btCollisionShape* shape) {
    btDbvt* tree = m_dynamicAabbTree;
    m_dynamicAabbTree = nullptr;
    addChildShape(local, shape);
    m_dynamicAabbTree = tree;
    keys_.push_back(nextKey_++);
}

void StandingShape::InsertPending() {
    const int from = pendingFrom_, count = m_children.size() - from;
    pendingFrom_ = m_children.size();
    if (count <= 0 || !m_dynamicAabbTree) return;
    // Bit-reversed order: every other child of the batch first, then the ones between, and so on.
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    for (int j = 0; j < (1 << bits); ++j) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (j & (1 << b)) r |= 1 << (bits - 1 - b);
        if (r >= count) continue;
        btCompoundShapeChild& c = m_children[from + r];
        btVector3 lo, hi;
        c.m_childShape->getAabb(c.m_transform, lo, hi);
        c.m_node = m_dynamicAabbTree->insert(btDbvtVolume::FromMM(lo, hi), reinterpret_cast<void*>(static_cast<size_t>(from + r)));
    }
}

void StandingShape::RemoveChild(int index) {
    InsertPending();
    removeChildShapeByIndex(index);
    keys_[static_cast<size_t>(index)] = keys_.back();
    keys_.pop_back();
    pendingFrom_ = m_children.size();
    // Every child is in the tree now: its root holds the bounds of those left.
    if (m_dynamicAabbTree && m_dynamicAabbTree->m_root) {
        m_localAabbMin = m_dynamicAabbTree->m_root->volume.Mins();
        m_localAabbMax = m_dynamicAabbTree->m_root->volume.Maxs();
    }
}

void StandingShape::HideChild(int index, btCollisionShape* empty) {
    InsertPending();
    m_children[index].m_childShape = empty;
    m_children[index].m_childShapeType = empty->getShapeType();
    keys_[static_cast<size_t>(index)] = nextKey_++;
    ++m_updateRevision;
}

bool PhysicsWorld::Impl::CanStand(const Proxy* p) const {
    if (!p->rb || !p->rb->standsOnParent || !p->rb->isKinematic() || !p->joints.empty() || p->ownsJoint)
        return false;
    const SceneObject* parent = p->obj->parent();
    if (!parent || parent->physicsProxy) return false;
    if (p->colliders.size() != 1) return false;
    const Collider* c = p->colliders.front();
    return !c->isTrigger && c->shape().center == Vec3(0);
}

StandingGroup* PhysicsWorld::Impl::GroupFor(SceneObject* parent, const BodySettings& s) {
    const auto fits = [&](const StandingGroup* g) {
        return !g->closed && g->parent.Get() == parent && g->members.size() < StandingGroup::kCapacity &&
               g->friction == s.friction && g->restitution == s.restitution;
    };
    if (lastGroup && fits(lastGroup)) return lastGroup;
    for (StandingGroup* g : groups)
        if (fits(g)) return lastGroup = g;

    auto* g = new StandingGroup();
    g->parent = parent;
    g->parentScale = parent->lossyScale();
    g->friction = s.friction;
    g->restitution = s.restitution;
    g->shape = std::make_unique<StandingShape>(static_cast<int>(StandingGroup::kCapacity));
    Proxy& gp = g->proxy;
    gp.world = this;
    gp.obj = parent;
    gp.id = nextId++;
    gp.owns = g;
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, g->shape.get(), btVector3(0, 0, 0));
    ci.m_startWorldTransform = PoseOf(parent);
    ci.m_friction = s.friction;
    ci.m_restitution = s.restitution;
    gp.body = std::make_unique<btRigidBody>(ci);
    gp.body->setUserPointer(&gp);
    gp.body->setUserIndex(static_cast<int>(gp.id));
    gp.body->setCollisionFlags(gp.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    gp.body->setFlags(gp.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    gp.body->setGravity(btVector3(0, 0, 0));
    g->index = groups.size();
    groups.push_back(g);
    return lastGroup = g;
}

void PhysicsWorld::Impl::JoinGroup(Proxy* p, const BodySettings& s, const btTransform& pose) {
    SceneObject* o = p->obj;
    StandingGroup* g = GroupFor(o->parent(), s);
    const btTransform parentPose = PoseOf(o->parent());
    p->group = g;
    p->child = static_cast<uint32_t>(g->members.size());
    p->standPosition = o->localPosition();
    p->standRotation = o->localRotation();
    p->standScale = o->localScale();
    g->members.push_back(p);
    if (!g->shape->HasPending()) grownGroups.push_back(g);
    g->shape->AddPending(parentPose.inverse() * pose, s.shape);
    Proxy& gp = g->proxy;
    if (!gp.inWorld) {
        gp.body->setWorldTransform(parentPose);
        gp.body->setInterpolationWorldTransform(parentPose);
        g->parentPosition = Vec3(o->parent()->localToWorldMatrix()[3]);
        g->parentRotation = o->parent()->rotation();
    }
}

void PhysicsWorld::Impl::SettleGroups() {
    for (StandingGroup* g : grownGroups) {
        if (g->index == SIZE_MAX) continue;  // emptied again; it waits to be freed
        g->shape->InsertPending();
        Proxy& gp = g->proxy;
        if (!gp.inWorld) {
            world->addRigidBody(gp.body.get());
            gp.inWorld = true;
            gp.body->forceActivationState(ISLAND_SLEEPING);
        } else {
            // The compound's bounds grew: the broadphase must see them before the next contacts.
            world->updateSingleAabb(gp.body.get());
        }
    }
    grownGroups.clear();
}

void PhysicsWorld::Impl::LeaveGroup(Proxy* p) {
    StandingGroup* g = p->group;
    if (!g) return;
    const uint32_t i = p->child;
    // The last child comes to the freed place, and so does the last member.
    g->shape->RemoveChild(static_cast<int>(i));
    Proxy* last = g->members.back();
    g->members.pop_back();
    if (i < g->members.size()) {
        g->members[i] = last;
        if (last) last->child = i;
    }
    p->group = nullptr;
    p->child = 0;
    if (g->members.size() == g->dropped) RetireGroup(g);
}

void PhysicsWorld::Impl::DropFromGroup(Proxy* p) {
    StandingGroup* g = p->group;
    if (!g) return;
    g->shape->HideChild(static_cast<int>(p->child), &emptyShape);
    g->members[p->child] = nullptr;
    if (g->dropped++ == 0) droppedGroups.push_back(g);
    p->group = nullptr;
    p->child = 0;
}

void PhysicsWorld::Impl::CompactGroups() {
    for (StandingGroup* g : droppedGroups) {
        if (g->index == SIZE_MAX) continue;  // retired already
        if (g->dropped == g->members.size()) {
            RetireGroup(g);
            continue;
        }
        // From the end, so that the child moved into a freed place is always a live one.
        for (size_t i = g->members.size(); i-- > 0;) {
            if (g->members[i]) continue;
            g->shape->RemoveChild(static_cast<int>(i));
            Proxy* last = g->members.back();
            g->members.pop_back();
            if (i < g->members.size()) {
                g->members[i] = last;
                last->child = static_cast<uint32_t>(i);
            }
        }
        g->dropped = 0;
    }
    droppedGroups.clear();
}

void PhysicsWorld::Impl::RetireGroup(StandingGroup* g) {
    Proxy& gp = g->proxy;
    if (gp.inWorld) {
        world->removeRigidBody(gp.body.get());
        gp.inWorld = false;
    }
    SetKinematicAwake(&gp, false);
    StandingGroup* moved = groups.back();
    groups[g->index] = moved;
    moved->index = g->index;
    groups.pop_back();
    g->index = SIZE_MAX;
    if (lastGroup == g) lastGroup = nullptr;
    emptyGroups.push_back(g);
}

void PhysicsWorld::Impl::DisbandGroup(StandingGroup* g) {
    g->closed = true;
    if (lastGroup == g) lastGroup = nullptr;
    // Each member is built again: a body of its own, or a place in a group that still fits.
    const std::vector<Proxy*> members = g->members;
    for (Proxy* p : members)
        if (p) Build(p);
}

bool PhysicsWorld::Impl::StillStanding(const Proxy* p) const {
    const SceneObject* o = p->obj;
    return o->parent() == p->group->parent.Get() && o->localPosition() == p->standPosition &&
           o->localRotation() == p->standRotation && o->localScale() == p->standScale;
}

void PhysicsWorld::Impl::ListProxy(Proxy* p) {
    if (p->index != SIZE_MAX) return;
    p->index = proxies.size();
    proxies.push_back(p);
}

void PhysicsWorld::Impl::UnlistProxy(Proxy* p) {
    if (p->index == SIZE_MAX) return;
    Proxy* last = proxies.back();
    proxies[p->index] = last;
    last->index = p->index;
    proxies.pop_back();
    p->index = SIZE_MAX;
}

void PhysicsWorld::Impl::CheckMovedMembers() {
    if (movedMembers.empty()) return;
    std::vector<Proxy*> moved;
    moved.swap(movedMembers);
    for (Proxy* p : moved) p->movedListed = false;
    // Carried by its group while it keeps its place on the parent; otherwise built again.
    for (Proxy* p : moved)
        if (p->alive && p->group && !StillStanding(p)) Build(p);
}

void PhysicsWorld::Impl::FollowParents() {
    for (size_t i = 0; i < groups.size();) {
        StandingGroup* g = groups[i];
        SceneObject* parent = g->parent.Get();
        if (!parent || parent->lossyScale() != g->parentScale) {
            // The children were built at the parent's old scale (or the parent went): the group
            // goes, and `groups` shrinks or keeps this index for another group.
            DisbandGroup(g);
            if (i < groups.size() && groups[i] == g) ++i;
            continue;
        }
        ++i;
        // The parent's pose as the scene holds it: unchanged values mean it did not move.
        const Vec3 at(parent->localToWorldMatrix()[3]);
        const Quat turn = parent->rotation();
        if (at == g->parentPosition && turn == g->parentRotation) continue;
        const btTransform t(ToBt(glm::normalize(turn)), ToBt(at));
        if (!Finite(t)) continue;
        g->parentPosition = at;
        g->parentRotation = turn;
        btRigidBody* b = g->proxy.body.get();
        b->setWorldTransform(t);
        g->proxy.movedStep = stepCount;
        if (!g->proxy.kinematicAwake()) {
            b->activate(true);
            SetKinematicAwake(&g->proxy, true);
        }
    }
}

void PhysicsWorld::Impl::RemakeJoints(const std::vector<Joint::Impl*>& joints) {
    for (Joint::Impl* j : joints) {
        if (j->destroyed || j->broken || j->constraint || j->pending) continue;
        CreateJoint(j);
    }
}

}  // namespace vantor
