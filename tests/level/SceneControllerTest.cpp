/*
 * Drives the level controller through a level's whole course: choosing a mode, starting, counting
 * the cubes that remain, deciding the outcome and running the five bonus stages, with the
 * turntable, labels and saved tuning beside it. A typical test sets the mode, builds cubes, starts
 * the level and then advances frames, because destruction and counting take effect only as frames
 * pass. Outcomes are read from the analytics events that reach the fixture's sink, the rest from
 * the controller and the scene objects it moves. The mode has to be set before the start, since it
 * decides the clock, the goals and the handlers that the start relies on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "core/Log.h"
#include "engine/time/Random.h"

namespace vantor {
namespace {

using testing::LevelFixture;
using testing::Param;

// The order matters only for reading failures: the mode table prints these as numbers, 0 for
// Normal to 3 for Phoenix.
enum class Mode { Normal, Bonus, Special, Phoenix };

// Lets table rows name a mode as data. Passing false reaches the same setter's clearing path.
void SetMode(SceneController& sc, Mode m, bool value = true) {
    switch (m) {
        case Mode::Normal: sc.SetIsNormal(value); break;
        case Mode::Bonus: sc.SetIsBonus(value); break;
        case Mode::Special: sc.SetIsSpecial(value); break;
        case Mode::Phoenix: sc.SetIsPhoenix(value); break;
    }
}

// Each row starts from values that mostly contradict its expectations, so a setter that forgets
// one of its duties fails. Phoenix also raises the special flag, while no other setter here lowers
// a phoenix flag already set.
TEST(SceneController, ModeSettersConfigureTheLevel) {
    using H = SceneController::Handler;
    struct Row {
        Mode mode;
        bool normal, bonus, special, phoenix;  // flags after, starting from all set
        bool combos;
        // The flag starts true, so both 1 and -1 expect true afterwards, and only the 0 of the
        // Phoenix row expects it cleared.
        int canPlayAgain;  // -1: untouched
        float cannonSize, cannonRadius;
        bool goldWarning;
        float blink, startTime;
        TimerType type;
        bool bonusShown;
        H victory, defeat;
        const char* log;
    };
    const Row rows[] = {
        {Mode::Normal, true, false, false, true, true, 1, 3, 3.5f, false, 1, 30, TimerType::Duration, false,
         &SceneController::EstadoGanaste, &SceneController::EstadoPerdiste, "NIVEL NORMAL"},
        {Mode::Bonus, false, true, false, true, false, -1, 3.75f, 7, true, 3, 45, TimerType::Countdown, true,
         &SceneController::EstadoGanaste, &SceneController::EstadoPerdiste, "NIVEL BONUS"},
        {Mode::Special, false, false, true, true, false, 1, 3, 3.5f - 0.01f * 20, false, 1, 30,
         TimerType::Infinite, false, &SceneController::EstadoGanasteSpecial,
         &SceneController::EstadoPerdisteSpecial, "NIVEL ESPECIAL"},
        {Mode::Phoenix, false, false, true, true, false, 0, 3, 3.5f - 0.01f * 20, false, 1, 30,
         TimerType::Infinite, false, &SceneController::EstadoGanasteSpecial,
         &SceneController::EstadoPerdisteSpecial, "NIVEL FENIX"},
    };
    for (const Row& r : rows) {
        LevelFixture f;
        LogCapture cap;
        SceneController& sc = *f.sc;
        f.levels->SetNivelActual(UserLevel(2, 11));
        // Feeds the shot radius of the special modes, which shrinks by 0.01 per special level: 3.5
        // - 0.01 * 20 = 3.3. Normal mode ignores it and keeps 3.5.
        sc.SetLevelSpecial(20);
        // Writes the flags directly, because going through the setters would clear some of the
        // others and configure the level as well.
        SceneControllerTestAccess::SetModeFlags(sc, true, true, true, true);
        // Set to the opposite of what the row expects, so the mode has to change it.
        sc.SetComboActivado(!r.combos);
        sc.SetRedCubesActivado(!r.combos);
        sc.SetCanPlayAgainBonus(true);
        sc.SetPozoMonedasPremio(72);
        sc.SetProgresoBonus(0.6f);
        f.timer->timerTipo = TimerType::Countdown;
        // Also the opposite of the expected state, so that the main and bonus indicators must
        // really be switched.
        f.mainInfo->SetActive(!r.bonusShown);

        SetMode(sc, r.mode);
        const auto row = static_cast<int>(r.mode);
        EXPECT_EQ(sc.IsNormal(), r.normal) << row;
        EXPECT_EQ(sc.IsBonus(), r.bonus) << row;
        EXPECT_EQ(sc.IsSpecial(), r.special) << row;
        EXPECT_EQ(sc.IsPhoenix(), r.phoenix) << row;
        EXPECT_EQ(sc.ComboActivado(), r.combos) << row;
        EXPECT_EQ(sc.RedCubesActivado(), r.combos) << row;
        EXPECT_EQ(sc.CanPlayAgainBonus(), r.canPlayAgain != 0) << row;
        EXPECT_FLOAT_EQ(f.canon->tamanoBala, r.cannonSize) << row;
        EXPECT_FLOAT_EQ(f.canon->radioBala, r.cannonRadius) << row;
        EXPECT_EQ(f.warning->GetComponent<Image>()->sprite, r.goldWarning ? f.gold : f.red) << row;
        EXPECT_EQ(f.warning->GetComponent<BlinkingObject>()->blinkingTimer, r.blink) << row;
        EXPECT_EQ(f.timer->StartTime(), r.startTime) << row;
        EXPECT_EQ(f.timer->timerTipo, r.type) << row;
        EXPECT_EQ(f.mainInfo->activeSelf(), r.bonusShown) << row;
        EXPECT_EQ(f.mainIcon->activeSelf(), !r.bonusShown) << row;
        EXPECT_EQ(f.bonusIcon->activeSelf(), r.bonusShown) << row;
        EXPECT_TRUE(sc.VictoryMethod() == r.victory) << row;
        EXPECT_TRUE(sc.DefeatMethod() == r.defeat) << row;
        EXPECT_TRUE(cap.Contains(r.log)) << row;
        // Only the bonus mode refills the run's queue; the pot is kept.
        if (r.mode == Mode::Bonus) {
            // The queue holds the five levels before the current one: for level 11 that is 6 to
            // 10. The size is asserted first because reading the front or back of an empty queue
            // is undefined.
            ASSERT_EQ(sc.colaLevels.size(), 5u);
            EXPECT_EQ(sc.colaLevels.front(), 6);
            EXPECT_EQ(sc.colaLevels.back(), 10);
            EXPECT_EQ(sc.ProgresoBonus(), 0.0f);
        } else {
            EXPECT_TRUE(sc.colaLevels.empty()) << row;
            EXPECT_EQ(sc.ProgresoBonus(), 0.6f) << row;
        }
        EXPECT_EQ(sc.PozoMonedasPremio(), 72) << row;
    }
}

// Passing false must not undo the configuration. The special mode set at the beginning leaves an
// endless clock and the special victory handler, and both have to survive whichever flag is
// cleared.
TEST(SceneController, ClearingAModeOnlyClearsItsFlag) {
    for (Mode m : {Mode::Normal, Mode::Bonus, Mode::Special, Mode::Phoenix}) {
        LevelFixture f;
        f.sc->SetIsSpecial(true);
        SceneControllerTestAccess::SetModeFlags(*f.sc, true, true, true, true);
        SetMode(*f.sc, m, false);
        EXPECT_EQ(f.sc->IsNormal(), m != Mode::Normal);
        EXPECT_EQ(f.sc->IsBonus(), m != Mode::Bonus);
        EXPECT_EQ(f.sc->IsSpecial(), m != Mode::Special);
        EXPECT_EQ(f.sc->IsPhoenix(), m != Mode::Phoenix);
        EXPECT_EQ(f.timer->timerTipo, TimerType::Infinite);
        EXPECT_TRUE(f.sc->VictoryMethod() == &SceneController::EstadoGanasteSpecial);
    }
}

// Compares the ways a start can go. A normal level runs at once unless the tutorial is still to be
// done, a special level runs without asking for the tutorial and with its clock standing, and a
// bonus level holds back behind the transition panel.
TEST(SceneController, StartLevelPaths) {
    struct Row {
        const char* name;
        Mode mode;
        bool tutorialDone;
        bool running;  // GameStart at once
        bool tutorialRuns;
        bool purseShown;
        TimerState timer;
        int markersShown;
    };
    const Row rows[] = {
        {"normal", Mode::Normal, true, true, false, true, TimerState::Running, 0},
        {"normal before the tutorial", Mode::Normal, false, false, true, true, TimerState::Stopped, 0},
        {"special", Mode::Special, false, true, false, true, TimerState::Stopped, 1},
        {"bonus", Mode::Bonus, false, false, false, false, TimerState::Stopped, 4},
    };
    for (const Row& r : rows) {
        LevelFixture f;
        LogCapture cap;
        f.levels->SetNivelActual(UserLevel(0, 5));
        f.sc->SetVelRotacion(25);
        // Half of the ten cubes built below, which gives the five returning cubes counted at the
        // end.
        f.sc->SetRespwandCubes(50);
        f.sc->metaNivel = 0.6f;  // a scene's own goal
        f.tutorial->complete = r.tutorialDone;
        SetMode(*f.sc, r.mode);
        f.Build(10);
        f.preview->pivotCubes->SetActive(true);
        f.fill->SetValue(0.7f);

        f.sc->StartLevel();
        EXPECT_EQ(f.sc->CubosRestantes(), 10) << r.name;
        EXPECT_EQ(f.sc->CubosProgreso(), 0.0f) << r.name;
        EXPECT_FALSE(f.preview->pivotCubes->activeSelf()) << r.name;
        EXPECT_TRUE(f.ui->gameCanvas->activeSelf()) << r.name;
        EXPECT_EQ(f.ui->transicionPanel->activeSelf(), r.mode == Mode::Bonus) << r.name;
        EXPECT_EQ(f.sc->GameStart(), r.running) << r.name;
        EXPECT_EQ(f.canon->gameObject()->activeSelf(), r.running) << r.name;
        EXPECT_EQ(f.music->isPlaying(), r.running) << r.name;
        EXPECT_EQ(f.timer->timerState, r.timer) << r.name;
        EXPECT_EQ(f.purse->activeSelf(), r.purseShown) << r.name;
        EXPECT_EQ(cap.Contains("Corre tutorial"), r.tutorialRuns) << r.name;
        EXPECT_EQ(f.tutorial->steps, r.tutorialRuns ? 1 : 0) << r.name;
        // The tutorial stops the turntable by setting its speed to 0; the other paths keep the 25
        // set above.
        EXPECT_EQ(f.sc->VelRotacion(), r.tutorialRuns ? 0.0f : 25.0f) << r.name;
        int shown = 0;
        for (SceneObject* m : f.markers) shown += m->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, r.markersShown) << r.name;
        // The bonus run brings its own goals, the first at 0.8, and ignores the goal set on the
        // scene.
        const float goal = r.mode == Mode::Bonus ? 0.8f : 0.6f;
        // The marker is placed even where it stays hidden. The goals spread over 0.8 of the bar's
        // width, so 0.6 puts it at 0.48 of the width.
        EXPECT_FLOAT_EQ(f.markers[0]->localPosition().x, LevelFixture::kBarWidth * 0.8f * goal) << r.name;
        // Every path but the bonus run marks its share of returning cubes.
        int revive = 0;
        // Children of the root that carry no CuboExtra are passed over.
        for (SceneObject* c : f.root->children())
            if (auto* cube = c->GetComponent<CuboExtra>()) revive += cube->revive ? 1 : 0;
        EXPECT_EQ(revive, r.mode == Mode::Bonus ? 0 : 5) << r.name;
    }
}

// The start prepares the bar straight away but leaves the game off until the countdown ends. The
// two waits bracket that moment, 0.2 seconds before it and 0.2 seconds after.
TEST(SceneController, BonusStartWaitsForTheCountdown) {
    LevelFixture f;
    f.levels->SetNivelActual(UserLevel(0, 5));
    f.sc->SetIsBonus(true);
    f.Build(10);
    // A leftover from an earlier level, which the start has to bring back to zero.
    f.fill->SetValue(0.7f);
    f.sc->StartLevel();
    const float w = LevelFixture::kBarWidth * 0.8f;
    const float goals[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(f.markers[i]->localPosition().x, w * goals[i]);
    EXPECT_EQ(f.fill->value(), 0.0f);

    f.Seconds(testing::FakeCountdown::kSeconds - 0.2f);
    EXPECT_FALSE(f.sc->GameStart());
    EXPECT_FALSE(f.warning->activeSelf());
    f.Seconds(0.4f);
    EXPECT_TRUE(f.sc->GameStart());
    EXPECT_TRUE(f.warning->activeSelf());
    EXPECT_EQ(f.timer->timerState, TimerState::Running);
    // The bonus clock runs down from 45. Being below that but above 44.5 shows that it started
    // when the countdown ended and not with StartLevel.
    EXPECT_LT(f.timer->GetTime(), 45.0f);
    EXPECT_GT(f.timer->GetTime(), 44.5f);
}

// Starting with every marker shown separates the three set-ups. The single goal hides all four,
// the bonus one moves two and leaves the others visible, and the special one hides all before
// showing as many as it has goals.
TEST(SceneController, ProgressBarSetUps) {
    using Shown = std::vector<bool>;
    struct Row {
        const char* name;
        std::function<void(SceneController&)> setUp;
        Shown shown;  // from every marker shown
    };
    const Row rows[] = {
        {"one goal", [](SceneController& sc) { sc.IniciarBarraDeProgreso(0.45f); }, Shown(4, false)},
        {"bonus keeps the markers it does not move",
         [](SceneController& sc) { sc.IniciarBarraDeProgresoParaBonus({0.5f, 0.25f}); }, Shown(4, true)},
        {"special clears first",
         [](SceneController& sc) { sc.IniciarBarraDeProgresoParaEspecial({0.5f, 0.25f}); },
         Shown{true, true, false, false}},
    };
    for (const Row& r : rows) {
        LevelFixture f;
        for (SceneObject* m : f.markers) m->SetActive(true);
        r.setUp(*f.sc);
        Shown shown;
        for (SceneObject* m : f.markers) shown.push_back(m->activeSelf());
        EXPECT_EQ(shown, r.shown) << r.name;
    }
}

// Follows the count across the frame in which destruction is still pending, and shows which
// containers hold cubes that belong to it.
TEST(SceneController, CountsCubesAfterDeferredDestruction) {
    LevelFixture f;
    f.sc->SetIsNormal(true);
    auto cubes = f.Build(40);
    f.sc->StartLevel();
    f.Frames(1);
    EXPECT_EQ(f.sc->CubosRestantes(), 40);

    f.Destroy(cubes, 16);
    cubes[16]->SetParent(f.temporal);  // knocked cubes still count
    cubes[17]->SetParent(f.temporal);
    cubes[18]->SetParent(f.respawn);  // a cube that will come back does not
    cubes[19]->SetParent(f.respawn);
    f.Frames(1);  // destroyed cubes go only at the end of this frame
    // The 16 destroyed cubes are still present while this frame counts, so only the two under the
    // respawn container are missing: 40 - 2 = 38.
    EXPECT_EQ(f.sc->CubosRestantes(), 38);
    f.Frames(1);
    // Now the 16 are gone too: 38 - 16 = 22. Progress is the share removed, 1 - 22 / 40 = 0.45.
    EXPECT_EQ(f.sc->CubosRestantes(), 22);
    EXPECT_FLOAT_EQ(f.sc->CubosProgreso(), 0.45f);
    EXPECT_FLOAT_EQ(f.fill->value(), 0.45f);
    EXPECT_TRUE(f.sc->GameStart());  // only clearing ends a level

    // Without a design the count does nothing.
    f.sc->SetCantidadMaxima(0);
    for (size_t i = 20; i < 30; ++i) f.e.scene().Destroy(cubes[i]);  // the first 16 are gone already
    f.Frames(2);
    EXPECT_EQ(f.sc->CubosRestantes(), 22);
}

TEST(SceneController, ClearedLevelWaitsForTheLastCombo) {
    struct Row {
        int pastCombo;
        float wait;
        int maximo;
        std::vector<int> reached;
    };
    // A chain of two is the shortest that waits.
    const Row rows[] = {{3, 1.25f, 3, {2, 3}}, {2, 1.25f, 2, {2, 2}}, {1, 0.0f, 2, {2}}};
    for (const Row& r : rows) {
        LevelFixture f;
        f.levels->SetNivelActual(UserLevel(1, 3));
        f.sc->SetIsNormal(true);
        auto cubes = f.Build(12);
        f.sc->StartLevel();
        int stops = 0;
        // Counts how often the clock is stopped, because a second stop would run its listeners
        // twice.
        f.timer->AlDetener.AddListener([&] { ++stops; });
        SceneControllerTestAccess::Combo(*f.sc).combosReached = {2};
        // Stands for a chain still open when the last cube goes. With 3 the list grows from {2} to
        // {2, 3} and the best is 3; with 1 it stays {2} and the best is 2.
        SceneControllerTestAccess::Combo(*f.sc).pastCombo = r.pastCombo;
        f.Destroy(cubes, 12);
        f.Frames(2);  // the frame after the destruction counts zero
        EXPECT_FALSE(f.sc->GameStart());
        EXPECT_FALSE(f.music->isPlaying());
        EXPECT_EQ(stops, 1);
        // A victory decided at once has already folded the recorded chains into the best one.
        if (r.wait > 0)
            EXPECT_EQ(f.sc->combo().combosReached, r.reached);
        else
            EXPECT_EQ(f.sc->combo().maxCombo, r.maximo);
        if (r.wait > 0) {
            // Ends 0.1 seconds short of the wait, so an early decision would already show in the
            // sink. The next step passes the end by about as much.
            f.Seconds(r.wait - 0.1f);
            EXPECT_TRUE(f.sink.events.empty());
            f.Seconds(0.2f);
            EXPECT_EQ(f.sc->combo().maxCombo, r.maximo);
        }
        ASSERT_EQ(f.sink.Names(), (std::vector<std::string>{"world_1_level_3_combo", "world_1_level_3_complete"}))
            << r.pastCombo;
        // The best chain travels with the combo event, which comes before the outcome.
        EXPECT_EQ(std::get<int>(*Param(f.sink.events[0], "maximo")), r.maximo);
        // Longer than the whole wait, so a second decision still pending would have time to
        // arrive.
        f.Seconds(2.0f);
        EXPECT_EQ(f.sink.events.size(), 2u);  // decided once
    }
}

// The goal is inclusive: 56 cubes left of 100 give 0.44 and fail, while 55 give 0.45 and pass. The
// largest recorded chain is reported, 9 out of {4, 9, 2}, or 0 when there is none.
TEST(SceneController, DecidesAgainstTheGoal) {
    struct Row {
        Mode mode;
        int remaining;  // of 100 cubes
        std::vector<int> combos;
        const char* outcome;
        int maximo;
    };
    const Row rows[] = {
        {Mode::Normal, 56, {}, "world_2_level_7_failed", 0},      // 0.44
        {Mode::Normal, 55, {4, 9, 2}, "world_2_level_7_complete", 9},  // 0.45
        {Mode::Bonus, 100, {}, "world_2_level_7_complete", 0},    // a bonus level always wins
    };
    for (const Row& r : rows) {
        LevelFixture f;
        f.levels->SetNivelActual(UserLevel(2, 7));
        SetMode(*f.sc, r.mode);
        auto cubes = f.Build(100);
        // Raised directly, so that cubes are counted without StartLevel's tutorial or countdown
        // getting in between.
        f.sc->SetGameStart(true);
        f.Destroy(cubes, static_cast<size_t>(100 - r.remaining));
        f.Frames(2);
        f.sc->SetGameStart(false);
        SceneControllerTestAccess::Combo(*f.sc).combosReached = r.combos;
        // Drops whatever was sent so far, leaving only the events of the explicit decision below.
        f.sink.events.clear();
        f.sc->VerificarSiTermino();
        ASSERT_EQ(f.sink.Names(), (std::vector<std::string>{"world_2_level_7_combo", r.outcome}));
        EXPECT_EQ(std::get<int>(*Param(f.sink.events[0], "maximo")), r.maximo);
    }
}

// Without a mode there is no handler to call. The combo event has already gone out by then, so it
// stands alone, with no complete or failed event after it, and the problem goes to the log.
TEST(SceneController, DecisionWithoutAModeIsDropped) {
    LevelFixture f;
    LogCapture cap;
    f.sc->VerificarSiTermino();
    EXPECT_EQ(f.sink.Names(), std::vector<std::string>{"world_0_level_0_combo"});
    EXPECT_TRUE(cap.Contains("VerificarSiTermino"));
}

// The pot grows by 36 only when progress equals one of the five steps exactly, with no tolerance.
// The last two rows lie a float or two away from 0.6 and 0.2 and add nothing.
TEST(SceneController, PotStepsOnExactFloats) {
    LevelFixture f;
    struct Row {
        float p;
        int added;
    };
    const Row rows[] = {{0.2f, 36}, {0.4f, 36}, {0.6f, 36}, {0.8f, 36}, {1.0f, 36},
                        {0.3f, 0},  {0.0f, 0},  {1.2f, 0},  {0.6f + 1e-7f, 0}, {0.19999999f, 0}};
    for (const Row& r : rows) {
        f.sc->SetPozoMonedasPremio(0);
        LogCapture cap;
        f.sc->AgregarMonedasAlPozo(r.p);
        EXPECT_EQ(f.sc->PozoMonedasPremio(), r.added) << r.p;
        // The amount is logged even when it is 0.
        EXPECT_TRUE(cap.Contains("agregando , " + std::to_string(r.added))) << r.p;
    }
    // Five single-precision steps of 0.2 from 0 hit every value exactly.
    f.sc->SetPozoMonedasPremio(0);
    float progress = 0;
    for (int i = 0; i < 5; ++i) f.sc->AgregarMonedasAlPozo(progress += 0.2f);
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 180);
}

// Plays a whole bonus run. Each stage takes a level off the queue, raises progress by 0.2 and puts
// 36 into the pot, so five stages end at 1.0 and 180.
TEST(SceneController, BonusRunStepsThroughFiveDesigns) {
    LevelFixture f;
    f.levels->SetNivelActual(UserLevel(0, 5));
    f.sc->SetIsBonus(true);
    auto cubes = f.Build(20);
    f.sc->StartLevel();
    f.Seconds(testing::FakeCountdown::kSeconds + 0.2f);
    ASSERT_TRUE(f.sc->GameStart());

    // Knocked cubes hold the step back until the design is 95 % gone, and a cube still
    // standing holds it back until it has left the design too.
    f.Destroy(cubes, 17);
    // These two have left the design but still count as remaining. With 17 of 20 destroyed the
    // stage is 0.85 done, and as one fifth of the run it fills 0.85 * 0.2 = 0.17 of the bar.
    for (int i = 17; i < 19; ++i) cubes[i]->SetParent(f.temporal);
    f.Frames(3);
    EXPECT_EQ(f.sc->ProgresoBonus(), 0.0f);
    EXPECT_FLOAT_EQ(f.fill->value(), 0.17f);
    f.e.scene().Destroy(cubes[17]);
    f.e.scene().Destroy(cubes[18]);
    f.Frames(2);
    EXPECT_EQ(f.sc->ProgresoBonus(), 0.0f);
    // 19 of 20 gone is the needed 95 percent, filling 0.95 * 0.2 = 0.19, yet the last cube still
    // stands in the design and holds the step back.
    EXPECT_FLOAT_EQ(f.fill->value(), 0.19f);
    // Only leaves the design and is not destroyed, which is enough now that the 95 percent are
    // reached.
    cubes[19]->SetParent(f.temporal);
    f.Frames(1);
    EXPECT_EQ(f.sc->ProgresoBonus(), 0.2f);
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 36);
    EXPECT_TRUE(f.levels->NivelBonus() == UserLevel(0, 0));
    // The start filled the queue with levels 0 to 4, and level 0 has just been taken.
    EXPECT_EQ(f.sc->colaLevels.size(), 4u);

    for (int stage = 1; stage < 5; ++stage) {
        cubes = f.Build(20);  // the progression builds the next design at once
        f.Frames(2);
        // The new design is still whole, so the bar shows just the stages behind it, for example
        // 0.4 when stage is 2.
        EXPECT_NEAR(f.fill->value(), 0.2f * static_cast<float>(stage), 1e-6f);
        f.Destroy(cubes, 19);
        cubes[19]->SetParent(f.temporal);
        f.Frames(2);
        EXPECT_TRUE(f.levels->NivelBonus() == UserLevel(0, stage)) << stage;
        // One stage was completed before the loop, hence the plus one: 72 after the first pass and
        // 180 after the fourth.
        EXPECT_EQ(f.sc->PozoMonedasPremio(), 36 * (stage + 1));
    }
    EXPECT_EQ(f.sc->ProgresoBonus(), 1.0f);
    EXPECT_TRUE(f.sc->colaLevels.empty());
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 180);
    f.Frames(1);  // the next frame finds the run complete
    EXPECT_EQ(f.sink.Names(), (std::vector<std::string>{"world_0_level_5_combo", "world_0_level_5_complete"}));
    f.Frames(3);
    // Further frames must neither decide again nor pay into the pot again.
    EXPECT_EQ(f.sink.events.size(), 2u);
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 180);
}

// Here the cubes are all destroyed, so the count drops to zero and the win is decided by that
// alone. No fifth step is taken: the pot stays at 4 * 36 = 144 and progress at 0.8.
TEST(SceneController, BonusRunWonWhenTheCountReachesZeroOnTheLastStage) {
    LevelFixture f;
    f.levels->SetNivelActual(UserLevel(0, 11));
    f.sc->SetIsBonus(true);
    auto cubes = f.Build(10);
    f.sc->SetGameStart(true);
    f.sc->SetProgresoBonus(0.8f);
    f.sc->SetPozoMonedasPremio(144);
    f.Destroy(cubes, 10);
    f.Frames(2);
    EXPECT_EQ(f.sink.Names(), (std::vector<std::string>{"world_0_level_11_combo", "world_0_level_11_complete"}));
    EXPECT_EQ(f.sc->PozoMonedasPremio(), 144);
    EXPECT_EQ(f.sc->ProgresoBonus(), 0.8f);
}

// At 40 degrees per second and 0.05 seconds a frame, each turn is 2 degrees. The expected angles
// below are all multiples of that.
TEST(SceneController, TurntableTurnsStopsAndResets) {
    LevelFixture f;
    f.sc->SetVelRotacion(40);
    f.Frames(10, 0.05f);  // 10 frames of 0.05 s at 40 degrees per second
    EXPECT_NEAR(math::WrapAngle180(f.root->localEulerAngles().y), 20.0f, 0.01f);
    // A second routine would double the speed and bring the next check to 60 degrees instead of
    // 40.
    f.sc->IniciarCorAutoRot();  // already running: no second routine
    f.Frames(10, 0.05f);
    EXPECT_NEAR(math::WrapAngle180(f.root->localEulerAngles().y), 40.0f, 0.01f);

    // Turned as well, because stopping has to level the ground along with the root.
    f.ground->SetRotation(math::Euler(0, 30, 0));
    f.sc->DetenerCorAutoRot();
    EXPECT_FALSE(f.sc->ActivarRotAuto());
    EXPECT_FALSE(f.sc->AutoRotRunning());
    EXPECT_NEAR(glm::angle(f.root->rotation()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(f.ground->rotation()), 0.0f, 1e-5f);
    // Frames after the stop show that no routine is left turning the root.
    f.Frames(5, 0.05f);
    EXPECT_NEAR(glm::angle(f.root->rotation()), 0.0f, 1e-5f);

    // Once started the routine turns at once, then at the end of every frame.
    f.sc->IniciarCorAutoRot();
    f.Frames(4, 0.05f);
    f.sc->SetEnabled(false);  // disabling stops it where it stands
    const float stopped = math::WrapAngle180(f.root->localEulerAngles().y);
    // One turn on starting and one for each of the four frames: 5 * 2 = 10 degrees. Unlike
    // DetenerCorAutoRot, disabling does not put the root back to zero.
    EXPECT_NEAR(stopped, 10.0f, 0.01f);
    EXPECT_FALSE(f.sc->ActivarRotAuto());
    f.Frames(5, 0.05f);
    EXPECT_NEAR(math::WrapAngle180(f.root->localEulerAngles().y), stopped, 1e-4f);
    f.sc->SetEnabled(true);
    f.Frames(4, 0.05f);
    // Enabling starts the routine again from where it stood, so another five turns lead from 10 to
    // 20 degrees.
    EXPECT_NEAR(math::WrapAngle180(f.root->localEulerAngles().y), 20.0f, 0.01f);
}

// The share is a percentage of the cubes, so 25 percent of 28 marks 7. Above 100 it is held to all
// of them, and inactive cubes are not picked: with ten of 50 switched off, 100 percent marks 40.
TEST(SceneController, MarksTheShareOfReturningCubes) {
    struct Row {
        int cubes, percent, inactive, marked;
    };
    const Row rows[] = {{50, 10, 0, 5}, {50, 0, 0, 0}, {28, 25, 0, 7}, {50, 150, 0, 50}, {50, 100, 10, 40}};
    for (const Row& r : rows) {
        LevelFixture f;
        // A fixed seed keeps the picks the same from run to run.
        Random::InitState(7);
        auto cubes = f.Build(r.cubes);
        for (int i = 0; i < r.inactive; ++i) cubes[i]->SetActive(false);
        // Gives one cube a place of its own. In the rows that mark every active cube it is among
        // them, so its stored position must be this one.
        cubes[r.cubes - 1]->SetLocalPosition(Vec3(3, 4, 5));
        f.sc->SetRespwandCubes(r.percent);
        f.sc->SetRespwandTimer(2.5f);
        f.sc->Activate_AutoRebuild();
        int marked = 0;
        for (SceneObject* c : cubes) {
            auto* cube = c->GetComponent<CuboExtra>();
            if (!cube->revive) continue;
            ++marked;
            EXPECT_TRUE(c->activeSelf());
            EXPECT_EQ(cube->RespwandTimer, 2.5f);
            EXPECT_EQ(cube->BackupPOS(), c->localPosition());
        }
        EXPECT_EQ(marked, r.marked) << r.cubes << " cubes at " << r.percent << "%";
    }
}

// Picks one cube of 20 under four fixed seeds. Some picks may agree; only four equal ones fail, as
// a picker that always took the same cube would produce.
TEST(SceneController, ReturningCubesArePickedAtRandom) {
    std::vector<int> firstPicks;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        LevelFixture f;
        Random::InitState(seed);
        auto cubes = f.Build(20);
        f.sc->SetRespwandCubes(5);  // one cube
        f.sc->Activate_AutoRebuild();
        for (int i = 0; i < 20; ++i)
            if (cubes[i]->GetComponent<CuboExtra>()->revive) firstPicks.push_back(i);
    }
    // Each seed must yield exactly one pick, which also makes the indexing below valid.
    ASSERT_EQ(firstPicks.size(), 4u);
    EXPECT_FALSE(firstPicks[0] == firstPicks[1] && firstPicks[1] == firstPicks[2] && firstPicks[2] == firstPicks[3]);
}

// Normal levels are stored from 0 and shown from 1, so 10 reads "11" and "12", while 11 has no
// next level and leaves that label empty. Special levels are shown as stored, whatever the normal
// level is.
TEST(SceneController, LevelLabels) {
    struct Row {
        bool special;
        int level, levelSpecial;
        const char *actual, *next;
    };
    const Row rows[] = {{false, 0, 0, "1", "2"},
                        {false, 10, 0, "11", "12"},
                        {false, 11, 0, "12", ""},
                        {true, 11, 3, "3", "4"}};
    for (const Row& r : rows) {
        LevelFixture f;
        auto* actual = f.e.scene().CreateObject("Actual")->AddComponent<Text>();
        auto* next = f.e.scene().CreateObject("Next")->AddComponent<Text>();
        auto* rich = f.e.scene().CreateObject("NextRich")->AddComponent<RichText>();
        f.sc->actualLevel = actual;
        f.sc->nextLevel = next;
        f.sc->nextLevelRichText = rich;
        f.levels->SetNivelActual(UserLevel(1, r.level));
        f.sc->SetLevelSpecial(r.levelSpecial);
        if (r.special) f.sc->SetIsSpecial(true);
        f.sc->RefreshLevelIndicators();
        EXPECT_EQ(actual->text(), r.actual) << r.level;
        EXPECT_EQ(next->text(), r.next) << r.level;
        // The rich text label follows the plain one, including when it is blank.
        EXPECT_EQ(rich->text(), r.next) << r.level;
    }
}

// Takes the tuning both ways between the store and its two controls: reading with and without
// saved keys, saving, and refusing a wait that cannot be parsed.
TEST(SceneController, RespawnTuningIsReadAndSaved) {
    LevelFixture f;
    auto* slider = f.e.scene().CreateObject("RespwandCubes")->AddComponent<Slider>();
    slider->SetMaxValue(100);
    auto* input = f.e.scene().CreateObject("RespwandTimer")->AddComponent<InputField>();
    f.sc->RespwandCubes_SLD = slider;
    f.sc->RespwandTimer_IF = input;

    f.sc->LeerDatos();  // keys absent
    EXPECT_EQ(f.sc->RespwandCubes(), 0);
    EXPECT_EQ(f.sc->RespwandTimer(), 5.0f);
    // Written without trailing zeros: 5.0 appears as "5", and 2.5 further down stays "2.5".
    EXPECT_EQ(input->text(), "5");

    f.store.SetInt("RespwandCubes", 20);
    f.store.SetFloat("RespwandTimer", 2.5f);
    f.sc->LeerDatos();
    EXPECT_EQ(f.sc->RespwandCubes(), 20);
    EXPECT_EQ(slider->value(), 20.0f);
    EXPECT_EQ(input->text(), "2.5");

    slider->SetValue(33.7f);
    input->SetText("7.25");
    // Flushes are compared with this mark, so earlier ones do not matter.
    const int flushes = f.store.flushCount();
    f.sc->GrabarDatos();
    // The share is a whole number and the fraction is cut off, not rounded: 33.7 is saved as 33.
    EXPECT_EQ(f.store.GetInt("RespwandCubes"), 33);
    EXPECT_EQ(f.store.GetFloat("RespwandTimer"), 7.25f);
    EXPECT_EQ(f.store.flushCount(), flushes + 1);

    // A wait that is not a number drops the save: nothing written, nothing flushed.
    LogCapture cap;
    // A valid change next to the invalid wait. Had the save gone halfway, the stored share would
    // read 50 instead of 33.
    slider->SetValue(50);
    input->SetText("pronto");
    f.sc->GrabarDatos();
    EXPECT_EQ(f.sc->RespwandTimer(), 7.25f);
    EXPECT_EQ(f.store.GetFloat("RespwandTimer"), 7.25f);
    EXPECT_EQ(f.store.GetInt("RespwandCubes"), 33);
    EXPECT_EQ(f.store.flushCount(), flushes + 1);
    EXPECT_TRUE(cap.Contains("pronto"));
}

// Builds its own engine instead of using the fixture, because the stored values have to be in
// place before the controller is created.
TEST(SceneController, ReadsTheTuningAtCreation) {
    MemorySettingsStore store;
    store.SetInt("RespwandCubes", 12);
    store.SetFloat("RespwandTimer", 3.0f);
    store.SetInt("FireForCycle", 7);
    SetSettings(&store);
    {
        // The inner scope ends the engine while the store is still installed, and lets the check
        // after it see that the controller's instance pointer is cleared.
        Engine e;
        auto* canon = e.scene().CreateObject("Canon")->AddComponent<CanonController>();
        auto* sc = e.scene().CreateObject("Design")->AddComponent<SceneController>();
        EXPECT_EQ(SceneController::instance, sc);
        EXPECT_EQ(sc->RespwandCubes(), 12);
        EXPECT_EQ(sc->RespwandTimer(), 3.0f);
        EXPECT_EQ(canon->FireForCycle, 7);  // the cannon's tuning is read with the controller's
    }
    EXPECT_EQ(SceneController::instance, nullptr);
    // The store is a local of this test, so the pointer handed over above is withdrawn before it
    // goes out of scope.
    SetSettings(nullptr);
}

TEST(SceneController, CannonAndProjectileHelpers) {
    LevelFixture f;
    SceneObject* canonObj = f.canon->gameObject();
    canonObj->SetLocalPosition(Vec3(4, 5, 6));
    canonObj->SetLocalRotation(math::Euler(10, 20, 0));
    for (int i = 0; i < 3; ++i) f.e.scene().CreateObject("Bomb", f.canon->projectilContainer.Get());
    f.sc->ReiniciarCanonPos();
    f.sc->DestruirTodosLosProyectiles();
    // Destroyed projectiles leave their container only when a frame has run.
    f.Frames(1);
    // The same rest position that playing again returns the cannon to.
    EXPECT_EQ(canonObj->localPosition(), Vec3(0, -15.8f, -95));
    EXPECT_NEAR(glm::angle(canonObj->localRotation()), 0.0f, 1e-6f);
    EXPECT_EQ(f.canon->projectilContainer->childCount(), 0);

    auto cubes = f.Build(3);
    f.sc->SetActiveCubos(false);
    // Goes over every child of the root, not just the three cubes built here.
    for (SceneObject* c : f.root->children()) EXPECT_FALSE(c->activeSelf());

    // Opened only now, so the empty log speaks for UpdateDifficulty alone.
    LogCapture cap;
    f.sc->UpdateDifficulty(3);
    EXPECT_TRUE(cap.Lines().empty());
}

}  // namespace
}  // namespace vantor
