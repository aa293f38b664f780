// A small level scene in memory: the controller on its design root with a ground, the holders
// of knocked cubes, the timer, the cannon, the progress bar, the screens and the progression.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Analytics.h"
#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "shell/BlinkingObject.h"
#include "shell/SoundCS.h"
#include "shell/UIController.h"
#include "support/LevelFakes.h"
#include "support/SilentWav.h"
#include "support/SceneControllerAccess.h"

namespace vantor::testing {

inline std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

struct CapturedEvent {
    std::string name;
    AnalyticsParams params;
};

// Keeps a copy of each event in the order sent, so tests can check both the sequence and the
// parameters.
class CapturingSink : public AnalyticsSink {
public:
    void CustomEvent(const std::string& name, const AnalyticsParams& params) override {
        events.push_back({name, params});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    std::vector<CapturedEvent> events;
};

// The store and the sink are declared before the engine: members are destroyed in reverse order,
// so both outlive the scene. The raw pointers to scene objects and components own nothing and are
// valid only while the engine lives and the object has not been destroyed. Use one fixture at a
// time, since settings and analytics are global.
struct LevelFixture {
    MemorySettingsStore store;
    CapturingSink sink;
    Engine e;
    SceneController* sc = nullptr;
    SceneObject* root = nullptr;
    SceneObject* ground = nullptr;
    SceneObject* temporal = nullptr;
    SceneObject* respawn = nullptr;
    GameTimer* timer = nullptr;
    CanonController* canon = nullptr;
    FakeProgression* levels = nullptr;
    FakeTutorial* tutorial = nullptr;
    UIController* ui = nullptr;
    SoundCS* sound = nullptr;
    AudioSource* music = nullptr;
    FileGalleryCS* preview = nullptr;
    SceneObject* warning = nullptr;
    SceneObject *mainInfo = nullptr, *mainIcon = nullptr, *bonusIcon = nullptr, *purse = nullptr;
    Slider* fill = nullptr;
    std::vector<SceneObject*> markers;
    std::shared_ptr<Sprite> red = testing::MakeSprite("rojo");
    std::shared_ptr<Sprite> gold = testing::MakeSprite("bonus");
    static constexpr float kBarWidth = 400;  // frame width; the slider spans 0.1 to 0.9 of it

    LevelFixture() {
        Log::SetQuiet(true);
        // Both go in before the first component exists, so whatever components read or send lands
        // in this fixture.
        SetSettings(&store);
        SetAnalytics(&sink);
        Scene& s = e.scene();
        levels = s.CreateObject("Progression")->AddComponent<FakeProgression>();
        // The audio system has to exist by now because the music clip below is made through it.
        auto* audio = e.AddSystem(std::make_unique<AudioSystem>(MakeSilentAudioBackend()));
        sound = s.CreateObject("Sound")->AddComponent<SoundCS>();
        music = sound->gameObject()->AddComponent<AudioSource>();
        music->loop = true;
        music->clip = audio->ClipFromBytes("music", SilentWav(0.1f, 22050));
        sound->audioSourceMusic = music;
        preview = s.CreateObject("Preview")->AddComponent<FileGalleryCS>();
        preview->pivotCubes = s.CreateObject("PreviewCubes");
        canon = s.CreateObject("Canon")->AddComponent<CanonController>();
        canon->projectilContainer = s.CreateObject("Projectiles");
        canon->gameObject()->SetActive(false);
        timer = s.CreateObject("Timer")->AddComponent<GameTimer>();
        tutorial = s.CreateObject("Tutorial")->AddComponent<FakeTutorial>();
        ui = s.CreateObject("Navigation")->AddComponent<UIController>();
        ui->mainCanvas = s.CreateObject("Main");
        ui->gameCanvas = s.CreateObject("Game");
        ui->transicionPanel = s.CreateObject("Transicion");
        ui->transicionPanel->AddComponent<FakeCountdown>();
        ui->UIPanels = {ui->mainCanvas, ui->gameCanvas, ui->transicionPanel};
        ui->GoToMain();

        warning = s.CreateObject("Warning");
        warning->AddComponent<Image>();
        warning->AddComponent<BlinkingObject>();
        warning->SetActive(false);
        mainInfo = s.CreateObject("MainInfo");
        mainIcon = s.CreateObject("MainIcon");
        bonusIcon = s.CreateObject("BonusIcon");
        purse = s.CreateObject("Purse");

        root = s.CreateObject("Design");
        temporal = s.CreateObject("Temporal");
        respawn = s.CreateObject("Respawn");
        // The controller sits on the design root itself and the ground is a child of it, so the
        // root has one child more than it has cubes.
        sc = root->AddComponent<SceneController>();
        ground = s.CreateObject("Ground", root);
        sc->ground = ground;
        sc->temporalPivote = temporal;
        sc->respwandPivote = respawn;
        sc->Timer = timer;
        sc->canonController = canon;
        sc->tutorialManager = tutorial;
        sc->uiController = ui;
        sc->progression = levels;
        sc->sound = sound;
        preview->progression = levels;
        sc->warningPanel = warning;
        sc->spriteWRojo = red;
        sc->spriteBonus = gold;
        sc->mainInfo = mainInfo;
        sc->MainIcon = mainIcon;
        sc->BonusIcon = bonusIcon;
        sc->purseCounter = purse;

        SceneObject* frame = s.CreateObject("Bar");
        frame->AddComponent<RectTransform>()->SetSizeDelta(Vec2(kBarWidth, 40));
        SceneObject* sliderObj = s.CreateObject("Fill", frame);
        auto* rect = sliderObj->AddComponent<RectTransform>();
        // On the 400 wide frame the slider reaches from 40 to 360, so it is 320 wide; a quarter of
        // the way along it is 120 from the frame's left edge, not 100.
        rect->SetAnchors(Vec2(0.1f, 0), Vec2(0.9f, 1));
        fill = sliderObj->AddComponent<Slider>();
        sc->barraDeProgreso.parent = frame;
        sc->barraDeProgreso.slider = fill;
        for (int i = 0; i < 4; ++i) {
            markers.push_back(s.CreateObject("Marker" + std::to_string(i), frame));
            sc->barraDeProgreso.marcadores.push_back(markers.back());
        }
        // A frame of zero length lets the wired components start without any time passing. It must
        // follow the wiring above; what a test adds later has its first frame later.
        e.Step(0.0f);
    }
    ~LevelFixture() {
        // Clears the globals while the store and the sink still exist, so nothing is left pointing
        // at them after the test.
        SetAnalytics(nullptr);
        SetSettings(nullptr);
    }

    // Puts n cubes under the design root, as a build does, and records them as the design.
    std::vector<SceneObject*> Build(int n) {
        // Removes cubes knocked in an earlier round. Cubes still under the root stay, so a second
        // call adds to them.
        for (SceneObject* knocked : temporal->children()) e.scene().Destroy(knocked);
        std::vector<SceneObject*> cubes;
        // Columns run from x = -10 to 9, and each 20 cubes fill a row: cube 25 gets x = 25 % 20 -
        // 10 = -5 and y = 25 / 20 = 1.
        for (int i = 0; i < n; ++i) {
            SceneObject* c = e.scene().CreateObject("Cube" + std::to_string(i), root);
            // A wall of 20 columns, well inside the play box.
            c->SetLocalPosition(Vec3(static_cast<float>(i % 20 - 10), static_cast<float>(i / 20), 0));
            c->AddComponent<CuboExtra>()->Inicializado(sc);
            cubes.push_back(c);
        }
        sc->SetCantidadMaxima(n);
        return cubes;
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // Adding 0.5 rounds to the nearest whole number of frames, since a float quotient may fall
    // just short: 1.05 / 0.05 gives 21 frames, not 20. Less than half a step runs no frame.
    void Seconds(float seconds, float dt = 0.05f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
    // Takes the first count cubes, or all of them when count is larger. They go at the end of the
    // frame, so run one before checking, and do not pass the same pointers again after it.
    void Destroy(const std::vector<SceneObject*>& cubes, size_t count) {
        for (size_t i = 0; i < count && i < cubes.size(); ++i) e.scene().Destroy(cubes[i]);
    }
};

// Gives the first value under the key, or null when there is none. The pointer leads into the
// event, so keep that event alive and unchanged while using it.
inline const AnalyticsValue* Param(const CapturedEvent& ev, const std::string& key) {
    for (const auto& [k, v] : ev.params)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace vantor::testing
