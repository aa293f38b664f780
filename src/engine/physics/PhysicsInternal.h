// Inside the physics seam: one Proxy per scene object that carries a body or colliders, the
// Bullet world that holds them, and the bookkeeping of contacts and joints between steps.
#pragma once

// Bullet's inline box code trips a false maybe-uninitialized warning once a box class is derived.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

struct Proxy;
struct StandingGroup;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct Joint::Impl {
    Joint* owner = nullptr;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Proxy* a = nullptr;  // this object's body
    Proxy* b = nullptr;  // the connected body, null for the world
    bool pending = false;
    bool broken = false;
    bool destroyed = false;
};

// A box whose bounds, as the broadphase sees them, snap outward to a grid: a kinematic body
// carried slowly by a turning parent then re-enters the broadphase only when it crosses a grid
// line, not at every step. Its collision geometry is the plain box.
class SnappedBoxShape : public btBoxShape {
public:
    SnappedBoxShape(const btVector3& halfExtents, btScalar grid) : btBoxShape(halfExtents), grid_(grid) {}
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;

private:
    btScalar grid_;
};

// A set of 64-bit keys (never 0) with open addressing; clearing keeps the storage.
class PairSet {
public:
    void Clear();
    bool Insert(uint64_t key);  // false when already there
    bool Contains(uint64_t key) const;
    size_t size() const { return count_; }
    template <class F>
    void ForEach(F&& f) const {
        for (uint64_t k : slots_)
            if (k) f(k);
    }

private:
    void Grow();
    std::vector<uint64_t> slots_;
    size_t count_ = 0;
};

// A list of colliders that holds one in place: nearly every body has a single collider, and a
// heap block for it (twice: the enabled colliders and those the shape was built from) is a good
// part of what a standing design cube costs.
class ColliderList {
public:
    ColliderList() = default;
    ColliderList(const ColliderList& o) { *this = o; }
    ColliderList& operator=(const ColliderList& o) {
        if (this != &o) {
            size_ = 0;
            for (Collider* c : o) push_back(c);
        }
        return *this;
    }
    ~ColliderList() {
        if (cap_ > 1) delete[] many_;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Collider* const* begin() const { return cap_ > 1 ? many_ : &one_; }
    Collider* const* end() const { return begin() + size_; }
    Collider* front() const { return *begin(); }
    Collider* operator[](size_t i) const { return begin()[i]; }

    void push_back(Collider* c) {
        if (size_ == cap_) Grow();
        (cap_ > 1 ? many_ : &one_)[size_++] = c;
    }
    // Removes every entry equal to `c`, keeping the order of the rest.
    void Remove(Collider* c) {
        Collider** d = cap_ > 1 ? many_ : &one_;
        size_t w = 0;
        for (size_t r = 0; r < size_; ++r)
            if (d[r] != c) d[w++] = d[r];
        size_ = w;
    }

private:
    void Grow() {
        const size_t cap = cap_ * 2;
        auto* next = new Collider*[cap];
        std::copy(begin(), end(), next);
        if (cap_ > 1) delete[] many_;
        many_ = next;
        cap_ = cap;
    }
    size_t size_ = 0, cap_ = 1;
    union {
        Collider* one_ = nullptr;
        Collider** many_;
    };
};

// The physics side of one scene object: its Bullet body (static, kinematic or dynamic), the
// shape built from its colliders, and the joints that hold it.
struct Proxy {
    PhysicsWorld::Impl* world = nullptr;
    SceneObject* obj = nullptr;
    RigidBody* rb = nullptr;
    ColliderList colliders;  // enabled, in order of enabling
    ColliderList parts;      // the colliders the shape was built from
    std::vector<Joint::Impl*> joints;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    Vec3 scale{1};
    uint32_t id = 0;
    size_t index = SIZE_MAX;     // in world->proxies
    static constexpr uint32_t kUnlisted = UINT32_MAX;
    uint32_t dynIndex = kUnlisted;    // in world->dynamics
    uint32_t awakeIndex = kUnlisted;  // in world->awakeKinematic
    bool inWorld = false;
    bool queued = false;         // waiting for a build
    bool alive = true;
    bool wasActive = false;
    bool trigger = false;
    uint64_t movedStep = 0;
    uint64_t seenPose = 0;  // the object's world pose stamp when the body last matched it
    // A standing member has no body of its own: it is child shape `child` of its group's body,
    // and stays there while its object keeps the local pose it joined with.
    StandingGroup* group = nullptr;
    uint32_t child = 0;
    Vec3 standPosition{0}, standScale{1};
    Quat standRotation{1, 0, 0, 0};
    bool ownsJoint = false;  // a joint of its own: it never stands in a group
    bool movedListed = false;  // in world->movedMembers
    // Set on the proxy of a group's own body (which is listed in no proxy list).
    StandingGroup* owns = nullptr;

    bool kinematicAwake() const { return awakeIndex != kUnlisted; }

    bool dynamic() const { return rb && !rb->isKinematic(); }
    bool kinematic() const { return rb && rb->isKinematic(); }
    Collider* ColliderForPart(int part) const;
};

// The compound shape of a standing group. Children come in batches (a design's cubes at its first
// step) and their leaves go into the compound's bounding-volume tree once per batch, in an order
// spread over the batch: the cubes arrive row by row, and a tree fed in that order grows about as
// deep as the batch is long.
class StandingShape : public btCompoundShape {
public:
    // In the shape's user index: what the standing collision algorithm is made for.
    static constexpr int kTag = 0x57a1d;
    explicit StandingShape(int capacity) : btCompoundShape(true, capacity) { setUserIndex(kTag); }
    // A child whose tree leaf waits for InsertPending.
    void AddPending(const btTransform& local, btCollisionShape* shape);
    void InsertPending();
    bool HasPending() const { return pendingFrom_ < m_children.size(); }
    // Bullet moves the last child into the freed place. The compound's bounds shrink to the
    // children left.
    void RemoveChild(int index);
    // Leaves the child in place with `empty` for its shape: it touches nothing until removed.
    void HideChild(int index, btCollisionShape* empty);
    // Every child has a key of its own, kept when the child moves to another index and never
    // given to another child: collision algorithms find their children again by it.
    uint32_t KeyAt(int index) const { return keys_[static_cast<size_t>(index)]; }
    int IndexOfKey(uint32_t key) const;  // -1 when no child has it

private:
    int pendingFrom_ = 0;
    std::vector<uint32_t> keys_;
    uint32_t nextKey_ = 1;
};

// Registers the standing collision algorithm (StandingCollision.cpp) for every shape meeting a
// compound; compounds other than StandingShape keep the algorithms the configuration gives them.
class StandingCollisions {
public:
    StandingCollisions();
    ~StandingCollisions();
    void Register(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

private:
    struct Funcs;
    std::unique_ptr<Funcs> funcs_;
};

// Standing kinematic bodies of one parent, as the child shapes of one kinematic body that follows
// the parent; the compound keeps its own bounding-volume tree of the children. A parent with many
// standing children has several groups of at most kCapacity, so that a loose body touching one
// walks a bounded list of children.
struct StandingGroup {
    static constexpr size_t kCapacity = 512;
    Proxy proxy;  // the shared body; its obj is the parent
    Ref<SceneObject> parent;
    std::unique_ptr<StandingShape> shape;
    std::vector<Proxy*> members;  // by child shape; null for a dropped member not yet removed
    size_t dropped = 0;
    Vec3 parentScale{1};
    Vec3 parentPosition{0};  // the parent's pose the body was last put at
    Quat parentRotation{1, 0, 0, 0};
    float friction = 0.5f, restitution = 0;
    size_t index = SIZE_MAX;  // in world->groups
    bool closed = false;      // takes no new members

    // The member whose child shape is `part`, or null.
    Proxy* Member(int part) const {
        return part >= 0 && static_cast<size_t>(part) < members.size() ? members[static_cast<size_t>(part)] : nullptr;
    }
};

// The proxy a contact or query result names: the member of a group's body, or the proxy itself.
inline Proxy* Named(Proxy* p, int part) { return p && p->owns ? p->owns->Member(part) : p; }
// The Bullet body that carries a proxy's shape.
inline btRigidBody* BodyOf(const Proxy* p) {
    if (p->group) return p->group->proxy.body.get();
    return p->body.get();
}

// What a body is built with, worked out from its proxy's components and shape.
struct BodySettings {
    btCollisionShape* shape = nullptr;
    bool dynamic = false, kinematic = false;
    btScalar mass = 0;
    btVector3 inertia{0, 0, 0};
    float friction = 0.5f, restitution = 0;
    float linearDamping = 0, angularDamping = 0;
};

// The Bullet world of one PhysicsWorld. Before its solver runs, every contact point takes the lower
// friction of its two bodies: Bullet itself combines frictions through a process-wide hook, which
// one world must not set for every other Bullet user in the program.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    void CombineFriction(btPersistentManifold* m) const;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    PhysicsWorld* owner = nullptr;
    Engine* engine = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    StandingCollisions standingCollisions;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    std::unique_ptr<btGhostPairCallback> ghostCallback;
    btEmptyShape emptyShape;
    std::map<std::tuple<int, float, float, float>, std::unique_ptr<btCollisionShape>> shapes;
    std::map<const btCollisionShape*, std::unique_ptr<SnappedBoxShape>> snapped;  // by plain box

    std::vector<Proxy*> proxies;  // all but the standing members, which their groups list
    std::vector<Proxy*> movedMembers;  // standing members moved on their parent since the last step
    std::vector<Proxy*> dynamics;
    std::vector<Proxy*> queue;          // to build, in order of arrival
    std::vector<Proxy*> awakeKinematic;  // moved lately; put back to sleep once still
    std::vector<Proxy*> graveyard;  // released proxies, freed at safe points
    std::vector<StandingGroup*> groups;
    std::vector<StandingGroup*> emptyGroups;  // out of the world, freed at safe points
    StandingGroup* lastGroup = nullptr;       // where the last member joined
    std::vector<StandingGroup*> grownGroups;  // with children waiting for their tree leaves
    std::vector<StandingGroup*> droppedGroups;  // with released members still to remove
    std::vector<Joint::Impl*> pendingJoints;
    uint32_t nextId = 1;
    uint64_t stepCount = 0;
    bool dispatching = false;
    bool batching = false;  // building the queue
    bool deadInQueue = false;  // released proxies still in `queue`

    PairSet touching, touchingPrev;
    struct TriggerPair {
        Proxy* a;
        Proxy* b;
        uint64_t key;
    };
    std::vector<TriggerPair> triggers, triggersPrev;
    struct Event {
        enum Kind : uint8_t { Enter, TriggerEnter, TriggerExit } kind;
        Proxy* a;
        Proxy* b;
        int partA, partB;
        btVector3 point, normalOnB;
    };
    std::vector<Event> events;
    std::vector<Component*> scratch;

    // Proxies.
    Proxy* ProxyOf(SceneObject* obj, bool create);
    void Queue(Proxy* p);
    void Release(Proxy* p);  // when no body nor collider is left
    void Build(Proxy* p);
    btTransform BuildPose(Proxy* p);
    BodySettings SettingsFor(const Proxy* p, btCollisionShape* shape) const;
    void CreateBody(Proxy* p, const BodySettings& s, const btTransform& pose);
    void RefitBody(Proxy* p, const BodySettings& s, const btTransform& pose);
    void ApplyFlags(Proxy* p, const BodySettings& s);
    void EnsureBuilt(Proxy* p);
    void FlushQueue();
    void RemoveFromWorld(Proxy* p);
    void AddToWorld(Proxy* p);
    void SetDynamicListed(Proxy* p, bool listed);
    void SetKinematicAwake(Proxy* p, bool awake);
    btCollisionShape* SharedShape(const ColliderShape& s, const Vec3& scale);
    btCollisionShape* MakeShape(Proxy* p, std::unique_ptr<btCompoundShape>& compound);
    void ApplyActivation(Proxy* p);
    btCollisionShape* MovingShape(btCollisionShape* shape);
    void FreeGraveyard();

    // Standing groups.
    bool CanStand(const Proxy* p) const;
    void JoinGroup(Proxy* p, const BodySettings& s, const btTransform& pose);
    void LeaveGroup(Proxy* p);
    // A released member: its child is hidden now and removed with the others at a safe point,
    // where a group that lost every member goes whole (a design's teardown).
    void DropFromGroup(Proxy* p);
    void CompactGroups();
    StandingGroup* GroupFor(SceneObject* parent, const BodySettings& s);
    void RetireGroup(StandingGroup* g);
    void DisbandGroup(StandingGroup* g);
    void FollowParents();
    void CheckMovedMembers();
    void ListProxy(Proxy* p);
    void UnlistProxy(Proxy* p);
    void SettleGroups();  // tree leaves and broadphase bounds for the children added lately
    bool StillStanding(const Proxy* p) const;

    // Steps.
    void SyncFromScene();
    void WriteBack();
    void SleepStillKinematics();
    void GatherContacts();
    void Dispatch();

    // Joints.
    void CreatePendingJoints();
    void CreateJoint(Joint::Impl* j);
    void BreakJoint(Joint::Impl* j);
    // Joints holding a member that has just taken a body of its own, made again on that body.
    void RemakeJoints(const std::vector<Joint::Impl*>& joints);
};

}  // namespace vantor
