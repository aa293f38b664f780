#include <gtest/gtest.h>

#include <algorithm>

#include "level/CubeFixture.h"
#include "level/InfeccionCS.h"

namespace vantor::testing {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// What a bomb's blast does to a cube that will come back.
void Blast(LevelFixture& f, CuboExtra* cube) {
    cube->OrdenarRevivir();
    cube->gameObject()->SetParent(f.respawn, true);
    cube->Expulsion(0.009f, cube->gameObject()->position() + Vec3(0, 0, -1), 5);
}

TEST(CubeRevival, StoredShareOfTheDesignIsMarkedAtLevelStart) {
    struct Row {
        int stored;  // < 0: key absent
        int cubes, marked;
    };
    const Row rows[] = {{-1, 41, 0}, {50, 41, 20}, {100, 41, 41}, {150, 41, 41}, {50, 1, 0}};
    for (const Row& r : rows) {
        LevelFixture f;
        if (r.stored >= 0) f.store.SetInt("RespwandCubes", r.stored);
        auto* panel = f.e.scene().CreateObject("Panel")->AddComponent<InfeccionCS>();
        panel->sceneController = f.sc;
        f.Frames(1);  // the panel reads the stored tuning at start
        f.sc->SetIsNormal(true);
        auto cubes = f.Build(r.cubes);
        f.sc->StartLevel();
        int marked = 0;
        for (SceneObject* c : cubes) marked += c->GetComponent<CuboExtra>()->revive ? 1 : 0;
        EXPECT_EQ(marked, r.marked) << r.stored << "% of " << r.cubes;
    }
}

// Knocked off, a returning cube stops counting at once, is parked when it leaves the box and
// comes back in its saved local pose; once the level is over it is destroyed instead.
TEST(CubeRevival, ParkedThenBackInItsSavedPose) {
    struct Row {
        bool fenixV2;
        bool levelEnds;
    };
    for (const Row r : {Row{false, false}, Row{true, false}, Row{false, true}}) {
        CubeLevel f;
        f.sc->SetRespwandTimer(3);
        if (r.fenixV2) f.sc->ChooseFenixVariant(2);
        CuboExtra* cube = f.Cube(Vec3(2, 2, 0));
        f.Cube(Vec3(6, 0, 0));
        f.Cube(Vec3(-4, 0, 0));
        f.sc->SetCantidadMaxima(3);
        cube->gameObject()->SetLocalRotation(math::Euler(0, 30, 0));
        cube->revive = true;
        cube->saving_data();
        f.sc->SetGameStart(true);
        f.Frames(2);
        ASSERT_EQ(f.sc->CubosRestantes(), 3);

        Ref<SceneObject> obj = cube->gameObject();
        f.root->SetRotation(math::Euler(0, 90, 0));  // the platform turns meanwhile
        Blast(f, cube);
        f.Frames(1);
        EXPECT_EQ(f.sc->CubosRestantes(), 2);
        f.Seconds(2.2f);  // fallen out of the box by now
        ASSERT_TRUE(obj);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), f.respawn);
        EXPECT_TRUE(CubeLevel::Body(cube)->isKinematic());
        EXPECT_EQ(f.sc->CubosRestantes(), 2);
        EXPECT_NEAR(f.sc->CubosProgreso(), 1.0f / 3.0f, 1e-6f);

        if (r.levelEnds) f.sc->SetGameStart(false);
        f.Seconds(1.0f);
        if (r.levelEnds) {
            EXPECT_FALSE(obj);
            continue;
        }
        ASSERT_TRUE(obj);
        EXPECT_TRUE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), f.root);
        ExpectNear(obj->localPosition(), Vec3(2, 2, 0));
        ExpectNear(obj->localEulerAngles(), Vec3(0, 30, 0), 1e-3f);
        ExpectNear(obj->position(), Vec3(0, 2, -2));  // on the turned platform
        EXPECT_TRUE(CubeLevel::Body(cube)->isKinematic());
        EXPECT_EQ(f.sc->CubosRestantes(), 3);
        EXPECT_EQ(f.sc->CubosProgreso(), 0.0f);
        EXPECT_EQ(CubeLevel::ColorOf(cube), r.fenixV2 ? Color::red() : Color::white());
        EXPECT_EQ(cube->HaloShown(), r.fenixV2);
    }
}

TEST(CubeRevival, EachBlastBringsTheCubeBackOnce) {
    CubeLevel f;
    f.sc->SetRespwandTimer(3);
    CuboExtra* cube = f.Cube(Vec3(1, 2, 3));
    f.Cube(Vec3(-4, 0, 0));  // keeps the level from being cleared
    f.sc->SetCantidadMaxima(2);
    cube->revive = true;
    cube->saving_data();
    f.sc->SetGameStart(true);
    f.Frames(1);
    Blast(f, cube);
    f.Seconds(1.0f);
    Blast(f, cube);
    f.Seconds(2.1f);
    Ref<SceneObject> obj = cube->gameObject();
    ASSERT_TRUE(obj);
    EXPECT_TRUE(obj->activeSelf());
    ExpectNear(obj->localPosition(), Vec3(1, 2, 3));
    // Knocked again after its first return: the second return puts it back once more.
    obj->SetParent(f.respawn, true);
    obj->SetLocalPosition(Vec3(9, 9, 9));
    f.Seconds(1.0f);
    EXPECT_EQ(obj->parent(), f.root);
    ExpectNear(obj->localPosition(), Vec3(1, 2, 3));
    f.Seconds(5.0f);
    EXPECT_EQ(obj->parent(), f.root);  // no third return
    EXPECT_FALSE(cube->IsInvoking("resurrect"));
}

// Back while still loose, the cube falls again; out of the box it is gone like any knocked cube,
// so the design can still be cleared.
TEST(CubeRevival, StillLooseWhenBackItFallsAgainAndNoLongerBlocksTheEnd) {
    CubeLevel f;
    f.sc->SetIsNormal(true);
    f.sc->SetRespwandTimer(0.5f);
    CuboExtra* cube = f.Cube(Vec3(0, 2, 0));
    CuboExtra* other = f.Cube(Vec3(4, 0, 0));
    f.sc->SetCantidadMaxima(2);
    cube->revive = true;
    cube->saving_data();
    f.sc->SetGameStart(true);
    f.Frames(1);
    Blast(f, cube);
    f.Seconds(0.5f);
    Ref<SceneObject> obj = cube->gameObject();
    ASSERT_TRUE(obj);
    ASSERT_EQ(obj->parent(), f.root);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_FALSE(CubeLevel::Body(cube)->isKinematic());
    ExpectNear(obj->localPosition(), Vec3(0, 2, 0));
    f.Frames(2);
    EXPECT_LT(obj->localPosition().y, 2.0f);  // falling again from its place
    f.Seconds(2.5f);
    EXPECT_FALSE(obj);
    EXPECT_EQ(f.sc->CubosRestantes(), 1);

    // The last cube knocked out too: the design is cleared and the level decided.
    other->gameObject()->SetParent(f.temporal, true);
    other->gameObject()->SetPosition(Vec3(0, -20, 0));
    f.Frames(3);
    EXPECT_EQ(f.sc->CubosProgreso(), 1.0f);
    EXPECT_FALSE(f.sc->GameStart());
    const auto names = f.sink.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "world_0_level_0_complete"), names.end());
}

}  // namespace
}  // namespace vantor::testing
