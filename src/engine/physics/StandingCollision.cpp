// Collisions of a body with a standing group's compound shape. Bullet's own compound algorithm
// keeps a slot for every child of the compound in every pair, walks all of them twice at every
// step, and forgets every child's contacts each time one child is taken out. A group has hundreds
// of children while a cube next to it touches a handful, and blasts take children out often. This
// algorithm does the same work per touching child (the same bounds tests, the same child
// algorithms from the dispatcher, the same shape identifiers on the points) but keeps only the
// children that touch, and keeps their contacts when other children leave.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <new>

#include "engine/physics/PhysicsInternal.h"

namespace vantor {
namespace {

class StandingCollisionAlgorithm : public btActivatingCollisionAlgorithm {
public:
    StandingCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                               const btCollisionObjectWrapper* body1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1), sharedManifold_(ci.m_manifold), swapped_(swapped) {
        const btCollisionObjectWrapper* own = swapped ? body1 : body0;
        revision_ = static_cast<const StandingShape*>(own->getCollisionShape())->getUpdateRevision();
    }

    ~StandingCollisionAlgorithm() override {
        for (int i = 0; i < children_.size(); ++i) Free(children_[i].algorithm);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& out) override {
        for (int i = 0; i < children_.size(); ++i) children_[i].algorithm->getAllContactManifolds(out);
    }

private:
    struct Child {
        uint32_t key;  // StandingShape::KeyAt of the child when it was met
        int index;
        const btCollisionShape* shape;
        btCollisionAlgorithm* algorithm;
    };

    // What one processCollision works with.
    struct Pair {
        const btCollisionObjectWrapper* own;
        const btCollisionObjectWrapper* other;
        const StandingShape* shape;
        const btDispatcherInfo* info;
        btManifoldResult* result;
    };

    struct Leaves : btDbvt::ICollide {
        StandingCollisionAlgorithm* self;
        const Pair* pair;
        void Process(const btDbvtNode* leaf) override { self->ProcessChild(*pair, leaf->dataAsInt); }
    };

    void Free(btCollisionAlgorithm* a) {
        a->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(a);
    }
    void RemoveAt(int i) {
        Free(children_[i].algorithm);
        children_.swap(i, children_.size() - 1);
        children_.pop_back();
    }
    // The compound changed: each kept child is found again by its key (it may have been moved to
    // another index), and dropped when it left or its shape changed.
    void Follow(const StandingShape& shape, const btCollisionObject* own);
    void ProcessChild(const Pair& pair, int index);

    btAlignedObjectArray<Child> children_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    btManifoldArray manifolds_;
    btPersistentManifold* sharedManifold_;
    int revision_;
    bool swapped_;
};

void StandingCollisionAlgorithm::Follow(const StandingShape& shape, const btCollisionObject* own) {
    const int n = shape.getNumChildShapes();
    for (int i = 0; i < children_.size();) {
        Child& c = children_[i];
        const int at = c.index < n && shape.KeyAt(c.index) == c.key ? c.index : shape.IndexOfKey(c.key);
        if (at < 0 || shape.getChildShape(at) != c.shape) {
            RemoveAt(i);
            continue;
        }
        if (at != c.index) {
            // The points kept from earlier steps name the child by its index.
            c.index = at;
            manifolds_.resize(0);
            c.algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size(); ++m) {
                btPersistentManifold* pm = manifolds_[m];
                const bool first = pm->getBody0() == own;
                for (int k = 0; k < pm->getNumContacts(); ++k) (first ? pm->getContactPoint(k).m_index0 : pm->getContactPoint(k).m_index1) = at;
            }
        }
        ++i;
    }
}

void StandingCollisionAlgorithm::ProcessChild(const Pair& pair, int index) {
    const btCollisionObjectWrapper* own = pair.own;
    const btCollisionObjectWrapper* other = pair.other;
    const StandingShape* shape = pair.shape;
    btManifoldResult* result = pair.result;
    const btCollisionShape* childShape = shape->getChildShape(index);
    if (gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(other->getCollisionShape(), childShape))
        return;
    const btTransform& childTrans = shape->getChildTransform(index);
    const btTransform childWorld = own->getWorldTransform() * childTrans;
    btVector3 min0, max0, min1, max1;
    childShape->getAabb(childWorld, min0, max0);
    const btScalar reach = result->m_closestPointDistanceThreshold;
    min0 -= btVector3(reach, reach, reach);
    max0 += btVector3(reach, reach, reach);
    other->getCollisionShape()->getAabb(other->getWorldTransform(), min1, max1);
    if (!TestAabbAgainstAabb2(min0, max0, min1, max1)) return;

    btTransform pre = childTrans;
    if (own->m_preTransform) pre = pre * *own->m_preTransform;
    btCollisionObjectWrapper childWrap(own, childShape, own->getCollisionObject(), childWorld, pre, -1, index);
    btCollisionAlgorithm* algo = nullptr;
    const bool once = reach > 0;
    if (once) {
        algo = m_dispatcher->findAlgorithm(&childWrap, other, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    } else {
        for (int i = 0; i < children_.size() && !algo; ++i)
            if (children_[i].index == index) algo = children_[i].algorithm;
        if (!algo) {
            algo = m_dispatcher->findAlgorithm(&childWrap, other, sharedManifold_, BT_CONTACT_POINT_ALGORITHMS);
            if (!algo) return;
            children_.push_back(Child{shape->KeyAt(index), index, childShape, algo});
        }
    }
    if (!algo) return;
    const bool first = result->getBody0Internal() == own->getCollisionObject();
    const btCollisionObjectWrapper* kept;
    if (first) {
        kept = result->getBody0Wrap();
        result->setBody0Wrap(&childWrap);
        result->setShapeIdentifiersA(-1, index);
    } else {
        kept = result->getBody1Wrap();
        result->setBody1Wrap(&childWrap);
        result->setShapeIdentifiersB(-1, index);
    }
    algo->processCollision(&childWrap, other, *pair.info, result);
    if (first)
        result->setBody0Wrap(kept);
    else
        result->setBody1Wrap(kept);
    if (once) Free(algo);
}

void StandingCollisionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                  const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                                  btManifoldResult* result) {
    const btCollisionObjectWrapper* own = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* other = swapped_ ? body0 : body1;
    const auto* shape = static_cast<const StandingShape*>(own->getCollisionShape());
    if (shape->getUpdateRevision() != revision_) {
        Follow(*shape, own->getCollisionObject());
        revision_ = shape->getUpdateRevision();
    }
    if (shape->getNumChildShapes() == 0) return;

    // The points kept from the last step first, as Bullet's compound algorithm does.
    for (int i = 0; i < children_.size(); ++i) {
        manifolds_.resize(0);
        children_[i].algorithm->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            if (!manifolds_[m]->getNumContacts()) continue;
            result->setPersistentManifold(manifolds_[m]);
            result->refreshContactPoints();
            result->setPersistentManifold(nullptr);
        }
    }

    const Pair pair{own, other, shape, &info, result};
    if (const btDbvt* tree = shape->getDynamicAabbTree()) {
        const btTransform otherInOwn = own->getWorldTransform().inverse() * other->getWorldTransform();
        btVector3 lo, hi;
        other->getCollisionShape()->getAabb(otherInOwn, lo, hi);
        const btScalar reach = result->m_closestPointDistanceThreshold;
        lo -= btVector3(reach, reach, reach);
        hi += btVector3(reach, reach, reach);
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(lo, hi);
        Leaves leaves;
        leaves.self = this;
        leaves.pair = &pair;
        tree->collideTVNoStackAlloc(tree->m_root, bounds, stack_, leaves);
    } else {
        for (int i = 0; i < shape->getNumChildShapes(); ++i) ProcessChild(pair, i);
    }

    // Children no longer in reach lose their algorithm (and its contacts).
    btVector3 min1, max1;
    other->getCollisionShape()->getAabb(other->getWorldTransform(), min1, max1);
    for (int i = 0; i < children_.size();) {
        const Child& c = children_[i];
        btVector3 min0, max0;
        c.shape->getAabb(own->getWorldTransform() * shape->getChildTransform(c.index), min0, max0);
        if (TestAabbAgainstAabb2(min0, max0, min1, max1)) {
            ++i;
            continue;
        }
        RemoveAt(i);
    }
}

// Makes the standing algorithm for a standing group's compound, and whatever the configuration
// made before for any other compound.
struct StandingCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* otherwise = nullptr;
    bool compoundSecond = false;

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        const btCollisionObjectWrapper* own = compoundSecond ? body1 : body0;
        if (own->getCollisionShape()->getUserIndex() != StandingShape::kTag)
            return otherwise->CreateCollisionAlgorithm(ci, body0, body1);
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(StandingCollisionAlgorithm));
        return new (mem) StandingCollisionAlgorithm(ci, body0, body1, compoundSecond);
    }
};

// The dispatcher's pool hands out blocks of the largest algorithm the configuration knows.
static_assert(sizeof(StandingCollisionAlgorithm) <= sizeof(btCompoundCollisionAlgorithm));

}  // namespace

int StandingShape::IndexOfKey(uint32_t key) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return static_cast<int>(i);
    return -1;
}

struct StandingCollisions::Funcs {
    StandingCreateFunc made[2][MAX_BROADPHASE_COLLISION_TYPES];
};

StandingCollisions::StandingCollisions() = default;
StandingCollisions::~StandingCollisions() = default;

void StandingCollisions::Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    funcs_ = std::make_unique<Funcs>();
    for (int t = 0; t < MAX_BROADPHASE_COLLISION_TYPES; ++t) {
        // Two compounds meet through Bullet's compound-compound algorithm as before.
        if (t == COMPOUND_SHAPE_PROXYTYPE) continue;
        StandingCreateFunc& first = funcs_->made[0][t];
        first.otherwise = config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, t);
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, t, &first);
        StandingCreateFunc& second = funcs_->made[1][t];
        second.otherwise = config.getCollisionAlgorithmCreateFunc(t, COMPOUND_SHAPE_PROXYTYPE);
        second.compoundSecond = true;
        dispatcher.registerCollisionCreateFunc(t, COMPOUND_SHAPE_PROXYTYPE, &second);
    }
}

}  // namespace vantor
