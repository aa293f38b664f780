#include <gtest/gtest.h>

#include "level/CubeFixture.h"

namespace vantor::testing {
namespace {

TEST(Cube, LeavesTheLevelOnOrBeyondThePlayBox) {
    struct Row {
        Vec3 p;
        bool removed;
    };
    const Row rows[] = {
        {{39.9f, 0, 0}, false},  {{40, 0, 0}, true},      {{-40, 0, 0}, true},      {{-39.9f, 0, 0}, false},
        {{0, 0, 39.9f}, false},  {{0, 0, 40}, true},      {{0, 0, -40}, true},      {{0, 0, -39.9f}, false},
        {{0, -9.9f, 0}, false},  {{0, -10, 0}, true},     {{0, 39.9f, 0}, false},   {{0, 40, 0}, true},
        {{0, -40, 0}, true},     {{40, 40, -40}, true},   {{39.9f, 39.9f, -39.9f}, false},
    };
    for (const Row& r : rows) {
        for (const bool revive : {false, true}) {
            CubeLevel f;
            f.sc->SetRespwandTimer(60);
            CuboExtra* cube = f.Cube(Vec3(0));
            cube->revive = revive;
            if (revive) cube->OrdenarRevivir();
            SCOPED_TRACE(::testing::Message() << "at " << r.p.x << ", " << r.p.y << ", " << r.p.z << " revive "
                                              << revive);
            Ref<SceneObject> obj = cube->gameObject();
            f.Frames(1);
            obj->SetPosition(r.p);
            f.Frames(1);
            if (!revive) {
                EXPECT_EQ(obj.Get() == nullptr, r.removed);
                continue;
            }
            // A cube on its way back is parked where it hangs instead: frozen and inactive.
            ASSERT_TRUE(obj);
            EXPECT_EQ(obj->activeSelf(), !r.removed);
            EXPECT_EQ(obj->parent(), f.root);
            EXPECT_EQ(CubeLevel::Body(cube)->isKinematic(), true);
        }
    }
}

TEST(Cube, TheBoxDoesNotTurnWithThePlatform) {
    CubeLevel f;
    CuboExtra* cube = f.Cube(Vec3(0, 0, 39.5f));
    Ref<SceneObject> obj = cube->gameObject();
    f.root->SetPosition(Vec3(1, 0, 0));
    f.root->SetRotation(math::Euler(0, 45, 0));  // the cube is now at about (28.9, 0, 27.9)
    f.Frames(2);
    EXPECT_TRUE(obj);
    f.root->SetRotation(math::Euler(0, 0, 0));
    f.root->SetPosition(Vec3(0, 0, 0.5f));  // world z 40
    f.Frames(1);
    EXPECT_FALSE(obj);
}

// Standing cubes stop looking at the box themselves; moving the root (or what holds it) still
// takes out exactly the cubes it carries to a bound, and those it does not go on standing.
TEST(Cube, StandingCubesLeaveWhenTheRootCarriesThemOut) {
    struct Row {
        const char* what;
        Vec3 holderAt, rootAt, rootEuler;
        float rootScale;
        std::vector<bool> left;  // per cube below: still in the level
    };
    const Vec3 at[] = {{0, 0, 0}, {0, 0, 39}, {0, 35, 0}, {-39, 0, 0}};
    const Row rows[] = {
        {"quarter turn", {0, 0, 0}, {0, 0, 0}, {0, 90, 0}, 1, {true, true, true, true}},
        {"root forward", {0, 0, 0}, {0, 0, 1.5f}, {0, 0, 0}, 1, {true, false, true, true}},
        {"holder up", {0, 6, 0}, {0, 0, 0}, {0, 0, 0}, 1, {true, true, false, true}},
        {"root scaled", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1.1f, {true, false, true, false}},
        {"tilted", {0, 0, 0}, {0, 0, 0}, {0, 0, 30}, 1, {true, true, true, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CubeLevel f;
        SceneObject* holder = f.e.scene().CreateObject("Holder");
        f.root->SetParent(holder, false);
        std::vector<Ref<SceneObject>> cubes;
        for (const Vec3& p : at) cubes.emplace_back(f.Cube(p)->gameObject());
        f.Frames(2);
        for (auto& c : cubes) EXPECT_TRUE(c->GetComponent<CuboExtra>()->updatePaused());
        holder->SetLocalPosition(r.holderAt);
        f.root->SetLocalPosition(r.rootAt);
        f.root->SetLocalEulerAngles(r.rootEuler);
        f.root->SetLocalScale(Vec3(r.rootScale));
        f.Frames(1);
        for (size_t i = 0; i < cubes.size(); ++i) EXPECT_EQ(bool(cubes[i]), r.left[i]) << "cube " << i;
        // The ones left stop looking again.
        f.Frames(1);
        for (auto& c : cubes) {
            if (c) EXPECT_TRUE(c->GetComponent<CuboExtra>()->updatePaused());
        }
    }
}

// Cubes made from the template light their own glow, not the template's, whether the template's
// glow was ever made or not; a glow is made once, when first shown.
TEST(Cube, CopiesOfTheTemplateKeepTheirOwnGlow) {
    for (const bool templateGlowMade : {false, true}) {
        SCOPED_TRACE(templateGlowMade ? "template glow made" : "template glow never made");
        CubeLevel f;
        CuboExtra* tpl = f.Cube(Vec3(0), nullptr, "Template");
        if (templateGlowMade) tpl->ShowHalo()->SetActive(false);
        tpl->gameObject()->SetActive(false);
        SceneObject* copy = f.e.scene().Instantiate(tpl->gameObject(), f.root, false);
        copy->SetActive(true);
        auto* cube = copy->GetComponent<CuboExtra>();
        EXPECT_EQ(cube->TestRoom, f.sc);
        EXPECT_EQ(copy->childCount(), templateGlowMade ? 1 : 0);
        f.Frames(1);
        cube->InfectarCubo();
        ASSERT_TRUE(cube->HaloShown());
        EXPECT_EQ(cube->halo()->parent(), copy);
        EXPECT_EQ(cube->ShowHalo(), cube->halo());
        EXPECT_EQ(copy->childCount(), 1);
        EXPECT_FALSE(tpl->HaloShown());
    }
}

TEST(Cube, ExpulsionFreesTheCubeAndPushesItAway) {
    CubeLevel f;
    CuboExtra* cube = f.Cube(Vec3(2, 0, 0));
    f.Frames(1);
    cube->Expulsion(50, Vec3(0), 4);
    RigidBody* rb = CubeLevel::Body(cube);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    f.Frames(1);
    // Half the force at half the radius, for one 20 ms step of a 1 kg body.
    EXPECT_NEAR(rb->velocity().x, 25 * 0.02f, 0.02f);
    EXPECT_LT(rb->velocity().y, 0.0f);
}

TEST(Cube, EternalCubesStandAndJointsHoldCubes) {
    CubeLevel f;
    CuboExtra* cube = f.Cube(Vec3(0));
    RigidBody* rb = CubeLevel::Body(cube);
    rb->SetIsKinematic(false);
    cube->NoDestroy();
    EXPECT_TRUE(cube->eterno);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    cube->SiDestroy();
    EXPECT_FALSE(cube->eterno);

    // broken_false: a cube stays as it is while one of its joints still exists.
    CuboExtra* other = f.Cube(Vec3(3, 0, 0));
    auto* joint = other->gameObject()->AddComponent<HingeJoint>();
    cube->UnionEXTRA().push_back(joint);
    cube->broken_false();
    EXPECT_FALSE(cube->broken);
    EXPECT_TRUE(rb->isKinematic());
    f.e.scene().Destroy(joint);
    f.Frames(1);
    cube->broken_false();
    EXPECT_TRUE(cube->broken);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    // Once broken, the check does nothing more.
    cube->NoDestroy();
    cube->broken_false();
    EXPECT_TRUE(rb->isKinematic());
}

TEST(Cube, PaintsItsRecordedColour) {
    CubeLevel f;
    CuboExtra* cube = f.Cube(Vec3(0));
    LogCapture cap;
    cube->PintarCubo();  // no record: nothing to paint
    EXPECT_TRUE(cap.Contains("PintarCubo"));
    EXPECT_FALSE(cube->blocked);
    cube->dataCubo() = DataCubo(7, cube->gameObject(), Color32(255, 0, 51, 255));
    cube->PintarCubo();
    EXPECT_TRUE(cube->blocked);
    EXPECT_EQ(CubeLevel::ColorOf(cube), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(cube->dataCubo()->ColorIndex(), 7);
    EXPECT_EQ(cube->dataCubo()->Cube(), cube->gameObject());
}

// The cube bomb: 5 s after Explotion it frees every cube in the controller's radius that is not
// eternal, with the controller's power as it stands, and vanishes.
TEST(Cube, CubeBombGoesOffAfterFiveSeconds) {
    CubeLevel f;
    f.sc->ExplosionRadio = 3;
    f.sc->ExplosionPoder = 100;
    CuboExtra* bomb = f.Cube(Vec3(0));
    CuboExtra* near = f.Cube(Vec3(1.5f, 0, 0));
    CuboExtra* eternal = f.Cube(Vec3(0, 1.5f, 0));
    CuboExtra* far = f.Cube(Vec3(-3.6f, 0, 0));
    SceneObject* plain = f.e.scene().CreateObject("Plain", f.root);
    plain->SetLocalPosition(Vec3(0, 0, 1.5f));
    plain->AddComponent<RigidBody>()->SetIsKinematic(true);
    plain->AddComponent<BoxCollider>();
    eternal->eterno = true;
    bomb->eterno = true;
    f.Frames(1);

    bomb->Explotion();
    EXPECT_FALSE(bomb->eterno);
    EXPECT_TRUE(bomb->isBomb);
    Ref<SceneObject> bombObj = bomb->gameObject();
    f.Seconds(4.9f, 0.02f);
    EXPECT_TRUE(bombObj);
    EXPECT_TRUE(CubeLevel::Body(near)->isKinematic());
    f.Seconds(0.12f, 0.02f);
    f.Frames(1);  // the push acts in the next physics step
    EXPECT_FALSE(bombObj);
    EXPECT_FALSE(CubeLevel::Body(near)->isKinematic());
    // The undivided power: 50 N for one 20 ms step moves it 2 cm (a thousandth of it, 0.02 mm).
    EXPECT_GT(near->gameObject()->position().x, 1.51f);
    EXPECT_TRUE(CubeLevel::Body(eternal)->isKinematic());
    EXPECT_TRUE(CubeLevel::Body(far)->isKinematic());
    EXPECT_TRUE(plain->GetComponent<RigidBody>()->isKinematic());
}

}  // namespace
}  // namespace vantor::testing
