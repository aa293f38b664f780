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
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy*>(co->getUserPointer());
            return p && p->alive && (p->owns || InMask(p, mask));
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
