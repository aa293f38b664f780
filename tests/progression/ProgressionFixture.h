// A progression in memory: the level controller on its design root, the game-finished panel and
// start control, and a catalogue of galleries whose design names say where they stand
// ("w1_3" is level 3 of gallery 1; bonus slots are "Bonus[5]" and "Bonus[11]").
#pragma once

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/Scene.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "progression/LevelCS.h"
#include "progression/LevelCatalogue.h"

namespace vantor::testing {

class FakeCatalogue : public LevelCatalogue {
public:
    std::vector<int> designs;  // designs of each gallery
    int initCalls = 0;

    void InitAlbum() override { ++initCalls; }
    int GalleryCount() const override { return static_cast<int>(designs.size()); }
    int DesignCount(int w) const override { return w >= 0 && w < GalleryCount() ? designs[w] : 0; }
    std::string DesignName(const UserLevel& n) const override {
        if (n.LevelId() < 0 || n.LevelId() >= DesignCount(n.WorldId())) return {};
        if (n.LevelId() == 5 || n.LevelId() == 11) return "Bonus[" + std::to_string(n.LevelId()) + "]";
        std::string name = "w";
        name += std::to_string(n.WorldId());
        name += '_';
        name += std::to_string(n.LevelId());
        return name;
    }
    float GalleryGiftIncrement(int w) const override { return 0.1f * static_cast<float>(w + 1); }
};

struct ProgressionFixture {
    MemorySettingsStore store;
    Engine e;
    FakeCatalogue catalogue;
    SceneController* sc = nullptr;
    LevelCS* levels = nullptr;
    GameTimer* timer = nullptr;
    SceneObject* finishedPanel = nullptr;
    SceneObject* tapToStart = nullptr;

    // `galleries` designs in each gallery; `stored` the frontier in the store, if any.
    explicit ProgressionFixture(std::vector<int> galleries = {12, 12, 12}, const char* stored = nullptr) {
        Log::SetQuiet(true);
        SetSettings(&store);
        if (stored) store.SetString("NivelActual", stored);
        catalogue.designs = std::move(galleries);
        Scene& s = e.scene();
        SceneObject* root = s.CreateObject("Design");
        sc = root->AddComponent<SceneController>();
        sc->ground = s.CreateObject("Ground", root);
        timer = s.CreateObject("Timer")->AddComponent<GameTimer>();
        sc->Timer = timer;
        finishedPanel = s.CreateObject("GameFinished");
        finishedPanel->SetActive(false);
        tapToStart = s.CreateObject("TapToStart");
        sc->juegoTerminadoPanel = finishedPanel;
        sc->tapToStartBTN = tapToStart;
        levels = s.CreateObject("Progression")->AddComponent<LevelCS>();
        levels->_gameManager = sc;
        levels->_AlbumController = &catalogue;
        sc->progression = levels;
    }
    ~ProgressionFixture() { SetSettings(nullptr); }

    // Runs the start of the scene: the progression opens the frontier.
    void Start() { e.Step(0.0f); }
    std::string Stored() const { return store.GetString("NivelActual", "<none>"); }
};

}  // namespace vantor::testing
