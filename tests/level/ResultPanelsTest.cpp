// The outcome handlers' display and the play-again action: which result panel and sound each
// handler opens, and how "Play again" takes a finished level back to the main screen with the design
// rebuilt, the bombs cleared, the cannon at rest and the clock reset.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

using namespace vantor;
using namespace vantor::testing;

namespace {

// A level ready for play: both result panels are registered with the UI, each outcome has a clip
// of its own, and the design is open in normal mode. Every test case makes a fresh one, so no
// panel, cube or clock state carries over.
struct PanelLevel : LevelFixture {
    SceneObject* victory = nullptr;
    SceneObject* defeat = nullptr;
    SceneObject* coins = nullptr;

    PanelLevel() {
        e.AddSystem(std::make_unique<PhysicsWorld>());
        SceneObject* templates = e.scene().CreateObject("Templates");
        SceneObject* cube = e.scene().CreateObject("Cube", templates);
        cube->AddComponent<RigidBody>();
        cube->AddComponent<BoxCollider>();
        cube->AddComponent<MeshRenderer>(Mesh::Cube());
        cube->AddComponent<CuboExtra>();
        // The parent is switched off rather than the cube, so the template stays out of play while
        // its own active flag is left alone.
        templates->SetActive(false);
        sc->cubeTemplate = cube;
        victory = e.scene().CreateObject("Victory");
        defeat = e.scene().CreateObject("Defeat");
        ui->victoryPanel = victory;
        ui->defeatPanel = defeat;
        ui->UIPanels.push_back(victory);
        ui->UIPanels.push_back(defeat);
        coins = e.scene().CreateObject("Coins");
        sc->coinAnimation = coins;
        sound->audioSourceSounds = sound->gameObject()->AddComponent<AudioSource>();
        for (auto [name, id] : {std::pair{"victoria", SoundCS::Sound::Victoria1}, {"derrota", SoundCS::Sound::Derrota1}})
            sound->clips.push_back({name, id, AudioSystem::Current()->ClipFromBytes(name, SilentWav(0.1f, 22050))});
        ui->GoToMain();
        sc->SetIsNormal(true);
        sc->OpenFile("ejemplo");
        Frames(1);
    }
    void Play() {
        sc->StartLevel();
        Frames(2);
    }
    // The ground is a child of the root too, hence the one taken off. Destruction is deferred, so
    // a destroyed cube still counts here until a frame has run.
    int Standing() const { return root->childCount() - 1; }
    // Lists only the voices of the effects source, so music played from another source cannot
    // disturb a comparison.
    std::vector<std::string> EffectsPlaying() const {
        std::vector<std::string> out;
        for (const auto& v : AudioSystem::Current()->voices())
            if (v.source == sound->audioSourceSounds.Get()) out.push_back(v.clip->name);
        return out;
    }
};

}  // namespace

TEST(ResultPanels, EachHandlerOpensItsPanelAndStopsTheLevel) {
    struct Row {
        const char* name;
        SceneController::Handler handler;
        bool victory, defeat;
        const char* sound;
    };
    const Row rows[] = {
        {"victory", &SceneController::EstadoGanaste, true, false, "victoria"},
        {"defeat", &SceneController::EstadoPerdiste, false, true, "derrota"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PanelLevel l;
        l.Play();
        ASSERT_TRUE(l.sc->GameStart());
        // Switched on first, so that the victory row can see it put away and the defeat row can
        // see it left alone.
        l.coins->SetActive(true);
        (l.sc->*r.handler)();
        EXPECT_FALSE(l.sc->GameStart());
        EXPECT_FALSE(l.canon->gameObject()->activeSelf());
        EXPECT_EQ(l.victory->activeSelf(), r.victory);
        EXPECT_EQ(l.defeat->activeSelf(), r.defeat);
        EXPECT_FALSE(l.ui->gameCanvas->activeSelf());
        EXPECT_FALSE(l.ui->mainCanvas->activeSelf());
        // The purse's coin animation is put away by a victory only.
        EXPECT_EQ(l.coins->activeSelf(), !r.victory);
        // Comparing the whole list demands exactly one effect: the right clip and no second one
        // beside it.
        EXPECT_EQ(l.EffectsPlaying(), std::vector<std::string>{r.sound});
    }
}

TEST(ResultPanels, PlayAgainRebuildsTheDesignOnTheMainScreen) {
    PanelLevel l;
    const int full = l.sc->CantidadMaxima();
    // Two cubes are knocked out below, and at least one has to be left standing.
    ASSERT_GE(full, 3);
    ASSERT_EQ(l.Standing(), full);
    l.Play();
    l.Seconds(1.5f);
    // In a normal level the clock counts up from 30, so 1.5 seconds of play take it past 31. This
    // proves there is something to reset.
    ASSERT_GT(l.timer->GetTime(), 31.0f);
    int knocked = 0;
    for (SceneObject* c : l.root->children())
        if (c != l.ground && knocked < 2) {
            l.e.scene().Destroy(c);
            ++knocked;
        }
    // The reference turns false once its object is destroyed, which is how the check after the
    // button sees the bomb gone.
    Ref<SceneObject> bomb(l.e.scene().CreateObject("Bomb", l.canon->projectilContainer.Get()));
    // Moved away from its rest position, so that finding it there again is the button's doing.
    l.canon->gameObject()->SetLocalPosition(Vec3(5, 0, 0));
    l.Frames(1);
    ASSERT_EQ(l.Standing(), full - 2);
    l.sc->EstadoPerdiste();
    l.Frames(1);

    l.sc->ButtonClickPlayAgain();
    l.Frames(1);
    EXPECT_TRUE(l.ui->mainCanvas->activeSelf());
    EXPECT_FALSE(l.defeat->activeSelf());
    EXPECT_FALSE(l.sc->GameStart());
    EXPECT_TRUE(l.sc->IsNormal());
    EXPECT_EQ(l.Standing(), full);
    EXPECT_EQ(l.sc->CantidadMaxima(), full);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(l.canon->gameObject()->localPosition(), Vec3(0, -15.8f, -95));
    EXPECT_EQ(l.timer->timerState, TimerState::Stopped);
    EXPECT_EQ(l.timer->StartTime(), 30.0f);

    // The rebuilt level plays again from its start.
    l.Play();
    EXPECT_TRUE(l.sc->GameStart());
    // Play runs two frames after the start, so the clock may already stand slightly above 30.
    EXPECT_NEAR(l.timer->GetTime(), 30.0f, 0.1f);
}

TEST(ResultPanels, RetryWithTenSecondsPlaysTheRebuiltDesignAtOnceWithTheClockStanding) {
    PanelLevel l;
    const int full = l.sc->CantidadMaxima();
    l.Play();
    l.Seconds(1.0f);
    for (SceneObject* c : l.root->children())
        if (c != l.ground) {
            // One missing cube is enough to tell a rebuilt design from one left as it was.
            l.e.scene().Destroy(c);
            break;
        }
    l.Frames(1);
    l.sc->EstadoPerdiste();
    l.Frames(1);

    l.sc->ButtonClickRetry10();
    l.Frames(1);
    EXPECT_TRUE(l.sc->GameStart());
    EXPECT_TRUE(l.ui->gameCanvas->activeSelf());
    EXPECT_FALSE(l.defeat->activeSelf());
    EXPECT_EQ(l.Standing(), full);
    // The normal start of 30 plus the ten seconds granted.
    EXPECT_EQ(l.timer->StartTime(), 40.0f);
    EXPECT_EQ(l.timer->timerState, TimerState::Stopped);
    const float standing = l.timer->GetTime();
    EXPECT_NEAR(standing, 40.0f, 0.05f);
    l.Seconds(1.0f);
    // Compared exactly: a stopped clock adds nothing, so even a full second of frames must leave
    // the same value.
    EXPECT_EQ(l.timer->GetTime(), standing);
}
