/*
 * Drives the infection and revival panel on a scene with a settings store in memory. A first frame
 * loads the stored tuning into the controls and the controller; the tests then edit inputs, call a
 * panel method and look at cubes, controller flags, stored values and button presses. Bad input is
 * logged and not stored, yet a plague still starts the level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/NumberFormat.h"
#include "level/CubeFixture.h"
#include "level/InfeccionCS.h"

namespace vantor::testing {
namespace {

// The tuning panel on a level scene: its inputs, slider, panels and the ordinary play button.
struct PanelLevel : CubeLevel {
    InfeccionCS* panel = nullptr;
    InputField *infected = nullptr, *step = nullptr, *wait = nullptr;
    Slider* revive = nullptr;
    SceneObject *start = nullptr, *game = nullptr;
    int presses = 0;

    // The controls are wired up before the test runs its first frame, so the panel finds them when
    // it starts. The listener keeps this pointer, so the fixture must not be copied or moved.
    PanelLevel() {
        Scene& s = e.scene();
        SceneObject* o = s.CreateObject("Tuning");
        start = s.CreateObject("Inicio", o);
        game = s.CreateObject("Gameplay", o);
        game->SetActive(false);
        infected = s.CreateObject("Infectados", start)->AddComponent<InputField>();
        step = s.CreateObject("Velocidad", start)->AddComponent<InputField>();
        wait = s.CreateObject("Esperar", start)->AddComponent<InputField>();
        revive = s.CreateObject("Revivir", start)->AddComponent<Slider>();
        // The slider works in percent: a stored 40 has to come back as 40, not cut to a smaller
        // maximum.
        revive->SetMaxValue(100);
        auto* button = s.CreateObject("Jugar", start)->AddComponent<Button>();
        button->onClick.AddListener([this] { ++presses; });
        panel = o->AddComponent<InfeccionCS>();
        panel->sceneController = sc;
        panel->panel_inicio = start;
        panel->panel_gameplay = game;
        panel->GameButton = button;
        panel->infectadoINI_IF = infected;
        panel->velocidadINI_IF = step;
        panel->esperarINI_IF = wait;
        panel->revivirSlider = revive;
    }
    // Passing true takes in inactive cubes too, so a hidden cube infected by mistake would raise
    // the count.
    int Infected() const {
        int n = 0;
        for (CuboExtra* c : root->GetComponentsInChildren<CuboExtra>(true)) n += c->infect ? 1 : 0;
        return n;
    }
};

TEST(InfectionPanel, ShowsTheStoredTuningAtStart) {
    for (const bool stored : {false, true}) {
        PanelLevel f;
        if (stored) {
            f.store.SetInt("InfectionCubes", 3);
            f.store.SetFloat("InfectionTimer", 0.5f);
            f.store.SetInt("RespwandCubes", 40);
            f.store.SetFloat("RespwandTimer", 2.5f);
        }
        f.Frames(1);
        EXPECT_EQ(InfeccionCS::instance, f.panel);
        EXPECT_EQ(f.infected->text(), stored ? "3" : "1");
        EXPECT_EQ(f.step->text(), stored ? "0.5" : "1");
        EXPECT_EQ(f.sc->RespwandCubes(), stored ? 40 : 0);
        EXPECT_EQ(f.sc->RespwandTimer(), stored ? 2.5f : 5.0f);
        EXPECT_EQ(f.revive->value(), stored ? 40.0f : 0.0f);
        EXPECT_EQ(f.wait->text(), stored ? "2.5" : "5");
    }
}

// The plague starts the level in special mode with combos on, whatever the inputs say; only good
// inputs infect cubes and are stored, and bad ones leave what was stored before.
TEST(InfectionPanel, PlagueStartsFromItsInputs) {
    struct Row {
        const char *count, *step;
        int infected;  // of 5 cubes; < 0: bad input
    };
    // A count above the five cubes infects them all, and 0 is good input that infects none. "2.5"
    // fails because the count must be whole, and "2" with "x" shows that one bad input spoils
    // both.
    const Row rows[] = {{"2", "0.5", 2}, {"99", "1", 5}, {"0", "1", 0}, {"abc", "1", -1}, {"2", "x", -1},
                        {"2.5", "1", -1}, {"", "", -1}};
    for (const Row& r : rows) {
        PanelLevel f;
        // No good row uses 7 or 9, so finding them afterwards proves that nothing was written.
        f.store.SetInt("InfectionCubes", 7);
        f.store.SetFloat("InfectionTimer", 9.0f);
        for (int i = 0; i < 5; ++i) f.Cube(Vec3(static_cast<float>(3 * i - 6), 0, 0));
        f.Frames(1);
        f.infected->SetText(r.count);
        f.step->SetText(r.step);
        // Taken after the first frame, so only flushes made by the call count: one for both
        // values, none for bad input.
        const int flushes = f.store.flushCount();
        LogCapture cap;
        f.panel->Activate_Plague();

        const std::string what = std::string(r.count) + " / " + r.step;
        EXPECT_TRUE(f.panel->isPlagueActive) << what;
        EXPECT_FALSE(f.start->activeSelf()) << what;
        EXPECT_TRUE(f.game->activeSelf()) << what;
        EXPECT_TRUE(f.sc->GameStart()) << what;
        EXPECT_TRUE(f.sc->IsSpecial()) << what;
        EXPECT_FALSE(f.sc->IsNormal() || f.sc->IsBonus()) << what;
        EXPECT_TRUE(f.sc->ComboActivado()) << what;
        const bool bad = r.infected < 0;
        EXPECT_EQ(f.Infected(), bad ? 0 : r.infected) << what;
        EXPECT_EQ(cap.Contains("Activate_Plague"), bad) << what;
        // The number is stored as typed: "99" stays 99 though five cubes are infected. The
        // conditional also keeps std::stoi from running on "abc" or "", where it would throw.
        EXPECT_EQ(f.store.GetInt("InfectionCubes"), bad ? 7 : std::stoi(r.count)) << what;
        EXPECT_EQ(f.store.GetFloat("InfectionTimer"), bad ? 9.0f : *NumberFormat::ParseFloat(r.step)) << what;
        EXPECT_EQ(f.store.flushCount(), flushes + (bad ? 0 : 1)) << what;
        if (bad) continue;
        // Infected cubes take the panel's step as their own pace, 0.5 in the first row.
        for (CuboExtra* c : f.root->GetComponentsInChildren<CuboExtra>()) {
            if (!c->infect) continue;
            EXPECT_EQ(c->RespwandTimer, *NumberFormat::ParseFloat(r.step)) << what;
        }
    }
}

TEST(InfectionPanel, InactiveCubesAreNotInfected) {
    PanelLevel f;
    CuboExtra* standing = f.Cube(Vec3(-3, 0, 0));
    f.Cube(Vec3(3, 0, 0))->gameObject()->SetActive(false);
    f.Frames(1);
    f.infected->SetText("5");
    f.panel->Activate_Plague();
    EXPECT_EQ(f.Infected(), 1);
    EXPECT_TRUE(standing->infect);
}

TEST(InfectionPanel, PhoenixChoices) {
    struct Row {
        const char* choice;
        const char* wait;
        bool pressed, v1, v2;
        int storedCubes;
        float storedTimer;
    };
    // Stored before: 10 % after 4 s; the slider shows 30 when the choice is made.
    const Row rows[] = {
        {"V2", "2.5", true, false, true, 30, 2.5f},
        {"V2", "soon", false, true, false, 10, 4.0f},
        {"V1", "2.5", true, true, false, 10, 4.0f},
    };
    for (const Row& r : rows) {
        PanelLevel f;
        f.store.SetInt("RespwandCubes", 10);
        f.store.SetFloat("RespwandTimer", 4.0f);
        f.Frames(1);
        // Starting from V1 makes a refused V2 visible: with the wait "soon" the flags must still
        // say V1.
        f.sc->ChooseFenixVariant(1);
        // The fraction is dropped, not rounded: 30.7 becomes 30, not 31.
        f.revive->SetValue(30.7f);
        f.wait->SetText(r.wait);
        LogCapture cap;
        if (std::string(r.choice) == "V2")
            f.panel->GameFenix_V2();
        else
            f.panel->GameFenix_V1();
        const std::string what = std::string(r.choice) + " " + r.wait;
        EXPECT_EQ(f.presses, r.pressed ? 1 : 0) << what;
        EXPECT_EQ(f.sc->IsFenixV1(), r.v1) << what;
        EXPECT_EQ(f.sc->IsFenixV2(), r.v2) << what;
        // Only a V2 with a readable wait is stored; V1 and a bad wait leave 10 and 4.
        EXPECT_EQ(f.store.GetInt("RespwandCubes"), r.storedCubes) << what;
        EXPECT_EQ(f.store.GetFloat("RespwandTimer"), r.storedTimer) << what;
        if (std::string(r.choice) == "V2") {
            EXPECT_EQ(f.sc->RespwandCubes(), 30) << what;  // taken from the slider even when the wait is bad
            EXPECT_EQ(cap.Contains("GameFenix_V2"), !r.pressed) << what;
        }
    }
}

TEST(InfectionPanel, ZeroRevivalIsNotStored) {
    PanelLevel f;
    f.store.SetInt("RespwandCubes", 25);
    f.Frames(1);
    // The frame before has loaded 25, so the 0 comes from this call. It changes the running level
    // only; the store still holds 25 for the next start.
    f.panel->RespwandToZero();
    EXPECT_EQ(f.sc->RespwandCubes(), 0);
    EXPECT_EQ(f.store.GetInt("RespwandCubes"), 25);
}

TEST(InfectionPanel, ADisabledPlayButtonIsNotPressed) {
    PanelLevel f;
    f.Frames(1);
    f.panel->GameButton->SetInteractable(false);
    // Choosing V1 goes on by pressing the play button, so no listener runs while the button is not
    // interactable. ActiveGameButton presses it too.
    f.panel->GameFenix_V1();
    EXPECT_EQ(f.presses, 0);
    f.panel->GameButton->SetInteractable(true);
    f.panel->ActiveGameButton();
    EXPECT_EQ(f.presses, 1);
}

}  // namespace
}  // namespace vantor::testing
