// The progression: the frontier in the store and how it moves, the next level after a finished
// one, the game-finished marker, bonus runs, replays, damaged stored values, special designs.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"

using namespace vantor;
using namespace vantor::testing;

namespace {
// Drives LevelCS over a store, a catalogue and a scene held in memory. A typical test gives the
// gallery sizes and the stored frontier to the fixture, calls Start so that the progression opens
// that frontier, then moves on and compares three things: the current level, the stored frontier
// and the design name in the scene controller. Levels are written as "gallery,level", both counted
// from 0, which is also the stored form, so the results of Str and Stored can be compared with the
// same literals.
std::string Str(const UserLevel& n) { return std::to_string(n.WorldId()) + "," + std::to_string(n.LevelId()); }
}  // namespace

TEST(LevelCS, AFreshPlayerStartsAtTheFirstLevelAndItIsStoredAtOnce) {
    ProgressionFixture f;
    // Counted before Start, so that the later comparison shows the start itself flushed the store
    // and did not leave the first level waiting for a later save.
    const int flushes = f.store.flushCount();
    f.Start();
    EXPECT_EQ(f.catalogue.initCalls, 1);
    EXPECT_EQ(Str(f.levels->NivelActual()), "0,0");
    EXPECT_EQ(f.Stored(), "0,0");
    EXPECT_GT(f.store.flushCount(), flushes);
    EXPECT_EQ(f.sc->nombreArchivo, "w0_0");
    EXPECT_TRUE(f.sc->IsNormal());
}

TEST(LevelCS, NextLevelAfterAFinishedOne) {
    struct Row {
        const char* what;
        const char* stored;
        const char* replay;  // a level played from the album first, or null
        const char* storedAfter;
        const char* currentAfter;
        bool finished;
    };
    // With twelve levels to a gallery the last index is 11, so finishing 1,11 leads to 2,0.
    // Finishing 2,11 stores 3,0, a gallery one past the last, which serves as the game-finished
    // marker. It cannot be played, so the current level becomes 0,0 while the store keeps 3,0.
    const Row rows[] = {
        {"within a gallery", "1,3", nullptr, "1,4", "1,4", false},
        {"the last bonus opens the next gallery", "1,11", nullptr, "2,0", "2,0", false},
        {"the last level of the last gallery", "2,11", nullptr, "3,0", "0,0", true},
        {"a replay goes back to the frontier", "1,2", "0,4", "1,2", "1,2", false},
        {"while the marker stands", "3,0", nullptr, "3,0", "0,0", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ProgressionFixture f({12, 12, 12}, r.stored);
        f.Start();
        if (r.replay) {
            // Choosing an older level changes the current level but not the store. That is how
            // SiguienteNivel can return to 1,2 afterwards instead of going on to 0,5.
            f.levels->SetNivelActual(*ParseUserLevel(r.replay));
            EXPECT_EQ(Str(f.levels->NivelActual()), r.replay);
            EXPECT_EQ(f.Stored(), r.stored);
        }
        // In the marker row Start has already opened the finished panel. Putting both objects back
        // makes the checks below show what SiguienteNivel does.
        f.finishedPanel->SetActive(false);
        f.tapToStart->SetActive(true);
        f.levels->SiguienteNivel();
        EXPECT_EQ(f.Stored(), r.storedAfter);
        EXPECT_EQ(Str(f.levels->NivelActual()), r.currentAfter);
        EXPECT_EQ(f.finishedPanel->activeSelf(), r.finished);
        EXPECT_EQ(f.tapToStart->activeSelf(), !r.finished);
    }
}

TEST(LevelCS, TheGameFinishedMarkerRunsTheSequenceAtEveryStartUntilRestart) {
    ProgressionFixture f({12, 12, 12}, "3,0");
    f.Start();
    EXPECT_TRUE(f.finishedPanel->activeSelf());
    EXPECT_FALSE(f.tapToStart->activeSelf());
    EXPECT_EQ(Str(f.levels->NivelActual()), "0,0");
    EXPECT_EQ(f.sc->nombreArchivo, "w0_0");
    // The marker outlives the start: only the current level went back to 0,0, so the next start
    // would run the sequence again.
    EXPECT_EQ(f.Stored(), "3,0");

    LogCapture log;
    f.levels->RestartGame();
    EXPECT_TRUE(log.Contains("nivel actual despues de restart: 0,0"));
    EXPECT_EQ(f.Stored(), "0,0");
    // One call came from Start and the second from RestartGame, which sets the album up anew.
    EXPECT_EQ(f.catalogue.initCalls, 2);
    EXPECT_FALSE(f.finishedPanel->activeSelf());
    EXPECT_TRUE(f.tapToStart->activeSelf());
    // The frontier is an ordinary level again after the restart, so finishing 0,0 moves it to 0,1.
    f.levels->SiguienteNivel();
    EXPECT_EQ(f.Stored(), "0,1");
}

TEST(LevelCS, TheFrontierNeverMovesBack) {
    ProgressionFixture f({12, 12}, "1,0");
    f.Start();
    // The gallery is compared before the level: 0,7 lies behind 1,0 although 7 is greater than 0.
    // Saving the frontier itself changes nothing either.
    f.levels->SaveUserLevel(UserLevel(0, 7));
    EXPECT_EQ(f.Stored(), "1,0");
    f.levels->SaveUserLevel(UserLevel(1, 0));
    EXPECT_EQ(f.Stored(), "1,0");
    f.levels->SaveUserLevel(UserLevel(1, 4));
    EXPECT_EQ(f.Stored(), "1,4");
}

TEST(LevelCS, LevelsOutsideTheCatalogueChangeNothing) {
    struct Row {
        UserLevel level;
        const char* logLine;
    };
    // The catalogue below has twelve designs in gallery 0 and none in gallery 1. The rows
    // therefore cover a gallery past the end, an empty gallery, the index just past the last level
    // (12 after 11) and a negative index.
    const Row rows[] = {
        {UserLevel(5, 0), "No existe esta galeria[5]"},
        {UserLevel(1, 2), "No hay proyectos en esta galeria[1]"},
        {UserLevel(0, 12), "No level [12] in gallery [0]"},
        {UserLevel(0, -1), "No level [-1] in gallery [0]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.logLine);
        ProgressionFixture f({12, 0}, "0,3");
        f.Start();
        // Opened after Start, so the lines found below come from SetNivelActual alone.
        LogCapture log;
        f.levels->SetNivelActual(r.level);
        EXPECT_TRUE(log.Contains(r.logLine));
        EXPECT_TRUE(log.Contains(" No existe proyecto"));
        EXPECT_EQ(Str(f.levels->NivelActual()), "0,3");
        EXPECT_EQ(f.sc->nombreArchivo, "w0_3");
        EXPECT_EQ(f.Stored(), "0,3");
    }
}

TEST(LevelCS, ADamagedFrontierStartsAtTheNearestSoundLevel) {
    struct Row {
        const char* stored;
        const char* frontier;
        bool reported;
    };
    // Text that does not parse as two integers falls back to 0,0, and spaces around the numbers
    // are accepted. Numbers outside the catalogue move to a neighbour: 1,40 drops to 1,11, the
    // last level of its gallery, and 1,-2 steps back to 0,11, just before gallery 1. Anything
    // beyond the last gallery becomes the marker 3,0. An empty value counts as a new player and is
    // not reported.
    const Row rows[] = {
        {"", "0,0", false},         {" 2 , 4 ", "2,4", false}, {"1,3", "1,3", false},
        {"abc", "0,0", true},       {"1", "0,0", true},        {"1,x", "0,0", true},
        {"1,2,3", "0,0", true},     {"99999999999,1", "0,0", true},
        {"1,40", "1,11", true},     {"1,-2", "0,11", true},    {"-1,3", "0,0", true},
        {"9,2", "3,0", true},       {"3,1", "3,0", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        ProgressionFixture f({12, 12, 12}, r.stored);
        // Has to exist before Start, because the frontier is first read and reported during the
        // start.
        LogCapture log;
        f.Start();
        EXPECT_EQ(Str(f.levels->GetUltimoUserLevel()), r.frontier);
        EXPECT_EQ(log.Contains("is not a level of the catalogue"), r.reported);
        // Reported once, however often the frontier is read.
        f.levels->GetUltimoUserLevel();
        int reports = 0;
        for (const auto& line : log.Lines()) reports += line.find("not a level of the catalogue") != std::string::npos;
        EXPECT_EQ(reports, r.reported ? 1 : 0);
        // The sound frontier is stored in place of the damaged one, and play goes on from it.
        if (std::string(r.frontier) != "3,0") {
            EXPECT_EQ(f.Stored(), r.frontier);
            EXPECT_EQ(Str(f.levels->NivelActual()), r.frontier);
        } else {
            // The marker is no playable level, so the open panel is the sign that the value was
            // taken as a finished game.
            EXPECT_TRUE(f.finishedPanel->activeSelf());
        }
    }
}

TEST(LevelCS, ABonusPositionPlaysTheFiveDesignsBeforeIt) {
    ProgressionFixture f({12, 12}, "1,5");
    LogCapture log;
    f.Start();
    EXPECT_TRUE(f.sc->IsBonus());
    EXPECT_TRUE(log.Contains("NIVEL BONUS"));
    EXPECT_EQ(Str(f.levels->NivelActual()), "1,5");
    EXPECT_EQ(Str(f.levels->NivelBonus()), "1,0");
    EXPECT_EQ(f.sc->nombreArchivo, "w1_0");
    // Position 5 stands for designs 0 to 4. Start opened design 0, so four calls bring up 1 to 4.
    // Each call is given the controller's own queue, which has to be one design further on every
    // time.
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        f.levels->SiguienteBonus(f.sc->colaLevels);
        EXPECT_EQ(Str(f.levels->NivelBonus()), "1," + std::to_string(stage));
        EXPECT_EQ(f.sc->nombreArchivo, "w1_" + std::to_string(stage));
        EXPECT_TRUE(f.sc->IsBonus());
    }
    // The timer is set running so that Stopped can only come from the next call. With no design
    // left, that call ends the run, keeps the last design loaded and leaves the frontier at 1,5.
    f.timer->StartTimer();
    f.levels->SiguienteBonus(f.sc->colaLevels);
    EXPECT_EQ(f.timer->timerState, TimerState::Stopped);
    EXPECT_EQ(f.sc->nombreArchivo, "w1_4");
    EXPECT_EQ(f.Stored(), "1,5");
}

TEST(LevelCS, ABonusDesignMissingFallsBackToTheFirstLevel) {
    ProgressionFixture f({12, 3}, "1,2");
    f.Start();
    LogCapture log;
    std::queue<int> queue;
    // Gallery 1 has only designs 0 to 2, so a queued 7 cannot be found there.
    queue.push(7);
    f.levels->SiguienteBonus(queue);
    EXPECT_TRUE(log.Contains("Error NivelBonus 0"));
    EXPECT_EQ(Str(f.levels->NivelBonus()), "0,0");
    EXPECT_EQ(f.sc->nombreArchivo, "w0_0");
}

TEST(LevelCS, SpecialDesignsKeepTheirOwnLevel) {
    ProgressionFixture f;
    // A design without a stored level counts as level 1.
    EXPECT_EQ(f.levels->LoadLevelProject("arbol"), 1);
    const int flushes = f.store.flushCount();
    f.levels->SaveLevelProject("arbol", 4);
    EXPECT_EQ(f.store.GetInt("ProjectLevel_arbol"), 4);
    EXPECT_EQ(f.store.flushCount(), flushes + 1);
    EXPECT_EQ(f.levels->LoadLevelProject("arbol"), 4);
}

TEST(LevelCS, Conversions) {
    // The fractions are cut off, not rounded: 2.9 becomes 2.
    EXPECT_EQ(Str(LevelCS::Vector2ToLevelUser(Vec2(2.9f, 4.2f))), "2,4");
    EXPECT_EQ(LevelCS::LevelUserToVector(UserLevel(3, 7)), Vec2(3, 7));
    // Gallery 1 is given ten designs so that the expected 1,9 has to come from that gallery's own
    // size (10 - 1) and not from a fixed last index of 11.
    ProgressionFixture f({12, 10, 12}, "2,4");
    f.Start();
    EXPECT_EQ(f.levels->GetNivelActualEnVector2(), Vec2(2, 4));
    EXPECT_EQ(Str(f.levels->GetPenultimo()), "1,9");
    EXPECT_EQ(Str(f.levels->GetUserLevelMaximo()), "3,0");
    EXPECT_TRUE(f.levels->CheckSiCompletasteTodo(UserLevel(3, 0)));
    // The last level itself does not count as everything completed; only the position after it
    // does.
    EXPECT_FALSE(f.levels->CheckSiCompletasteTodo(UserLevel(2, 11)));
}
