/*
 * Feeds design text to the scene controller and checks the cubes, counters and texts that result.
 * ResetEnvironment clears the old level, OpenFileIO then adds cubes under the design root, and
 * StartLevel with one frame gives the number of cubes left. Destroyed objects stay until the frame
 * ends, so child counts settle only after a frame.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "core/Log.h"

namespace vantor {
namespace {

using testing::LevelFixture;

// Holds four cube records, from which the build makes three cubes.
constexpr const char* kWorkedExample =
    "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|cube;0,0,0;0,0,255,255;1,0,0|"
    "cube;2,2,2;0,0,0,0;1,1,0|cube;0,0,0;255,255,0,255;0,0,0|child_end";

// A level whose cube template carries a cube component, built through the controller.
struct BuildFixture : LevelFixture {
    // The template lies outside the design root and is inactive, so it does not count among the
    // level's cubes.
    BuildFixture() {
        SceneObject* cube = e.scene().CreateObject("CubeTemplate");
        cube->AddComponent<CuboExtra>();
        cube->SetActive(false);
        sc->cubeTemplate = cube;
        sc->totalMonedero = e.scene().CreateObject("Purse")->AddComponent<Text>();
        sc->comboTXT = e.scene().CreateObject("Combo")->AddComponent<Text>();
    }
};

TEST(LevelBuild, BuildsTheDesignAndCountsItsCubes) {
    BuildFixture f;
    f.sc->SetIsNormal(true);
    f.sc->ResetEnvironment();
    f.sc->OpenFileIO(kWorkedExample);
    EXPECT_EQ(f.sc->CantidadMaxima(), 3);
    EXPECT_EQ(f.root->childCount(), 4);  // three cubes and the ground
    EXPECT_EQ(f.ground->parent(), f.root);
    for (SceneObject* c : f.root->children()) {
        if (auto* cube = c->GetComponent<CuboExtra>()) {
            EXPECT_EQ(cube->TestRoom, f.sc);
        }
    }

    f.sc->StartLevel();
    f.Frames(1);
    EXPECT_EQ(f.sc->CubosRestantes(), 3);
    EXPECT_EQ(f.sc->CubosProgreso(), 0.0f);

    // A rebuild destroys the old cubes at the end of the frame; the next frame counts the new.
    f.sc->SetGameStart(false);
    f.sc->ResetEnvironment();
    f.sc->OpenFileIO(kWorkedExample);
    // Three old cubes still waiting to go, three new ones and the ground.
    EXPECT_EQ(f.root->childCount(), 7);
    f.Frames(1);
    EXPECT_EQ(f.root->childCount(), 4);
    // Play resumes only once the old cubes are gone, so three are counted and not six.
    f.sc->SetGameStart(true);
    f.Frames(1);
    EXPECT_EQ(f.sc->CubosRestantes(), 3);
}

TEST(LevelBuild, ResetClearsTheLevelState) {
    BuildFixture f;
    SceneControllerTestAccess::Combo(*f.sc).pastCombo = 3;
    SceneControllerTestAccess::Combo(*f.sc).newCombo = 4;
    SceneControllerTestAccess::Combo(*f.sc).comboSuma = 2;
    SceneControllerTestAccess::Combo(*f.sc).maxCombo = 5;
    SceneControllerTestAccess::Combo(*f.sc).combosReached = {2, 3};
    SceneControllerTestAccess::Combo(*f.sc).comboCancelled = {0};
    f.sc->totalMonedero->gameObject()->SetActive(false);
    f.sc->totalMonedero->SetText("7");
    f.sc->comboTXT->SetText("x3");
    f.canon->cannonTipo = cannonType::sticky;
    f.e.scene().CreateObject("Bomb", f.canon->projectilContainer.Get());
    f.sc->ResetEnvironment();
    // The bomb goes at the end of a frame, so the container is empty only after this one.
    f.Frames(1);
    EXPECT_EQ(f.sc->combo().pastCombo + f.sc->combo().newCombo + f.sc->combo().comboSuma + f.sc->combo().maxCombo, 0);
    EXPECT_TRUE(f.sc->combo().combosReached.empty());
    EXPECT_TRUE(f.sc->combo().comboCancelled.empty());
    EXPECT_EQ(f.sc->totalMonedero->text(), "0");
    EXPECT_TRUE(f.sc->totalMonedero->gameObject()->activeSelf());
    EXPECT_EQ(f.sc->comboTXT->text(), "x0");
    EXPECT_EQ(f.canon->cannonTipo, cannonType::normal);
    EXPECT_EQ(f.canon->projectilContainer->childCount(), 0);
    EXPECT_EQ(f.sc->CantidadMaxima(), 0);
}

TEST(LevelBuild, MissingDesignKeepsThePreviousOne) {
    BuildFixture f;
    f.sc->SetIsBonus(true);
    f.sc->ResetEnvironment();
    f.sc->OpenFileIO(kWorkedExample);
    LogCapture cap;
    f.sc->OpenFile("no_such_design");
    // A frame lets any pending destruction happen; the four children still there afterwards show
    // that the failed load removed nothing.
    f.Frames(1);
    EXPECT_FALSE(f.sc->IsBonus());  // opening by name clears the bonus flag first
    // The path already names the design asked for, although the cubes are still those of the
    // earlier one.
    EXPECT_EQ(f.sc->RutaArchivo, "Disenos/no_such_design");
    EXPECT_EQ(f.sc->CantidadMaxima(), 3);
    EXPECT_EQ(f.root->childCount(), 4);
    EXPECT_TRUE(cap.Contains("Disenos/no_such_design"));
}

}  // namespace
}  // namespace vantor
