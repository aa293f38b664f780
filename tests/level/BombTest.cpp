/*
 * Checks what a bomb does on contact, when set off and when cleared away, and how the level's cube
 * count and combo follow. A test builds a ShotFixture, picks the level mode, places what the bomb
 * will meet, then either puts a bomb down with PlaceBomb and calls ExploteInmediato or fires one
 * from the cannon. Step and Run let frames pass, after which a cube's parent tells its fate: root
 * while it stands, temporal once loosened, respawn while it waits to return. The blast comes 0.1 s
 * after ExploteInmediato, so the checks depend on how much time was run in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotFixture.h"
#include "level/InfeccionCS.h"

namespace vantor {
namespace {

using testing::ShotFixture;

// A bomb put in place by hand, floating, with its own blast values.
BombaCS* PlaceBomb(ShotFixture& f, const Vec3& at, float radio, float timer = 4) {
    // The bomb hangs under the projectiles holder just as a fired one does, so that holder's child
    // count shows when it has gone.
    SceneObject* o = f.e.scene().Instantiate(f.canon->bombaTemplate.Get(), at, math::Identity(), f.projectiles);
    auto* b = o->GetComponent<BombaCS>();
    b->radio = radio;
    b->poder = 0.25f;
    // The default of 4 is far longer than the 0.2 s run after ExploteInmediato, so a bomb that has
    // gone by then went because of that call and not because its own time ran out.
    b->timer = timer;
    return b;
}

// Each row gets a new fixture, so a cannon type or level variant set for one cannot leak into the
// next. The rows after the first differ from it in a single condition, which is then the one a
// failure points at.
TEST(Bomb, BlastTreatsEachCubeInItsSphereByItsKind) {
    enum class Kind { Plain, Revive, Eterno, Outside };
    enum class Level { Normal, Bonus, FenixV2 };
    struct Row {
        const char* name;
        Kind kind;
        Level level;
        bool desintegrar;
        const char* parent;  // "root", "temporal" or "respawn"
        // State expected after the blast. A standing cube is kinematic with a collider; loosening
        // ends the first, while the disintegrating type takes the collider and leaves the body
        // kinematic.
        bool kinematic, collider, red;
    };
    const Row rows[] = {
        {"a plain cube is loosened and turns red", Kind::Plain, Level::Normal, false, "temporal", false, true, true},
        {"bonus levels have no red cubes", Kind::Plain, Level::Bonus, false, "temporal", false, true, false},
        {"nor does the second phoenix variant", Kind::Plain, Level::FenixV2, false, "temporal", false, true, false},
        {"the disintegrating type strips the collider", Kind::Plain, Level::Normal, true, "temporal", true, false, false},
        {"a reviving cube goes to the respawn holder", Kind::Revive, Level::Normal, false, "respawn", false, true, true},
        {"an eternal cube is left alone", Kind::Eterno, Level::Normal, false, "root", true, true, false},
        {"a cube beyond the radius is left alone", Kind::Outside, Level::Normal, false, "root", true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ShotFixture f;
        switch (r.level) {
            case Level::Normal: f.sc->SetIsNormal(true); break;
            case Level::Bonus: f.sc->SetIsBonus(true); break;
            case Level::FenixV2:
                f.sc->SetIsNormal(true);
                f.sc->ChooseFenixVariant(2);
                break;
        }
        // The blast radius below is 3.5, so a cube at distance 2 is caught and one at 5 is not.
        SceneObject* cube = f.Cube(Vec3(r.kind == Kind::Outside ? 5.0f : 2.0f, 0, 0));
        CuboExtra* extra = cube->GetComponent<CuboExtra>();
        if (r.kind == Kind::Revive) extra->revive = true;
        if (r.kind == Kind::Eterno) extra->eterno = true;
        // PlaceBomb does not hand the firing type to the bomb; it is set on the cannon alone, so
        // the blast has to get it from there.
        if (r.desintegrar) f.canon->cannonTipo = cannonType::desintegrar;
        BombaCS* bomb = PlaceBomb(f, Vec3(0), 3.5f);
        f.Step();
        bomb->ExploteInmediato();
        f.Run(0.2f);
        EXPECT_EQ(f.projectiles->childCount(), 0);

        SceneObject* parents[] = {f.root, f.temporal, f.respawn};
        const char* names[] = {"root", "temporal", "respawn"};
        for (int i = 0; i < 3; ++i)
            if (cube->parent() == parents[i]) {
                EXPECT_STREQ(names[i], r.parent);
            }
        EXPECT_EQ(cube->GetComponent<RigidBody>()->isKinematic(), r.kinematic);
        EXPECT_EQ(cube->GetComponent<BoxCollider>() != nullptr, r.collider);
        EXPECT_EQ(cube->GetComponent<MeshRenderer>()->color == Color::red(), r.red);
        // Colour and halo are checked against the same flag: a cube that turns red must also show
        // its halo, and one that keeps its colour must not.
        EXPECT_EQ(extra->HaloShown(), r.red);
        if (r.kind == Kind::Outside) {
            EXPECT_EQ(cube->position(), Vec3(5, 0, 0));
        }
    }
}

// A cube caught by the disintegrating type loses its shape at once and crumbles away soon after,
// so it stops counting and the design can still be cleared.
TEST(Bomb, ADisintegratedCubeCrumblesAwayAndStopsCounting) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    SceneObject* cube = f.Cube(Vec3(2, 0, 0));
    f.Cube(Vec3(20, 0, 0));  // out of reach
    f.sc->SetCantidadMaxima(2);
    f.sc->SetGameStart(true);
    f.canon->cannonTipo = cannonType::desintegrar;
    // The Ref turns false once the object is destroyed, which a raw pointer cannot show. After the
    // second Run the cube pointer must no longer be used.
    Ref<SceneObject> caught(cube);
    BombaCS* bomb = PlaceBomb(f, Vec3(0), 3.5f);
    f.Step();
    bomb->ExploteInmediato();
    f.Run(0.2f);
    ASSERT_TRUE(caught);
    EXPECT_EQ(cube->GetComponent<BoxCollider>(), nullptr);
    // About 0.1 s after the blast the cube has lost its collider but still exists, and still
    // counts. Only when it is destroyed, some time in the next 0.6 s, does the count fall from 2
    // to 1.
    EXPECT_EQ(f.sc->CubosRestantes(), 2);
    f.Run(0.6f);
    EXPECT_FALSE(caught);
    EXPECT_EQ(f.sc->CubosRestantes(), 1);
}

// A real blast sends a returning cube away: it stops counting at once and comes back to its
// saved place after the level's wait.
TEST(Bomb, BlastSendsAReturningCubeAwayUntilItsReturn) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    f.sc->SetRespwandTimer(1.5f);
    SceneObject* cube = f.Cube(Vec3(2, 0, 0));
    f.Cube(Vec3(20, 0, 0));  // out of reach, keeps the level from being cleared
    CuboExtra* extra = cube->GetComponent<CuboExtra>();
    extra->revive = true;
    // The place to return to is taken now, while the cube stands at (2, 0, 0); the position check
    // at the end compares against it. Saving after the blast would record wherever the cube had
    // been thrown.
    extra->saving_data();
    f.sc->SetCantidadMaxima(2);
    f.sc->SetGameStart(true);
    BombaCS* bomb = PlaceBomb(f, Vec3(0), 3.5f);
    f.Step();
    bomb->ExploteInmediato();
    f.Run(0.2f);
    EXPECT_EQ(cube->parent(), f.respawn);
    EXPECT_TRUE(extra->ReturnPending());
    EXPECT_EQ(f.sc->CubosRestantes(), 1);
    float waited = 0.2f;  // since the fuse was lit; the blast came 0.1 s after
    // The limit of 3 s ends the loop if the cube never returns, and the check on the waited time
    // then fails instead of the test hanging.
    while (cube->parent() != f.root && waited < 3) {
        f.Step();
        waited += 0.02f;
    }
    // The blast at 0.1 s plus the level's wait of 1.5 s gives 1.6 s. The tolerance of 0.06 allows
    // three frames of 0.02 s either way.
    EXPECT_NEAR(waited, 0.1f + 1.5f, 0.06f);
    EXPECT_FALSE(extra->ReturnPending());
    EXPECT_TRUE(cube->activeSelf());
    // Back in its place; still loose, it may have begun to fall again within that frame.
    EXPECT_NEAR(glm::distance(cube->localPosition(), Vec3(2, 0, 0)), 0.0f, 0.05f);
    // The count is read one frame after the return, so the level has had a frame in which to count
    // the cube again.
    f.Step();
    EXPECT_EQ(f.sc->CubosRestantes(), 2);
}

TEST(Bomb, EveryContactAddsAJointToWhatItTouched) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    SceneObject* a = f.Cube(Vec3(-0.8f, 0, 0));
    SceneObject* b = f.Cube(Vec3(0.8f, 0, 0));
    f.canon->StickyCannonType();  // a long fuse, so the bomb stays to be looked at
    // The aim is midway between the cubes at -0.8 and 0.8, so that one bomb touches both.
    f.canon->Target->SetPosition(Vec3(0, 0, 0));
    f.canon->Shoot();
    f.Run(1.0f);
    ASSERT_EQ(f.projectiles->childCount(), 1);
    SceneObject* bomb = f.projectiles->GetChild(0);
    std::vector<RigidBody*> joined;
    for (FixedJoint* j : bomb->GetComponentsInChildren<FixedJoint>()) joined.push_back(j->connectedBody.Get());
    // The order in which the two contacts arrive is not part of the rule, so both lists are sorted
    // by address before they are compared.
    std::sort(joined.begin(), joined.end());
    std::vector<RigidBody*> expected{a->GetComponent<RigidBody>(), b->GetComponent<RigidBody>()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(joined, expected);
    EXPECT_TRUE(bomb->GetComponent<BombaCS>()->Exploding());
    EXPECT_FALSE(bomb->GetComponent<BombaCS>()->isExplodeOnImpact);
    // Two cubes were touched by one shot, yet the combo grows by one: it counts shots that hit,
    // not contacts.
    EXPECT_EQ(f.sc->combo().newCombo, 1);

    f.Wall(Vec3(20, 0, 0));
    f.canon->Target->SetPosition(Vec3(20, 0, 0));
    f.canon->Shoot();
    f.Run(1.0f);
    // The first bomb is still waiting on its long fuse, so the new one is the last child of the
    // holder.
    SceneObject* onWall = f.projectiles->children().back();
    const auto joints = onWall->GetComponentsInChildren<FixedJoint>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_FALSE(joints[0]->connectedBody);  // held to the world
}

TEST(Bomb, StickyBombsWaitForTheButtonOrANeighbouringBlast) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    std::vector<SceneObject*> cubes;
    // The cubes stand at x = -20, 0 and 20, far enough apart that the blast at one leaves the
    // others and their bombs alone.
    for (int i = 0; i < 3; ++i) cubes.push_back(f.Cube(Vec3(-20.0f + 20.0f * i, 0, 0)));
    f.canon->StickyCannonType();
    for (SceneObject* c : cubes) {
        f.canon->Target->SetPosition(c->position());
        f.canon->Shoot();
        f.Run(1.0f);
    }
    f.Run(3.0f);
    ASSERT_EQ(f.projectiles->childCount(), 3);
    for (SceneObject* c : cubes) EXPECT_EQ(c->parent(), f.root);

    // A normal bomb's blast next to the middle one sets that one off 0.1 s later.
    f.canon->StickyCannonType();
    // The cube's centre is sqrt(4.5² + 3²), about 5.4, from the spark and so outside its radius of
    // 4. The spark can set off the stuck bomb without loosening the cube itself, which is why the
    // cube is still under root at the next check.
    BombaCS* spark = PlaceBomb(f, cubes[1]->position() + Vec3(0, 4.5f, -3), 4);
    f.Step();
    spark->ExploteInmediato();
    f.Run(0.12f);
    EXPECT_EQ(f.projectiles->childCount(), 3);  // the spark has gone, the middle one is set off
    EXPECT_EQ(cubes[1]->parent(), f.root);
    f.Run(0.12f);
    EXPECT_EQ(f.projectiles->childCount(), 2);
    EXPECT_EQ(cubes[1]->parent(), f.temporal);

    // The cannon is back on its normal type here, and the two remaining sticky bombs still obey.
    // After 0.06 s they are there; after 0.16 s, past the 0.1 s delay, they have gone.
    f.canon->ExploteAllStickyBombs();
    f.Run(0.06f);
    EXPECT_EQ(f.projectiles->childCount(), 2);
    f.Run(0.1f);
    EXPECT_EQ(f.projectiles->childCount(), 0);
    for (SceneObject* c : cubes) EXPECT_EQ(c->parent(), f.temporal);
}

TEST(Bomb, BulletModeNeitherSticksNorBlasts) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    f.canon->modoBala = true;
    // A cube 3 away from the point of impact is the witness: if it still stands at the end, no
    // blast took place.
    SceneObject* near = f.Cube(Vec3(0, 3, 0));
    f.Wall(Vec3(0, 0, 0));
    f.canon->Target->SetPosition(Vec3(0, 0, 0));
    f.canon->Shoot();
    f.Run(0.8f);
    ASSERT_EQ(f.projectiles->childCount(), 1);
    SceneObject* bomb = f.projectiles->GetChild(0);
    EXPECT_TRUE(bomb->GetComponentsInChildren<FixedJoint>().empty());
    EXPECT_FALSE(bomb->GetComponent<BombaCS>()->Exploding());
    // The call removes a bullet as well, but without a blast, so the cube nearby stays kinematic
    // under root.
    f.canon->ExploteAllStickyBombs();
    f.Run(0.15f);
    EXPECT_EQ(f.projectiles->childCount(), 0);
    EXPECT_EQ(near->parent(), f.root);
    EXPECT_TRUE(near->GetComponent<RigidBody>()->isKinematic());
}

TEST(Bomb, ARevivedGlowingCubeLosesTheSecondPhoenixVariant) {
    struct Row {
        bool revive, haloShown, lost;
    };
    // Losing needs both conditions: a reviving cube without its halo, or a halo on a cube that
    // does not revive, leaves the level going.
    for (const Row r : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false}}) {
        ShotFixture f;
        f.sc->SetIsPhoenix(true);
        f.sc->ChooseFenixVariant(2);
        f.sc->SetGameStart(true);
        SceneObject* cube = f.Cube(Vec3(0, 0, 0));
        CuboExtra* extra = cube->GetComponent<CuboExtra>();
        extra->revive = r.revive;
        if (r.haloShown) extra->ShowHalo();
        ASSERT_TRUE(f.FireAndSettle(cube->position()));
        EXPECT_EQ(f.Lost(), r.lost);
        EXPECT_EQ(f.sc->combo().newCombo, 0);  // no combo rule in this variant
    }
}

TEST(Bomb, DuringThePlagueOnlyInfectedCubesLoseAndLooseOnesCancelNothing) {
    enum class Hit { Infected, Standing, Loose };
    struct Row {
        Hit hit;
        bool lost;
        int newCombo;
    };
    for (const Row r : {Row{Hit::Infected, true, 1}, Row{Hit::Standing, false, 1}, Row{Hit::Loose, false, 0}}) {
        ShotFixture f;
        f.sc->SetIsSpecial(true);
        f.sc->SetGameStart(true);
        auto* plague = f.e.scene().CreateObject("Plague")->AddComponent<InfeccionCS>();
        plague->sceneController = f.sc;
        // The plague object registers itself as the static instance during this frame. The
        // assertion that follows makes sure it is this row's object and not one left by an earlier
        // fixture.
        f.Step();
        ASSERT_EQ(InfeccionCS::instance, plague);
        plague->isPlagueActive = true;
        SceneObject* cube = r.hit == Hit::Loose ? f.LooseCube(Vec3(0)) : f.Cube(Vec3(0));
        // Infection decides losing, while standing decides the combo: the infected and the healthy
        // standing cube both raise it to 1, and the loose one leaves it at 0 without cancelling
        // it.
        cube->GetComponent<CuboExtra>()->infect = r.hit == Hit::Infected;
        ASSERT_TRUE(f.FireAndSettle(cube->position()));
        EXPECT_EQ(f.Lost(), r.lost);
        EXPECT_EQ(f.sc->combo().newCombo, r.newCombo);
        EXPECT_TRUE(f.sc->combo().comboCancelled.empty());
    }
}

TEST(Bomb, ClearingTheContainerSettlesEachBomb) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    // With 3 already above the past combo of 2, settling the cleared bomb has a visible result:
    // the past combo becomes 3, comboSuma 1, and "x3" is shown.
    SceneControllerTestAccess::Combo(*f.sc).pastCombo = 2;
    SceneControllerTestAccess::Combo(*f.sc).newCombo = 3;
    f.canon->StickyCannonType();
    f.canon->Target->SetPosition(Vec3(0, 0, 0));
    f.canon->Shoot();
    f.canon->StickyCannonType();  // back to normal before the bomb goes
    f.Step();
    f.sc->DestruirTodosLosProyectiles();
    f.Step();
    EXPECT_EQ(f.projectiles->childCount(), 0);
    f.Step();  // the level applies the report
    EXPECT_EQ(f.sc->combo().pastCombo, 3);
    EXPECT_EQ(f.sc->combo().comboSuma, 1);
    EXPECT_EQ(f.Texts(f.xShow), std::vector<std::string>{"x3"});
}

}  // namespace
}  // namespace vantor
