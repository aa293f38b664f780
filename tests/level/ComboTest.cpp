/*
 * Plays whole shots through a level fixture and checks how a bomb's contacts build, repeat or
 * break the combo chain, and what the player then sees and hears. The controller settles the
 * contacts into pastCombo, comboSuma, combosReached and comboCancelled, and the cannon's power and
 * radius follow the chain. The floating texts are also tested without firing, as pooled objects
 * that move between a shown and an idle parent. The last tests fill the combo record directly and
 * check the end-of-level summary, which needs the running chain recorded first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShotFixture.h"
#include "engine/render/Halo.h"

namespace vantor {
namespace {

using testing::ShotFixture;

// Where a shot goes: a standing cube (each its own, far from the others), the scenery, a loose
// cube, another bomb floating in front of the design, or past the design.
enum class Aim { Standing, Ground, Loose, Bomb, Past, Sideways };

struct Shot {
    Aim aim;
    int pastCombo;      // after the bomb is gone
    const char* shown;  // the "x" text it put on show ("" for none)
};

// Expected totals after the last shot of a row. A chain's first hit adds nothing to comboSuma and
// later ones add 1, so three standing hits give 2 and a further ground hit makes it 3.
// combosReached gets a chain when it breaks at 2 or more; a broken chain of 1, or one still
// running, leaves it empty.
struct ComboRow {
    const char* name;
    bool bonus;
    std::vector<Shot> shots;
    int comboSuma;
    std::vector<int> combosReached;
    bool lost;
    // Not the number of shots: the row that hits a floating bomb fires three times and expects
    // four sounds, while a bomb that touches nothing adds none.
    int colisionSounds;
    bool cubesTurnRed;
    size_t cancelledLeft = 0;  // loose contacts that no settlement took up
};

TEST(Combo, BombsSettleTheChainAsTheyGo) {
    const ComboRow rows[] = {
        {"three standing",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Standing, 2, "x2"}, {Aim::Standing, 3, "x3"}},
         2, {}, false, 3, true},
        {"a ground hit repeats the chain",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Standing, 2, "x2"}, {Aim::Standing, 3, "x3"}, {Aim::Ground, 3, "x3"}},
         3, {}, false, 4, true},
        {"a loose cube breaks a chain of 3 and loses",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Standing, 2, "x2"}, {Aim::Standing, 3, "x3"}, {Aim::Loose, 0, "x0"}},
         2, {3}, true, 4, true},
        {"another bomb breaks a chain of 2 and loses",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Standing, 2, "x2"}, {Aim::Bomb, 0, "x0"}},
         1, {2}, true, 4, true},
        {"a loose cube with no chain loses quietly",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Loose, 0, ""}},
         0, {}, true, 2, true},
        {"past the design nothing changes",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Past, 1, ""}},
         0, {}, false, 1, true},
        {"a bomb leaving sideways goes like one past the design",
         false,
         {{Aim::Standing, 1, ""}, {Aim::Sideways, 1, ""}},
         0, {}, false, 1, true},
        {"bonus levels count no combo",
         true,
         {{Aim::Standing, 0, ""}, {Aim::Standing, 0, ""}, {Aim::Loose, 0, ""}},
         0, {}, false, 0, false, 1},
    };
    for (const ComboRow& r : rows) {
        SCOPED_TRACE(r.name);
        ShotFixture f;
        SceneController& sc = *f.sc;
        if (r.bonus)
            sc.SetIsBonus(true);
        else
            sc.SetIsNormal(true);
        sc.SetGameStart(true);

        std::vector<SceneObject*> standing;
        // Cubes stand at x = -24, -12, 0 and 12, between the loose cube at -36 and the wall at 24.
        // No row aims at more than three of them, so nextStanding stays inside the list; a row
        // with over four standing shots would read past its end.
        for (int i = 0; i < 4; ++i) standing.push_back(f.Cube(Vec3(-24.0f + 12.0f * i, 0, 0)));
        f.Wall(Vec3(24, 0, 0));
        SceneObject* loose = f.LooseCube(Vec3(-36, 0, 0));
        f.Step();

        size_t nextStanding = 0;
        for (size_t i = 0; i < r.shots.size(); ++i) {
            const Shot& shot = r.shots[i];
            SCOPED_TRACE("shot " + std::to_string(i));
            Vec3 target;
            switch (shot.aim) {
                case Aim::Standing: target = standing[nextStanding++]->position(); break;
                case Aim::Ground: target = Vec3(24, 0, 0); break;
                case Aim::Loose: target = loose->position(); break;
                case Aim::Bomb:
                    // The floating bomb is made just before its shot, under the same parent as
                    // fired bombs, so earlier shots of the row cannot meet it.
                    target = Vec3(0, 12, 0);
                    f.e.scene().Instantiate(f.canon->bombaTemplate.Get(), target, math::Identity(), f.projectiles);
                    break;
                case Aim::Past: target = Vec3(36, 10, 0); break;
                case Aim::Sideways: target = Vec3(400, 10, -40); break;
            }
            // A failed ASSERT returns from the whole test, so a shot that does not settle also
            // skips the remaining rows.
            ASSERT_TRUE(f.FireAndSettle(target));
            EXPECT_EQ(sc.combo().pastCombo, shot.pastCombo);
            const std::vector<std::string> shown = f.Texts(f.xShow);
            EXPECT_EQ(shown, std::string(shot.shown).empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{shot.shown});
            // Only a chain of 2 or more also shows "+1". The "x0" of a broken chain comes without
            // it, and a first hit shows neither.
            const bool chain = std::string(shot.shown).size() > 0 && std::string(shot.shown) != "x0";
            EXPECT_EQ(f.Texts(f.plusShow), chain ? std::vector<std::string>{"+1"} : std::vector<std::string>{});
            // The combo label counts the chain as the texts do.
            EXPECT_EQ(f.comboLabel->text(), "x" + std::to_string(shot.pastCombo > 1 ? shot.pastCombo : 0));
            f.Run(1.0f);  // every text back in its pool
            EXPECT_EQ(f.xShow->childCount(), 0);
            EXPECT_EQ(f.plusShow->childCount(), 0);
        }
        EXPECT_EQ(sc.combo().comboSuma, r.comboSuma);
        EXPECT_EQ(sc.combo().combosReached, r.combosReached);
        EXPECT_EQ(sc.combo().comboCancelled.size(), r.cancelledLeft);
        EXPECT_EQ(f.Lost(), r.lost);
        EXPECT_EQ(static_cast<int>(f.colisions.size()), r.colisionSounds);
        if (r.comboSuma > 0) {
            EXPECT_EQ(f.purseLabel->text(), std::to_string(r.comboSuma));
            EXPECT_TRUE(f.coins->activeSelf());
        } else {
            EXPECT_FALSE(f.coins->activeSelf());
        }
        // Every row opens with a standing shot, so standing[0] has been knocked off in all of
        // them. The bonus level frees the cube as well, but leaves it without red colour or glow.
        const SceneObject* first = standing[0];
        EXPECT_EQ(first->parent(), f.temporal);
        EXPECT_FALSE(first->GetComponent<RigidBody>()->isKinematic());
        EXPECT_EQ(first->GetComponent<MeshRenderer>()->color == Color::red(), r.cubesTurnRed);
        EXPECT_EQ(first->GetComponent<CuboExtra>()->HaloShown(), r.cubesTurnRed);
    }
}

// The cannon grows with the settled chain and falls back after a break.
TEST(Combo, SettledChainGrowsTheNextShots) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    SceneObject* a = f.Cube(Vec3(-12, 0, 0));
    SceneObject* b = f.Cube(Vec3(0, 0, 0));
    SceneObject* loose = f.LooseCube(Vec3(12, 0, 0));
    f.Step();
    ASSERT_TRUE(f.FireAndSettle(a->position()));
    ASSERT_TRUE(f.FireAndSettle(b->position()));
    // Two settled hits raise the power to 0.25 + 1.0 = 1.25 and the radius to 2.5 + 1.5 = 4.0; the
    // loose contact below must bring back the starting values.
    EXPECT_FLOAT_EQ(f.canon->poderBala, 0.25f + 0.5f * 2);
    EXPECT_FLOAT_EQ(f.canon->radioBala, 2.5f + 0.75f * 2);
    ASSERT_TRUE(f.FireAndSettle(loose->position()));
    EXPECT_FLOAT_EQ(f.canon->poderBala, 0.25f);
    EXPECT_FLOAT_EQ(f.canon->radioBala, 2.5f);
}

// A loose contact made under another firing type waits in comboCancelled; the next bomb
// settled under the normal type loses the level.
TEST(Combo, CancellationWaitsForTheNormalType) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    f.sc->SetGameStart(true);
    SceneObject* standing = f.Cube(Vec3(-12, 0, 0));
    SceneObject* loose = f.LooseCube(Vec3(12, 0, 0));
    f.Step();
    // Works as a toggle: here it leaves the normal type, and the second call further down returns
    // to it.
    f.canon->DesintegraCannonType();
    ASSERT_TRUE(f.FireAndSettle(loose->position()));
    EXPECT_EQ(f.sc->combo().comboCancelled, std::vector<int>{0});
    EXPECT_FALSE(f.Lost());
    f.canon->DesintegraCannonType();
    // A standing cube alone would build the chain. The cancellation still waiting is taken up in
    // the same settlement, so the level is lost and pastCombo ends at 0.
    ASSERT_TRUE(f.FireAndSettle(standing->position()));
    EXPECT_TRUE(f.Lost());
    EXPECT_TRUE(f.sc->combo().comboCancelled.empty());
    EXPECT_EQ(f.sc->combo().pastCombo, 0);
}

// Once the level is decided (here: cleared, waiting for the last combo), a bomb still flying
// that touches a loose cube settles its chain but opens no defeat beside the victory.
TEST(Combo, ALooseContactAfterTheLevelIsDecidedDoesNotLoseIt) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    f.sc->SetGameStart(true);
    SceneControllerTestAccess::Combo(*f.sc).pastCombo = 3;
    SceneObject* loose = f.LooseCube(Vec3(0));
    f.canon->Target->SetPosition(loose->position());
    // The bomb has to be in the air before the level closes, or its contact would not be a late
    // one.
    f.canon->Shoot();
    f.sc->WaitForLastComboCalculated();
    ASSERT_FALSE(f.sc->GameStart());
    for (int i = 0; i < 100 && f.projectiles->childCount() > 0; ++i) f.Step();
    EXPECT_EQ(f.projectiles->childCount(), 0);
    f.Step();  // the level applies the report
    EXPECT_FALSE(f.Lost());
    // One chain of 3 gives two entries: closing the level records it while pastCombo still holds
    // it, and the late loose contact then breaks it and records it again.
    EXPECT_EQ(f.sc->combo().combosReached, (std::vector<int>{3, 3}));
    EXPECT_EQ(f.sc->combo().pastCombo, 0);
}

TEST(ComboDisplay, PoolsReusePiecesAndResetThem) {
    ShotFixture f;
    SceneController& sc = *f.sc;
    // Pointers to member functions let one body check both pools, whose functions share their
    // signatures. The text is what value 0 prints, and its first character is the prefix reused
    // below: "x0" leads to "x12".
    struct Pool {
        SceneObject* (SceneController::*spawn)(const Vec2&, int, const Color32&);
        void (SceneController::*despawn)(SceneObject*);
        SceneObject *show, *idle;
        const char* text;
    };
    const Pool pools[] = {
        {&SceneController::SpawnFloatingText, &SceneController::DespawnFloatingText, f.xShow, f.xIdle, "x0"},
        {&SceneController::SpawnTotalComboFloatingText, &SceneController::DespawnTotalComboFloatingText, f.plusShow,
         f.plusIdle, "+0"},
    };
    for (const Pool& p : pools) {
        SCOPED_TRACE(p.text);
        SceneObject* first = (sc.*p.spawn)(Vec2(100, 200), 0, Color32(255, 100, 100, 255));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->activeSelf());
        EXPECT_EQ(first->parent(), p.show);
        EXPECT_EQ(first->position(), Vec3(100, 200, 0));
        const RichText* label = first->GetComponent<RichText>();
        EXPECT_EQ(label->text(), p.text);
        EXPECT_NEAR(label->color.g, 100.0f / 255.0f, 1e-6f);

        first->SetLocalScale(Vec3(1.9f));
        (sc.*p.despawn)(first);
        EXPECT_FALSE(first->activeSelf());
        EXPECT_EQ(first->parent(), p.idle);
        EXPECT_EQ(first->localScale(), Vec3(1));

        SceneObject* again = (sc.*p.spawn)(Vec2(300, 400), 12, Color32(255, 255, 255, 255));
        EXPECT_EQ(again, first);
        EXPECT_EQ(again->position(), Vec3(300, 400, 0));
        EXPECT_EQ(again->GetComponent<RichText>()->text(), std::string(p.text).substr(0, 1) + "12");
        // The first piece is still on show and the idle parent is empty, so this spawn has to
        // create another.
        SceneObject* second = (sc.*p.spawn)(Vec2(0, 0), 1, Color32(255, 235, 4, 255));
        EXPECT_NE(second, first);
        EXPECT_EQ(p.show->childCount(), 2);
        EXPECT_EQ(p.idle->childCount(), 0);
    }
}

TEST(ComboDisplay, LongChainAllocatesOnlyWhatIsOnShow) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 6; ++i) cubes.push_back(f.Cube(Vec3(-30.0f + 12.0f * i, 0, 0)));
    f.Step();
    // The glows of the cubes the chain turns red are made as they are shown; they are not the
    // display's.
    const auto glows = [&] { return f.e.scene().FindObjectsOfType<Halo>(true).size(); };
    // Taken after the first step and without glows, so the later difference counts just the
    // objects that the shots leave behind.
    const size_t before = f.e.scene().objectCount() - glows();
    for (SceneObject* c : cubes) {
        ASSERT_TRUE(f.FireAndSettle(c->position()));
        // Lets the texts return to their pools before the next hit needs them. That is why five
        // counted hits get by with one piece per pool, and the count grows by 2.
        f.Run(1.0f);
    }
    EXPECT_EQ(f.sc->combo().comboSuma, 5);
    EXPECT_EQ(f.xIdle->childCount(), 1);
    EXPECT_EQ(f.plusIdle->childCount(), 1);
    EXPECT_EQ(f.e.scene().objectCount() - glows(), before + 2);
}

// The seeded numbers differ, so a wrong source would show in maxCombo: with {2, 5, 3} reached the
// result is 5, not the unrecorded chain of 6 or newCombo's 7. With nothing reached it is 0.
// comboSuma survives at 9 while the other counters and both lists are cleared.
TEST(ComboDisplay, FinalSummaryKeepsTheBestChain) {
    struct Row {
        std::vector<int> reached;
        int maxCombo;
    };
    const Row rows[] = {{{2, 5, 3}, 5}, {{}, 0}, {{4}, 4}};
    for (const Row& r : rows) {
        ShotFixture f;
        f.sc->SetIsNormal(true);
        f.canon->IncrementCanonPower(6);
        SceneControllerTestAccess::Combo(*f.sc).combosReached = r.reached;
        SceneControllerTestAccess::Combo(*f.sc).comboCancelled = {0};
        SceneControllerTestAccess::Combo(*f.sc).newCombo = 7;
        SceneControllerTestAccess::Combo(*f.sc).pastCombo = 6;
        SceneControllerTestAccess::Combo(*f.sc).comboSuma = 9;
        f.sc->CalculateFinalComboSuma();
        EXPECT_EQ(f.sc->combo().maxCombo, r.maxCombo);
        EXPECT_EQ(f.sc->combo().newCombo, 0);
        EXPECT_EQ(f.sc->combo().pastCombo, 0);
        EXPECT_EQ(f.sc->combo().comboSuma, 9);
        EXPECT_TRUE(f.sc->combo().combosReached.empty());
        EXPECT_TRUE(f.sc->combo().comboCancelled.empty());
        EXPECT_FLOAT_EQ(f.canon->radioBala, f.canon->initRadioBala);
    }
}

TEST(ComboDisplay, ClearedLevelRecordsItsLastChainBeforeTheSummary) {
    ShotFixture f;
    f.sc->SetIsNormal(true);
    f.sc->SetCantidadMaxima(1);
    f.sc->SetGameStart(true);
    SceneControllerTestAccess::Combo(*f.sc).pastCombo = 4;
    SceneControllerTestAccess::Combo(*f.sc).combosReached = {2};
    f.Step();  // no cube under the root: the level is cleared
    // Clearing the level appends the running chain of 4 after the earlier 2. Without that, the
    // summary, which goes by combosReached, would give 2.
    EXPECT_EQ(f.sc->combo().combosReached, (std::vector<int>{2, 4}));
    f.sc->CalculateFinalComboSuma();
    EXPECT_EQ(f.sc->combo().maxCombo, 4);
}

}  // namespace
}  // namespace vantor
