// Queries of PhysicsWorld: colliders overlapping a sphere and the first collider along a ray,
// with layer masks.
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

bool InMask(const Proxy* p, LayerMask mask) {
    const int layer = p->obj->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The members of a standing group that the sphere (centre and radius in world space) touches or
// holds, appended to `out` in the order Bullet's compound algorithm would meet them: the group's
// tree walked with the sphere's bounds. False when a child is of a shape this test does not know
// (the caller then asks Bullet).
bool OverlapGroup(const StandingGroup& g, const btVector3& centre, btScalar radius, LayerMask mask,
                  std::vector<Collider*>& out) {
    const StandingShape& shape = *g.shape;
    for (int i = 0; i < shape.getNumChildShapes(); ++i) {
        const int type = shape.getChildShape(i)->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != EMPTY_SHAPE_PROXYTYPE) return false;
    }
    const btDbvt* tree = shape.getDynamicAabbTree();
    if (!tree) return false;
    const btVector3 local = g.proxy.body->getWorldTransform().invXform(centre);
    const btVector3 reach(radius, radius, radius);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(local - reach, local + reach);
    struct Leaves : btDbvt::ICollide {
        const StandingGroup* g;
        btVector3 local;
        btScalar radius;
        LayerMask mask;
        std::vector<Collider*>* out;
        void Process(const btDbvtNode* leaf) override {
            const int i = leaf->dataAsInt;
            const btCollisionShape* child = g->shape->getChildShape(i);
            const btVector3 at = g->shape->getChildTransform(i).invXform(local);
            // As Bullet measures convex shapes: a box is its inner box grown by its margin, so
            // its edges and corners are rounded by the margin.
            btScalar gap;
            if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                const auto* box = static_cast<const btBoxShape*>(child);
                const btVector3 h = box->getHalfExtentsWithoutMargin();
                btVector3 d(0, 0, 0);
                for (int k = 0; k < 3; ++k) d[k] = std::max(std::abs(at[k]) - h[k], btScalar(0));
                gap = d.length() - box->getMargin();
            } else if (child->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                gap = at.length() - static_cast<const btSphereShape*>(child)->getRadius();
            } else {
                return;  // a released member's place, empty until removed
            }
            if (gap > radius) return;
            const Proxy* m = g->Member(i);
            if (!m || !InMask(m, mask)) return;
            Collider* c = m->ColliderForPart(i);
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        }
    } leaves;
    leaves.g = &g;
    leaves.local = local;
    leaves.radius = radius;
    leaves.mask = mask;
    leaves.out = &out;
    btAlignedObjectArray<const btDbvtNode*> stack;
    tree->collideTVNoStackAlloc(tree->m_root, bounds, stack, leaves);
    return true;
}

}  // namespace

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
        btVector3 centre;
        btScalar radius;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy*>(co->getUserPointer());
            if (!p || !p->alive) return false;
            // A standing group's members are found here, at the group's place in the broadphase's
            // order: a sphere against a few hundred boxes needs no contact points.
            if (p->owns) return !OverlapGroup(*p->owns, centre, radius, mask, *out);
            return InMask(p, mask);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* co = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            const int part = firstIsProbe ? index1 : index0;
            auto* p = static_cast<Proxy*>(co->getUserPointer());
            if (p && p->owns) {
                p = p->owns->Member(part);
                if (!p || !InMask(p, mask)) return 0;
            }
            if (!p) return 0;
            Collider* c = p->ColliderForPart(part);
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.out = &out;
    cb.centre = ToBt(center);
    cb.radius = radius;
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
            return p && p->alive && (p->owns || (!p->parts.empty() && InMask(p, mask)));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int at = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            // Members of a group are tried one by one: a member outside the mask is not hit.
            const auto* p = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
            if (p && p->owns) {
                const Proxy* m = p->owns->Member(at);
                if (!m || !InMask(m, mask)) return m_closestHitFraction;
            }
            const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
            part = at;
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
        if (p->owns) p = p->owns->Member(cb.part);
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
