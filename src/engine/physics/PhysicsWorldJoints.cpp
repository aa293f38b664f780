// Joints behind PhysicsWorld: fixed and hinge constraints made at the step after they are asked
// for, and broken when a body they hold goes away.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {

// Turns queued joint requests into Bullet constraints and takes them out again.
// CreatePendingJoints drains the queue into CreateJoint, which finds the proxies on both sides,
// makes sure they have bodies, builds the constraint from their current poses and lists the joint
// on each proxy. A joint that cannot be made is marked broken, and RemakeJoints then passes over
// it. BreakJoint undoes either state, queued or built.
void PhysicsWorld::Impl::CreatePendingJoints() {
    if (pendingJoints.empty()) return;
    std::vector<Joint::Impl*> batch;
    // The swap empties the queue first, so a joint queued while the batch runs does not grow the
    // vector being walked.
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
    // The joint's own body takes a body of its own; the body it holds on to may stay in its
    // group, whose body then carries the joint.
    a->ownsJoint = true;
    // CanStand refuses a proxy with ownsJoint set, so the flag has to be up before this rebuild.
    if (a->group) Build(a);
    if (b && b->group && b->group == a->group) Build(b);
    if (!BodyOf(a) || (b && !BodyOf(b))) {
        Log::Error(std::string(joint->TypeName()) + " on " + o->name() + " has no body to hold");
        j->broken = true;
        return;
    }
    btRigidBody& ba = *a->body;
    btRigidBody* bb = b ? BodyOf(b) : nullptr;
    const btTransform ta = ba.getWorldTransform();
    std::unique_ptr<btTypedConstraint> c;
    if (joint->kind() == Joint::Kind::Fixed) {
        if (b) {
            // The joint frame is a's origin, seen from b: unrotated, with a at x = 5 and b at x =
            // 2, it lies at x = 3.
            const btTransform frameInB = bb->getWorldTransform().inverse() * ta;
            c = std::make_unique<btFixedConstraint>(ba, *bb, btTransform::getIdentity(), frameInB);
        } else {
            // With no second body, equal lower and upper limits lock all six axes to the world.
            auto six = std::make_unique<btGeneric6DofSpring2Constraint>(ba, btTransform::getIdentity());
            six->setLinearLowerLimit(btVector3(0, 0, 0));
            six->setLinearUpperLimit(btVector3(0, 0, 0));
            six->setAngularLowerLimit(btVector3(0, 0, 0));
            six->setAngularUpperLimit(btVector3(0, 0, 0));
            c = std::move(six);
        }
    } else {
        const auto* h = static_cast<const HingeJoint*>(joint);
        // Bullet's body transforms hold no scale, so an anchor of 0.5 at scale 2 becomes 1.0.
        const btVector3 pivotA = ToBt(h->anchor * a->scale);
        Vec3 axis = h->axis;
        // A near-zero axis cannot be normalized; local x stands in.
        if (glm::dot(axis, axis) < 1e-12f) axis = Vec3(1, 0, 0);
        const btVector3 axisA = ToBt(glm::normalize(axis));
        if (b) {
            const btTransform tb = bb->getWorldTransform();
            const btVector3 pivotB = tb.inverse() * (ta * pivotA);
            const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axisA);
            c = std::make_unique<btHingeConstraint>(ba, *bb, pivotA, pivotB, axisA, axisB);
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
    // The world holds only a raw pointer, so removal must come before the reset that frees the
    // constraint.
    world->removeConstraint(j->constraint.get());
    j->constraint.reset();
    for (Proxy* p : {j->a, j->b}) {
        if (!p) continue;
        std::erase(p->joints, j);
        ApplyActivation(p);
    }
    j->a = j->b = nullptr;
}

}  // namespace vantor
