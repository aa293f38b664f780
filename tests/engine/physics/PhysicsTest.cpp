#include <gtest/gtest.h>

#include <cmath>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace vantor;

namespace {

class Recorder : public Component {
    VANTOR_COMPONENT(Recorder)
public:
    std::vector<Collision> enters, triggerEnters, triggerExits;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
    void OnTriggerEnter(const Collision& c) override { triggerEnters.push_back(c); }
    void OnTriggerExit(const Collision& c) override { triggerExits.push_back(c); }
    int EntersWith(const SceneObject* o) const {
        return static_cast<int>(std::count_if(enters.begin(), enters.end(), [o](const Collision& c) { return c.other == o; }));
    }
};

// Sticks to whatever it touches, one more joint per contact, as the game's bombs do.
class Sticky : public Component {
    VANTOR_COMPONENT(Sticky)
public:
    int contacts = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++contacts;
        gameObject()->AddComponent<FixedJoint>()->connectedBody = c.otherBody;
    }
};

struct Physics : ::testing::Test {
    Engine engine;
    PhysicsWorld* world = engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = engine.scene();
    bool standing = false;  // bodies made by Body() may stand in their parent's shared body

    // A body with one box or sphere collider; kinematic and gravity as given.
    SceneObject* Body(const std::string& name, const Vec3& pos, bool sphere, bool kinematic, bool gravity,
                      SceneObject* parent = nullptr, float size = 1) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->SetPosition(pos);
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        rb->standsOnParent = standing;
        if (sphere)
            o->AddComponent<SphereCollider>()->radius = size * 0.5f;
        else
            o->AddComponent<BoxCollider>()->size = Vec3(size);
        return o;
    }
    SceneObject* StaticBox(const std::string& name, const Vec3& pos, const Vec3& size) {
        SceneObject* o = scene.CreateObject(name);
        o->SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Kinematic children behave the same whether each has a body of its own or they stand together
// in their parent's shared body.
struct KinematicChildren : Physics, ::testing::WithParamInterface<bool> {
    KinematicChildren() { standing = GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Physics, KinematicChildren, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Standing" : "Alone"; });

TEST_P(KinematicChildren, KinematicBodyFollowsTurningParentAndSleepsWhenStill) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* cube = Body("Cube", Vec3(3, 0, 0), false, true, false, root);
    auto* rb = cube->GetComponent<RigidBody>();
    Steps(1);
    EXPECT_TRUE(rb->IsSleeping());  // standing still costs nothing
    for (int i = 0; i < 45; ++i) {
        root->Rotate(Vec3(0, 2, 0));
        Steps(1);
        // The body is where the object was at the start of the step.
        ExpectNear(rb->position(), cube->position(), 1e-4f);
        EXPECT_FALSE(rb->IsSleeping());
    }
    ExpectNear(cube->position(), Vec3(0, 0, -3), 1e-4f);
    Steps(2);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), Vec3(0));
}

TEST_P(KinematicChildren, SwitchingKinematicToDynamicKeepsNoStaleMotion) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* cube = Body("Cube", Vec3(0, 5, 0), false, true, false, root);
    auto* rb = cube->GetComponent<RigidBody>();
    // Carried fast by its parent, the kinematic body has a large computed velocity.
    for (int i = 0; i < 5; ++i) {
        root->Translate(Vec3(1, 0, 0));
        Steps(1);
    }
    const Vec3 at = cube->position();
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    Steps(10);
    ExpectNear(cube->position(), at, 1e-4f);
    EXPECT_EQ(rb->velocity(), Vec3(0));
    // With gravity on it falls straight down from where it stood.
    rb->SetUseGravity(true);
    Steps(30);
    EXPECT_LT(cube->position().y, at.y - 0.5f);
    EXPECT_NEAR(cube->position().x, at.x, 1e-4f);
    // And back to kinematic: it stops where it is.
    rb->SetIsKinematic(true);
    const Vec3 held = cube->position();
    Steps(5);
    ExpectNear(cube->position(), held, 1e-5f);
}

// A body freed while its parent was turning (an awake kinematic body) and handed to a still
// parent keeps the push it was given and falls: it is not put to sleep as a still kinematic one.
TEST_P(KinematicChildren, BodyFreedFromATurningParentKeepsMoving) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* still = scene.CreateObject("Still");
    SceneObject* cube = Body("Cube", Vec3(2, 0, 0), false, true, false, root);
    auto* rb = cube->GetComponent<RigidBody>();
    for (int i = 0; i < 3; ++i) {
        root->Rotate(Vec3(0, 0.01f, 0));
        Steps(1);
    }
    cube->SetParent(still, true);
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->AddForce(Vec3(50, 0, 0));
    const Vec3 at = cube->position();
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
    Steps(49);
    EXPECT_NEAR(cube->position().x, at.x + 1.0f, 0.05f);
    EXPECT_LT(cube->position().y, at.y - 4.0f);
}

// Awake kinematic bodies leaving the world in any order (destroyed, or freed to fall) leave the
// others following their turning parent and falling asleep once it stops.
TEST_P(KinematicChildren, TurningBodiesStayTrackedAsOthersLeave) {
    SceneObject* root = scene.CreateObject("Root");
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 8; ++i) cubes.push_back(Body("Cube", Vec3(2.0f + 1.5f * float(i), 0, 0), false, true, false, root));
    const auto turn = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            root->Rotate(Vec3(0, 2, 0));
            Steps(1);
        }
    };
    turn(2);
    // The first, the last and a middle one of the awake list go; one more is freed to fall.
    for (int i : {0, 7, 3}) scene.Destroy(cubes[size_t(i)]);
    RigidBody* freed = cubes[5]->GetComponent<RigidBody>();
    freed->SetIsKinematic(false);
    turn(1);
    for (int i : {1, 6}) scene.Destroy(cubes[size_t(i)]);
    turn(3);
    for (int i : {2, 4}) {
        auto* rb = cubes[size_t(i)]->GetComponent<RigidBody>();
        EXPECT_FALSE(rb->IsSleeping()) << i;
        ExpectNear(rb->position(), cubes[size_t(i)]->position(), 1e-4f);
    }
    Steps(2);
    for (int i : {2, 4}) EXPECT_TRUE(cubes[size_t(i)]->GetComponent<RigidBody>()->IsSleeping()) << i;
    EXPECT_FALSE(freed->IsSleeping());  // a dynamic body is not put to sleep as a still kinematic one
}

TEST_F(Physics, DynamicBodyWritesBackAndKeepsItsWorldPoseWhenReparented) {
    SceneObject* ball = Body("Ball", Vec3(1, 10, 2), true, false, true);
    auto* rb = ball->GetComponent<RigidBody>();
    Steps(25);
    // Free fall for half a second: y = 10 - g t^2 / 2.
    EXPECT_NEAR(ball->position().y, 10 - 0.5f * 9.81f * 0.25f, 0.05f);
    ExpectNear(ball->position(), rb->position(), 1e-5f);

    SceneObject* holder = scene.CreateObject("Holder");
    holder->SetPosition(Vec3(-4, 2, 7));
    holder->SetRotation(math::Euler(0, 90, 30));
    holder->SetLocalScale(Vec3(2));
    const Vec3 before = ball->position();
    const Vec3 vel = rb->velocity();
    ball->SetParent(holder, true);
    ExpectNear(ball->position(), before, 1e-4f);
    Steps(1);
    // One more step of free fall from the same place, at the same speed.
    ExpectNear(ball->position(), before + vel * 0.02f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, vel.y - 9.81f * 0.02f, 1e-3f);
}

TEST_F(Physics, ContactBeginsAreDeliveredOncePerPairToBothObjects) {
    SceneObject* ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    SceneObject* cube = Body("Cube", Vec3(0, 0.5f, 0), false, true, false);
    SceneObject* ball = Body("Ball", Vec3(0, 3, 0), true, false, true);
    SceneObject* ball2 = Body("Ball2", Vec3(5, 3, 0), true, false, true);
    auto* rec = ball->AddComponent<Recorder>();
    auto* rec2 = ball2->AddComponent<Recorder>();
    auto* cubeRec = cube->AddComponent<Recorder>();
    Steps(150);  // falls, lands, rests
    ASSERT_EQ(rec->EntersWith(cube), 1);
    EXPECT_EQ(rec->enters.size(), 1u);
    const Collision& c = rec->enters[0];
    EXPECT_EQ(c.otherBody, cube->GetComponent<RigidBody>());
    EXPECT_TRUE(c.otherKinematic);
    EXPECT_EQ(c.otherCollider, cube->GetComponent<BoxCollider>());
    EXPECT_GT(c.normal.y, 0.9f);  // from the cube toward the ball
    ASSERT_EQ(cubeRec->EntersWith(ball), 1);
    EXPECT_FALSE(cubeRec->enters[0].otherKinematic);
    EXPECT_EQ(cubeRec->enters[0].otherBody, ball->GetComponent<RigidBody>());
    // The ground has no body: reported as not moving, without a body.
    ASSERT_EQ(rec2->EntersWith(ground), 1);
    EXPECT_EQ(rec2->enters[0].otherBody, nullptr);
    EXPECT_TRUE(rec2->enters[0].otherKinematic);
}

TEST_F(Physics, TriggersReportEnterAndExit) {
    SceneObject* zone = StaticBox("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneRec = zone->AddComponent<Recorder>();
    SceneObject* ball = Body("Ball", Vec3(0, 4, 0), true, false, true);
    auto* rec = ball->AddComponent<Recorder>();
    Steps(60);  // falls through the zone without being stopped
    EXPECT_LT(ball->position().y, -3.0f);
    EXPECT_EQ(rec->triggerEnters.size(), 1u);
    EXPECT_EQ(rec->triggerExits.size(), 1u);
    EXPECT_EQ(zoneRec->triggerEnters.size(), 1u);
    EXPECT_TRUE(rec->enters.empty());
}

TEST_F(Physics, QueriesHonourLayerMasksAndLengths) {
    const int near = Layers::Define(8, "Near");
    const int far = Layers::Define(9, "Far");
    SceneObject* a = StaticBox("A", Vec3(0, 0, 3), Vec3(1));
    SceneObject* b = Body("B", Vec3(0, 0, 6), false, true, false);
    a->SetLayer(near);
    b->SetLayer(far);
    struct Case {
        LayerMask mask;
        float length;
        const SceneObject* expected;
        float distance;
    } cases[] = {
        {kAllLayers, 100, a, 2.5f},
        {Layers::Mask({"Far"}), 100, b, 5.5f},
        {Layers::Mask({"Near", "Far"}), 2.4f, nullptr, 0},
        {Layers::Mask({"Default"}), 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = world->Raycast(Vec3(0), Vec3(0, 0, 2), hit, c.length, c.mask);
        EXPECT_EQ(got, c.expected != nullptr);
        EXPECT_EQ(hit.object(), c.expected);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            ExpectNear(hit.normal, Vec3(0, 0, -1), 1e-3f);
            EXPECT_EQ(hit.rigidbody, c.expected->GetComponent<RigidBody>());
        }
    }
    auto names = [&](const Vec3& centre, float r, LayerMask m) {
        std::vector<std::string> out;
        for (Collider* col : world->OverlapSphere(centre, r, m)) out.push_back(col->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Vec3(0, 0, 4.5f), 1.5f, kAllLayers), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(Vec3(0, 0, 4.5f), 1.5f, Layers::Mask({"Far"})), (std::vector<std::string>{"B"}));
    EXPECT_EQ(names(Vec3(0, 0, 4.5f), 0.9f, kAllLayers), (std::vector<std::string>{}));
    EXPECT_EQ(names(Vec3(0, 0, 3), 0.1f, kAllLayers), (std::vector<std::string>{"A"}));  // inside
    EXPECT_EQ(Layers::NameToLayer("Far"), 9);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    LogCapture cap;
    EXPECT_EQ(Layers::Mask({"Near", "Nope"}), 1u << 8);
    EXPECT_TRUE(cap.Contains("Nope"));
}

// A row of cubes standing in their turning parent's shared body: each is still found on its own
// by rays, sphere overlaps (with its own layer) and contacts, a body stuck to one follows it when
// it comes loose, and one moved on its parent is hit where it went.
TEST_F(Physics, StandingCubesAreToldApartAndComeLooseOneByOne) {
    standing = true;
    const int marked = Layers::Define(10, "Marked");
    SceneObject* root = scene.CreateObject("Root");
    root->SetPosition(Vec3(0, 0, 10));
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 9; ++i) cubes.push_back(Body("Cube" + std::to_string(i), Vec3(float(i) - 4, 0, 10), false, true, false, root));
    cubes[6]->SetLayer(marked);
    Steps(1);
    root->SetRotation(math::Euler(0, 90, 0));  // the row now runs along z, cube i at z = 14 - i
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(Vec3(0, 10, 11), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.object(), cubes[3]);
    EXPECT_EQ(hit.rigidbody, cubes[3]->GetComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(world->Raycast(cubes[4]->position(), Vec3(0, 0, 1), hit, 1.0f));  // from inside
    EXPECT_EQ(hit.object(), cubes[3]);
    EXPECT_FALSE(world->Raycast(Vec3(0, 10, 8), Vec3(0, -1, 0), hit, 100, kAllLayers & ~(1u << marked)));

    const auto names = [&](const Vec3& centre, float r, LayerMask m) {
        std::vector<std::string> out;
        for (Collider* c : world->OverlapSphere(centre, r, m)) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Vec3(0, 0, 8), 1.2f, kAllLayers), (std::vector<std::string>{"Cube5", "Cube6", "Cube7"}));
    EXPECT_EQ(names(Vec3(0, 0, 8), 1.2f, kAllLayers & ~(1u << marked)), (std::vector<std::string>{"Cube5", "Cube7"}));

    // A sticky ball dropped on cube 1 touches it and no other, and sticks.
    SceneObject* ball = Body("Ball", Vec3(0, 1.2f, 13), true, false, true, nullptr, 0.5f);
    auto* seen = ball->AddComponent<Recorder>();
    ball->AddComponent<Sticky>();
    auto* cubeSide = cubes[1]->AddComponent<Recorder>();
    Steps(20);
    ASSERT_EQ(seen->enters.size(), 1u);
    EXPECT_EQ(seen->enters[0].other, cubes[1]);
    EXPECT_EQ(seen->enters[0].otherBody, cubes[1]->GetComponent<RigidBody>());
    EXPECT_TRUE(seen->enters[0].otherKinematic);
    EXPECT_EQ(cubeSide->EntersWith(ball), 1);

    // Loosened, cube 1 falls and the ball goes with it; its neighbours stay where they stand.
    const Vec3 offset = ball->position() - cubes[1]->position();
    auto* rb = cubes[1]->GetComponent<RigidBody>();
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    Steps(25);
    EXPECT_LT(cubes[1]->position().y, -1.0f);
    ExpectNear(ball->position() - cubes[1]->position(), offset, 0.1f);
    ExpectNear(cubes[0]->position(), Vec3(0, 0, 14), 1e-4f);
    ExpectNear(cubes[2]->position(), Vec3(0, 0, 12), 1e-4f);
    ASSERT_TRUE(world->Raycast(Vec3(0, 10, 12), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.object(), cubes[2]);

    // Moved on its parent, cube 8 is hit where it went and no longer where it stood.
    cubes[8]->SetLocalPosition(cubes[8]->localPosition() + Vec3(0, 3, 0));
    Steps(1);
    ASSERT_TRUE(world->Raycast(Vec3(0, 10, 6), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.object(), cubes[8]);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    // Destroyed cubes are gone at once; the ones between them are still found.
    scene.Destroy(cubes[4]);
    scene.Destroy(cubes[7]);
    Steps(1);
    EXPECT_FALSE(world->Raycast(Vec3(0, 10, 10), Vec3(0, -1, 0), hit, 10.5f));
    ASSERT_TRUE(world->Raycast(Vec3(0, 10, 11), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.object(), cubes[3]);
    EXPECT_EQ(names(Vec3(0, 0, 8), 1.2f, kAllLayers), (std::vector<std::string>{"Cube5", "Cube6"}));

    for (SceneObject* c : cubes)
        if (c != cubes[4] && c != cubes[7]) scene.Destroy(c);
    Steps(1);
    EXPECT_FALSE(world->Raycast(Vec3(0, 10, 11), Vec3(0, -1, 0), hit, 10.5f));
}

// Cubes leaving a standing row move the others to new places in the row's shared shape: a box
// resting on one of them stays on it, and new contacts still name the cube touched.
TEST_F(Physics, BoxesRestingOnStandingCubesFollowTheirCubeAsOthersLeave) {
    standing = true;
    SceneObject* root = scene.CreateObject("Root");
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 9; ++i) cubes.push_back(Body("Cube" + std::to_string(i), Vec3(float(i) * 2, 0, 0), false, true, false, root));
    standing = false;
    SceneObject* onLast = Body("OnLast", Vec3(16, 1.1f, 0), false, false, true);
    SceneObject* onMiddle = Body("OnMiddle", Vec3(8, 1.1f, 0), false, false, true);
    SceneObject* onFirst = Body("OnFirst", Vec3(0, 1.1f, 0), false, false, true);
    auto* lastSeen = onLast->AddComponent<Recorder>();
    Steps(40);
    ASSERT_EQ(lastSeen->enters.size(), 1u);
    EXPECT_EQ(lastSeen->enters[0].other, cubes[8]);

    // The first cube comes loose (the last takes its place in the shape), the middle one goes.
    auto* rb = cubes[0]->GetComponent<RigidBody>();
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    scene.Destroy(cubes[4]);
    Steps(40);
    EXPECT_NEAR(onLast->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(onLast->position().x, 16.0f, 0.05f);
    EXPECT_EQ(lastSeen->enters.size(), 1u);
    EXPECT_LT(onMiddle->position().y, -1.0f);
    EXPECT_LT(onFirst->position().y, -1.0f);
    EXPECT_LT(cubes[0]->position().y, -1.0f);

    for (int i : {8, 5, 2}) {
        SceneObject* dropped = Body("Dropped" + std::to_string(i), Vec3(float(i) * 2, i == 8 ? 2.2f : 1.1f, 0), false, false, true);
        auto* seen = dropped->AddComponent<Recorder>();
        Steps(30);
        EXPECT_NEAR(dropped->position().x, float(i) * 2, 0.05f) << i;
        ASSERT_GE(seen->enters.size(), 1u) << i;
        EXPECT_EQ(seen->enters[0].other, i == 8 ? onLast : cubes[size_t(i)]) << i;
    }
}

// Spheres around a turned, partly blasted block find the same cubes whether the cubes stand in
// their parent's shared body or each has a body of its own.
TEST(PhysicsQueries, OverlapSphereFindsTheSameCubesStandingOrAlone) {
    const auto found = [](bool standing) {
        Engine engine;
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        Scene& scene = engine.scene();
        SceneObject* root = scene.CreateObject("Root");
        root->SetPosition(Vec3(1, 2, 3));
        root->SetRotation(math::Euler(0, 30, 10));
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                for (int z = 0; z < 6; ++z) {
                    SceneObject* o = scene.CreateObject(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z), root);
                    o->SetLocalPosition(Vec3(x, y, z) * 1.05f);
                    if ((x + y + z) % 5 == 0) o->SetLocalRotation(math::Euler(0, 0, 45));
                    auto* rb = o->AddComponent<RigidBody>();
                    rb->SetIsKinematic(true);
                    rb->SetUseGravity(false);
                    rb->standsOnParent = standing;
                    if ((x * 7 + y) % 4 == 0)
                        o->AddComponent<SphereCollider>()->radius = 0.5f;
                    else
                        o->AddComponent<BoxCollider>();
                    if ((x + 2 * y + 3 * z) % 7 == 0) scene.Destroy(o);
                }
        engine.Step(0.02f);
        auto* physics = engine.GetSystem<PhysicsWorld>();
        std::vector<std::vector<std::string>> all;
        uint32_t s = 99;
        const auto next = [&s] {
            s = 1664525u * s + 1013904223u;
            return float(s >> 8) / float(1u << 24);
        };
        for (int q = 0; q < 200; ++q) {
            const Vec3 centre = Vec3(1, 2, 3) + Vec3(next(), next(), next()) * 8.0f - Vec3(1.5f);
            const float radius = 0.1f + next() * 2.5f;
            std::vector<std::string> names;
            for (Collider* c : physics->OverlapSphere(centre, radius)) names.push_back(c->gameObject()->name());
            std::sort(names.begin(), names.end());
            all.push_back(names);
        }
        return all;
    };
    const auto standing = found(true), alone = found(false);
    ASSERT_EQ(standing.size(), alone.size());
    size_t nonEmpty = 0;
    for (size_t q = 0; q < standing.size(); ++q) {
        EXPECT_EQ(standing[q], alone[q]) << "query " << q;
        nonEmpty += !alone[q].empty();
    }
    EXPECT_GT(nonEmpty, 100u);
}

TEST_F(Physics, RayFromInsideACubeFindsItsNeighbourNotItself) {
    SceneObject* self = Body("Self", Vec3(0), false, true, false);
    SceneObject* right = Body("Right", Vec3(1, 0, 0), false, true, false);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(self->position(), Vec3(1, 0, 0), hit, 1.0f));
    EXPECT_EQ(hit.object(), right);
    EXPECT_FALSE(world->Raycast(self->position(), Vec3(-1, 0, 0), hit, 1.0f));
}

TEST_F(Physics, SeveralCollidersOnOneObjectAreToldApart) {
    SceneObject* step = scene.CreateObject("Steps");
    auto* low = step->AddComponent<BoxCollider>();
    low->center = Vec3(-2, 0, 0);
    auto* high = step->AddComponent<BoxCollider>();
    high->center = Vec3(2, 1, 0);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(Vec3(2, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, high);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    ASSERT_TRUE(world->Raycast(Vec3(-2, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, low);
    EXPECT_EQ(world->OverlapSphere(Vec3(-2, 0.7f, 0), 0.3f), std::vector<Collider*>{low});
    SceneObject* ball = Body("Ball", Vec3(2, 4, 0), true, false, true);
    auto* rec = ball->AddComponent<Recorder>();
    Steps(60);
    ASSERT_EQ(rec->enters.size(), 1u);
    EXPECT_EQ(rec->enters[0].otherCollider, high);
    EXPECT_NEAR(ball->position().y, 2.0f, 0.05f);
}

TEST_F(Physics, ColliderSizeFollowsWorldScale) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->SetLocalScale(Vec3(3));
    SceneObject* cube = Body("Cube", Vec3(0), false, true, false, parent);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(Vec3(0, 0, -10), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    cube->SetLocalScale(Vec3(2, 2, 2));  // world size 6
    Steps(1);
    ASSERT_TRUE(world->Raycast(Vec3(0, 0, -10), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST_F(Physics, FixedJointsHoldUntilDestroyed) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* cube = Body("Cube", Vec3(0, 5, 0), false, true, false, root);
    SceneObject* stuck = Body("Stuck", Vec3(0, 5, -1), true, false, true);
    SceneObject* pinned = Body("Pinned", Vec3(4, 5, 0), true, false, true);
    auto* toCube = stuck->AddComponent<FixedJoint>();
    toCube->connectedBody = cube->GetComponent<RigidBody>();
    auto* toWorld = pinned->AddComponent<FixedJoint>();
    // The cube turns slowly with its parent (slower than bodies fall asleep at, for longer than
    // they take to): the stuck ball keeps turning with it, the pinned one stays put.
    for (int i = 0; i < 300; ++i) {
        root->Rotate(Vec3(0, 0.1f, 0));
        Steps(1);
    }
    const Vec3 expected = cube->TransformPoint(Vec3(0, 0, -1));
    ExpectNear(stuck->position(), expected, 0.05f);
    ExpectNear(pinned->position(), Vec3(4, 5, 0), 0.02f);
    EXPECT_TRUE(toCube->exists());
    EXPECT_TRUE(toWorld->exists());

    Ref<FixedJoint> worldRef(toWorld);
    scene.Destroy(toWorld);
    Steps(30);
    EXPECT_FALSE(worldRef);
    EXPECT_EQ(pinned->GetComponent<FixedJoint>(), nullptr);
    EXPECT_LT(pinned->position().y, 4.5f);
    // Destroying the connected body breaks the joint; the ball falls.
    Ref<FixedJoint> ref(toCube);
    scene.Destroy(cube);
    Steps(30);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->exists());
    EXPECT_LT(stuck->position().y, 4.5f);
}

TEST_P(KinematicChildren, FiredBombSticksToTheTurningCubeItHits) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* cube = Body("Cube", Vec3(0, 2, 10), false, true, false, root);
    SceneObject* container = scene.CreateObject("Bombs");
    container->SetPosition(Vec3(0, 0, -3));
    SceneObject* tpl = scene.CreateObject("BombTemplate");
    tpl->SetActive(false);
    tpl->AddComponent<RigidBody>()->continuousCollision = true;
    tpl->AddComponent<SphereCollider>()->radius = 0.5f;
    tpl->AddComponent<Sticky>();
    // Fired as the cannon does: copy, re-parent keeping the pose, velocity, gravity, mass, scale.
    SceneObject* bomb = scene.Instantiate(tpl, Vec3(0, 2, 0), math::Euler(0, 90, 0));
    bomb->SetActive(true);
    bomb->SetParent(container, true);
    auto* rb = bomb->GetComponent<RigidBody>();
    rb->SetVelocity(Vec3(0, 0, 150));
    rb->SetUseGravity(false);
    rb->SetMass(100);
    bomb->SetLocalScale(Vec3(0.5f));  // radius 0.25 in the world
    Steps(5);
    auto* sticky = bomb->GetComponent<Sticky>();
    ASSERT_EQ(sticky->contacts, 1);
    EXPECT_NEAR(bomb->position().z, 10 - 0.5f - 0.25f, 0.1f);
    // It stays on the cube's face while the cube turns away with its parent.
    const Vec3 local = cube->InverseTransformPoint(bomb->position());
    for (int i = 0; i < 100; ++i) {
        root->Rotate(Vec3(0, 0.5f, 0));
        Steps(1);
    }
    // Within about one step of the cube's motion (0.09 a step here).
    ExpectNear(bomb->position(), cube->TransformPoint(local), 0.12f);
    EXPECT_EQ(bomb->GetComponents<FixedJoint>().size(), 1u);
    EXPECT_TRUE(bomb->GetComponent<FixedJoint>()->exists());
}

// A box sliding at 1 m/s stops after v^2 / (2 mu g): the lower friction of the two decides, as
// the product would let it slide twice as far or more. No world sets Bullet's global friction hook.
TEST_F(Physics, SlidingStopsByTheLowerFrictionOfTheTwoSurfaces) {
    struct Case {
        float ground, box, distance;
    };
    for (const Case& c : {Case{0.5f, 0.5f, 0.102f}, Case{0.1f, 0.5f, 0.51f}}) {
        Engine e;
        e.AddSystem(std::make_unique<PhysicsWorld>());
        SceneObject* ground = e.scene().CreateObject("Ground");
        ground->SetPosition(Vec3(0, -0.5f, 0));
        auto* floor = ground->AddComponent<BoxCollider>();
        floor->size = Vec3(40, 1, 40);
        floor->friction = c.ground;
        SceneObject* box = e.scene().CreateObject("Box");
        box->SetPosition(Vec3(0, 0.5f, 0));
        auto* rb = box->AddComponent<RigidBody>();
        box->AddComponent<BoxCollider>()->friction = c.box;
        for (int i = 0; i < 10; ++i) e.Step(0.02f);
        const float x0 = box->position().x;
        rb->SetVelocity(Vec3(1, 0, 0));
        for (int i = 0; i < 150; ++i) e.Step(0.02f);
        EXPECT_NEAR(box->position().x - x0, c.distance, c.distance * 0.15f) << "frictions " << c.ground << ", " << c.box;
    }
    EXPECT_EQ(gCalculateCombinedFrictionCallback, &btManifoldResult::calculateCombinedFriction);
}

TEST_F(Physics, HingedBallSwingsAboutItsAnchor) {
    SceneObject* ball = Body("Ball", Vec3(2, 5, 0), true, false, true);
    auto* hinge = ball->AddComponent<HingeJoint>();
    hinge->anchor = Vec3(-2, 0, 0);
    hinge->axis = Vec3(0, 0, 1);
    float lowest = 5;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        EXPECT_NEAR(glm::length(ball->position() - Vec3(0, 5, 0)), 2.0f, 0.02f);
        EXPECT_NEAR(ball->position().z, 0.0f, 1e-3f);
        lowest = std::min(lowest, ball->position().y);
    }
    EXPECT_LT(lowest, 3.5f);
    EXPECT_TRUE(hinge->exists());
}

TEST_F(Physics, ExplosionPushesAwayFallingOffLinearly) {
    world->SetGravity(Vec3(0));
    struct Case {
        Vec3 pos;
        float expectedSpeed;  // force * (1 - d / r) / mass, with force 10, r 5, mass 2
    } cases[] = {
        {Vec3(1, 0, 0), 4.0f}, {Vec3(0, -2.5f, 0), 2.5f}, {Vec3(0, 3, 4), 0.0f}, {Vec3(7, 0, 0), 0.0f},
    };
    std::vector<RigidBody*> bodies;
    for (const Case& c : cases) {
        SceneObject* o = Body("B", c.pos * 10.0f, true, false, true, nullptr, 0.1f);
        o->GetComponent<RigidBody>()->SetMass(2);
        bodies.push_back(o->GetComponent<RigidBody>());
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->AddExplosionForce(10, Vec3(0) + cases[i].pos * 10.0f - cases[i].pos, 5, ForceMode::Impulse);
        const Vec3 v = bodies[i]->velocity();
        EXPECT_NEAR(glm::length(v), cases[i].expectedSpeed, 1e-4f) << i;
        if (cases[i].expectedSpeed > 0) ExpectNear(glm::normalize(v), glm::normalize(cases[i].pos), 1e-4f);
    }
    // A dynamic body far outside gets nothing; a kinematic one is never pushed.
    SceneObject* k = Body("K", Vec3(0, 0, 50), false, true, false);
    k->GetComponent<RigidBody>()->AddExplosionForce(100, Vec3(0, 0, 49), 5, ForceMode::Impulse);
    EXPECT_EQ(k->GetComponent<RigidBody>()->velocity(), Vec3(0));
}

TEST_F(Physics, FastSmallSphereDoesNotTunnelThroughAUnitCube) {
    for (bool kinematicTarget : {false, true}) {
        SceneObject* target = kinematicTarget ? Body("Target", Vec3(0, 0, 10), false, true, false)
                                              : StaticBox("Target", Vec3(0, 0, 10), Vec3(1));
        SceneObject* bomb = Body("Bomb", Vec3(0, 0, -5), true, false, false, nullptr, 0.5f);
        auto* rb = bomb->GetComponent<RigidBody>();
        rb->continuousCollision = true;
        rb->SetVelocity(Vec3(0, 0, 200));
        auto* rec = bomb->AddComponent<Recorder>();
        Steps(10);
        EXPECT_LT(bomb->position().z, 9.6f) << kinematicTarget;
        EXPECT_EQ(rec->EntersWith(target), 1) << kinematicTarget;
        scene.Destroy(target);
        scene.Destroy(bomb);
        Steps(1);
    }
}

// A fast sphere that glances off a box's edge is deflected within one step and ends it apart
// from the box again: the deflection is a contact all the same.
TEST_F(Physics, GlancingFastSphereReportsItsContact) {
    int deflected = 0;
    for (float speed : {60.0f, 120.0f, 200.0f}) {
        for (float offset : {0.55f, 0.62f, 0.68f, 0.72f}) {
            SceneObject* target = Body("Target", Vec3(0, 0, 10), false, true, false);
            SceneObject* bomb = Body("Bomb", Vec3(offset, 0, -5), true, false, false, nullptr, 0.25f);
            auto* rb = bomb->GetComponent<RigidBody>();
            rb->continuousCollision = true;
            rb->SetVelocity(Vec3(0, 0, speed));
            auto* rec = bomb->AddComponent<Recorder>();
            Steps(20);
            const Vec3 v = rb->velocity();
            if (std::abs(v.x) > 1e-3f || std::abs(v.z - speed) > 1e-3f) {
                ++deflected;
                EXPECT_EQ(rec->EntersWith(target), 1) << "speed " << speed << " offset " << offset;
            }
            scene.Destroy(target);
            scene.Destroy(bomb);
            Steps(1);
        }
    }
    EXPECT_GT(deflected, 0);  // the table does reach the glancing case
}

TEST_F(Physics, RemovingAColliderLeavesTheBodyWhereItStood) {
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* cube = Body("Cube", Vec3(2, 1, 0), false, true, false, root);
    auto* rb = cube->GetComponent<RigidBody>();
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(Vec3(2, 1, -5), Vec3(0, 0, 1), hit));
    scene.Destroy(cube->GetComponent<BoxCollider>());
    Steps(10);
    EXPECT_FALSE(world->Raycast(Vec3(2, 1, -5), Vec3(0, 0, 1), hit));
    EXPECT_TRUE(rb->isKinematic());
    ExpectNear(cube->position(), Vec3(2, 1, 0), 1e-6f);
    ExpectNear(rb->position(), Vec3(2, 1, 0), 1e-6f);
    // Still carried by its parent.
    root->Translate(Vec3(0, 0, 1));
    Steps(1);
    ExpectNear(rb->position(), Vec3(2, 1, 1), 1e-5f);
}

TEST_F(Physics, NonFinitePosesAreRefusedWithAMessage) {
    SceneObject* cube = Body("Cube", Vec3(1, 2, 3), false, true, false);
    Steps(1);
    LogCapture cap;
    cube->SetPosition(Vec3(std::nanf(""), 0, 0));
    cube->SetLocalScale(Vec3(INFINITY));
    Steps(2);
    EXPECT_TRUE(cap.Contains("Cube has a position or rotation that is not a number"));
    ExpectNear(cube->GetComponent<RigidBody>()->position(), Vec3(1, 2, 3), 1e-6f);
    RaycastHit hit;
    EXPECT_TRUE(world->Raycast(Vec3(1, 2, -5), Vec3(0, 0, 1), hit));
}

// A small blast on a block: the same calls give the same world, to the bit.
std::vector<Vec3> BlastABlock() {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    SceneObject* root = engine.scene().CreateObject("Root");
    SceneObject* ground = engine.scene().CreateObject("Ground", root);
    ground->SetLocalPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 64; ++i) {
        SceneObject* o = engine.scene().CreateObject("Cube", root);
        o->SetLocalPosition(Vec3(float(i / 16) - 1.5f, float((i / 4) % 4) + 0.5f, float(i % 4) - 1.5f));
        o->AddComponent<RigidBody>()->SetIsKinematic(true);
        o->AddComponent<BoxCollider>();
        cubes.push_back(o);
    }
    engine.Step(0.02f);
    for (SceneObject* o : cubes)
        if (glm::length(o->position() - Vec3(0, 2, 2)) < 2.5f) {
            auto* rb = o->GetComponent<RigidBody>();
            rb->SetIsKinematic(false);
            rb->AddExplosionForce(20, Vec3(0, 2, 2), 2.5f, ForceMode::Impulse);
        }
    for (int i = 0; i < 100; ++i) engine.Step(0.02f);
    std::vector<Vec3> out;
    for (SceneObject* o : cubes) out.push_back(o->position());
    return out;
}

TEST(PhysicsDeterminism, SameCallsGiveTheSameWorld) {
    const std::vector<Vec3> a = BlastABlock();
    const std::vector<Vec3> b = BlastABlock();
    EXPECT_EQ(a, b);
    int moved = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const Vec3 start(float(i / 16) - 1.5f, float((i / 4) % 4) + 0.5f, float(i % 4) - 1.5f);
        moved += glm::length(a[i] - start) > 0.1f;
    }
    EXPECT_GT(moved, 5);  // the blast did something worth comparing
}

TEST_F(Physics, BodiesWithoutAWorldLogAnError) {
    Engine bare;
    LogCapture cap;
    SceneObject* o = bare.scene().CreateObject("Lonely");
    auto* rb = o->AddComponent<RigidBody>();
    EXPECT_TRUE(cap.Contains("no physics world"));
    rb->AddForce(Vec3(1, 0, 0), ForceMode::Impulse);  // harmless
    EXPECT_EQ(rb->velocity(), Vec3(0));
}

TEST_F(Physics, TemplatesCopyAuthoredFields) {
    SceneObject* tpl = scene.CreateObject("Bomb");
    tpl->SetActive(false);
    auto* rb = tpl->AddComponent<RigidBody>();
    rb->SetMass(7);
    rb->SetUseGravity(false);
    rb->continuousCollision = true;
    auto* col = tpl->AddComponent<SphereCollider>();
    col->radius = 0.3f;
    col->isTrigger = true;
    SceneObject* copy = scene.Instantiate(tpl, Vec3(0, 2, 0), math::Identity());
    copy->SetActive(true);
    auto* crb = copy->GetComponent<RigidBody>();
    EXPECT_EQ(crb->mass(), 7);
    EXPECT_FALSE(crb->useGravity());
    EXPECT_TRUE(crb->continuousCollision);
    EXPECT_EQ(copy->GetComponent<SphereCollider>()->radius, 0.3f);
    EXPECT_TRUE(copy->GetComponent<SphereCollider>()->isTrigger);
    Steps(5);
    EXPECT_NEAR(copy->position().y, 2, 1e-5f);
}

}  // namespace
