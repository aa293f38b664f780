// The game's own scene: the progression through the packaged galleries from the furthest level
// reached (or, with --design, one packaged design played again and again; with --special, a
// special design). Builds the stage and the screens (each in its own file), then wires them: the
// start control, the timer's events, the result panels' controls, navigation and music. With
// --autoplay the automated player joins.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "app/game/Modes.h"
#include "app/game/RatingScreens.h"
#include "app/game/Reminders.h"
#include "app/game/VideoPanel.h"
#include "economy/LevelGift.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRendererGL.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/GalleryCS.h"
#include "level/CanonController.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "localisation/ControladorIdioma.h"
#include "progression/LevelCS.h"
#include "shell/BackButton.h"
#include "shell/SoundCS.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

constexpr const char* kDefaultDesign = "corazon";

void BuildNavigation(LevelScene& level) {
    SceneObject* obj = level.engine->scene().CreateObject("Navigation");
    auto* nav = obj->AddComponent<UIController>();
    nav->mainCanvas = level.mainCanvas;
    nav->gameCanvas = level.gameCanvas;
    nav->victoryPanel = level.victoryPanel;
    nav->defeatPanel = level.defeatPanel;
    nav->settingPanel = level.settingsPanel;
    for (SceneObject* panel : {level.mainCanvas, level.gameCanvas, level.victoryPanel, level.defeatPanel, level.settingsPanel})
        nav->UIPanels.push_back(panel);
    nav->levelScene = level.controller->gameObject();
    obj->AddComponent<BackKeyListener>();
    level.navigation = nav;
    level.controller->uiController = nav;
}

void BuildSound(LevelScene& level) {
    SceneObject* obj = level.engine->scene().CreateObject("Sound");
    auto* sound = obj->AddComponent<SoundCS>();
    auto* music = obj->AddComponent<AudioSource>();
    music->loop = true;
    music->outputGroup = "OutMusic";
    if (AudioSystem* audio = AudioSystem::Current()) music->clip = audio->LoadClip("Sounds/Music", true);
    sound->audioSourceMusic = music;
    level.controller->sound = sound;
    // Effects in the order the sound service plays them by: tap, collision, explosion, ...
    auto* effects = obj->AddComponent<AudioSource>();
    sound->audioSourceSounds = effects;
    const std::pair<const char*, SoundCS::Sound> clips[] = {
        {"Tap1", SoundCS::Sound::Tap1},           {"Colision1", SoundCS::Sound::Colision1},
        {"Explosion1", SoundCS::Sound::Explosion1}, {"Victoria1", SoundCS::Sound::Victoria1},
        {"Derrota1", SoundCS::Sound::Derrota1},     {"Monedas1", SoundCS::Sound::Monedas1},
        {"OpeningGIF", SoundCS::Sound::OpeningGIF}, {"SelectSkin", SoundCS::Sound::SelectSkin},
    };
    for (const auto& [name, id] : clips) {
        std::shared_ptr<AudioClip> clip;
        if (AudioSystem* audio = AudioSystem::Current()) clip = audio->LoadClip(std::string("Sounds/") + name);
        sound->clips.push_back({name, id, clip});
    }
}

// --print-frame-times: when the level's play starts and stops, on stdout between RunGame's frame
// lines (a mark belongs to the frame whose line follows it).
class PlayMarks : public Component {
    VANTOR_COMPONENT(PlayMarks)
public:
    Ref<SceneController> level;
    void LateUpdate() override {
        const bool now = level && level->GameStart();
        if (now == playing_) return;
        playing_ = now;
        std::printf(now ? "playing\n" : "stopped\n");
    }

private:
    bool playing_ = false;
};

void AddPlayMarks(LevelScene& level) {
    level.startButton->onClick.AddListener([] { std::printf("start tap\n"); });
    level.controller->gameObject()->AddComponent<PlayMarks>()->level = level.controller;
}

// --screen: the screen a run starts on, for looking at it.
void OpenScreen(LevelScene& level, const std::string& screen) {
    UIController* nav = level.navigation;
    if (screen == "settings") nav->GoToSetting();
    if (screen == "game") level.startButton->onClick.Invoke();
    if (screen == "victory") nav->ShowVictoryPanel();
    if (screen == "defeat") nav->ShowDefeatPanel();
    if (screen == "shop" && level.shopButton) level.shopButton->onClick.Invoke();
    if (screen == "albums" || screen == "gallery") OpenAlbum(level, false);
    if (screen == "special-album" || screen == "special-gallery") OpenAlbum(level, true);
    // A gallery screen: the one of the furthest gallery reached, or the first special gallery.
    if (screen == "gallery" && level.album && LevelCS::Instance) {
        const int w = std::min(LevelCS::Instance->GetUltimoUserLevel().WorldId(), level.album->GalleryCount() - 1);
        if (GalleryCS* g = level.album->Gallery(w))
            if (auto* b = g->GetComponent<Button>()) b->Press();
    }
    AlbumSpecialController* special = AlbumSpecialController::instance;
    if (screen == "special-gallery" && special && !special->galleries.empty())
        if (SceneObject* card = special->galleries[0].Get())
            if (auto* b = card->GetComponent<Button>()) b->Press();
}

void WireLevel(LevelScene& level) {
    SceneController* sc = level.controller;
    GameTimer* timer = level.timer;
    Ref<SceneController> scRef(sc);

    level.startButton->onClick.AddListener([scRef] {
        if (!scRef) return;
        scRef->StartLevel();
        // The goal marker stays in view for the whole level, so the player sees the target.
        if (!scRef->barraDeProgreso.marcadores.empty() && scRef->barraDeProgreso.marcadores[0])
            scRef->barraDeProgreso.marcadores[0]->SetActive(true);
    });
    level.defeatPlayAgain->onClick.AddListener([scRef] {
        if (scRef) scRef->ButtonClickPlayAgain();
    });
    // A first-time win goes on through the level gift, which then plays on; a replay goes on at once.
    Ref<LevelGiftController> gift(level.levelGift);
    level.victoryPlayAgain->onClick.AddListener([scRef, gift] {
        if (!scRef) return;
        if (gift && !scRef->IsRepeat())
            gift->UpdateGiftStatus();
        else
            scRef->ButtonClickPlayAgain();
    });

    // A countdown that runs out decides the level; its last seconds blink the warning wash,
    // which any stop of the clock puts away.
    timer->AlTeminar.AddListener([scRef] {
        if (scRef && scRef->GameStart()) scRef->VerificarSiTermino();
    });
    timer->AlFaltarPocoSecs.AddListener([scRef] {
        if (scRef && scRef->warningPanel) scRef->warningPanel->SetActive(true);
    });
    timer->AlDetener.AddListener([scRef] {
        if (scRef && scRef->warningPanel) scRef->warningPanel->SetActive(false);
    });
    timer->AlPausar.AddListener([] { Log::Info("Level clock paused"); });
}

}  // namespace

bool BuildMainScene(Engine& engine, const Options& options) {
    const std::string design = options.design.empty() ? kDefaultDesign : options.design;
    if (!options.special.empty() && !Resources::LoadText("Especial/" + options.special)) {
        Log::Error("No special design named " + options.special + " in Especial/");
        return false;
    }
    if (options.special.empty() && !Resources::LoadText("Disenos/" + design)) {
        Log::Error("No design named " + design + " in Disenos/");
        return false;
    }
    engine.AddSystem(std::make_unique<PhysicsWorld>())->SetPairsFoundOncePerStep(true);
    engine.AddSystem(std::make_unique<AudioSystem>(options.headless || options.checkTexts ? MakeSilentAudioBackend() : nullptr));
    UiRendererGL::Install(engine);

    // The language is settled before the first screen labels its texts.
    if (options.language >= 0) ControladorIdioma::SetIdioma(static_cast<IdiomaDisponibles>(options.language));
    Text::clipToBox = options.clipTexts;
    if (!options.textsTable.empty())
        ControladorIdioma::tableSource = [file = options.textsTable](std::string& problem) {
            std::optional<std::string> text = ControladorIdioma::LoadTableFile(file, problem);
            if (!text && problem.empty()) problem = "no file " + file;
            return text;
        };
    ControladorIdioma::Iniciar();
    LevelScene level;
    level.engine = &engine;
    BuildLevelStage(engine, level);
    BuildGameScreen(level);
    BuildCannonControls(level);
    BuildStartScreen(level);
    BuildSettingsScreen(level);
    BuildTuningScreen(level);
    BuildOutcomePanels(level);
    BuildWallet(level);
    BuildNavigation(level);
    BuildShop(level);
    BuildDailyReward(level);
    BuildLevelGift(level);
    BuildSound(level);
    // The automated player watches every video to its end unless told otherwise.
    Options videoOptions = options;
    if (options.autoplay && !options.videoResultSet) {
        videoOptions.videoResultSet = true;
        videoOptions.videoResult = ShowResult::Finished;
    }
    level.videoClip = BuildVideoServices(engine, videoOptions).clip;
    BuildVideoRewards(level);
    BuildReminderServices(engine);
    BuildRatingScreens(level);
    BuildProgression(level, options.design.empty());
    BuildAlbumScreens(level);
    ConnectLevelGift(level);
    BuildKeyboardDefaults(level);
    WireLevel(level);

    SceneController* sc = level.controller;
    level.navigation->GoToMain();
    if (!options.special.empty()) {
        // The special album plays it; the progression waits until the player goes back to it.
        level.progression->playOnStart = false;
        if (AlbumSpecialController* album = AlbumSpecialController::instance)
            album->CargarProject("Especial/" + options.special, options.special);
        Log::Info("Special design ready: " + options.special + ", level " + std::to_string(sc->LevelSpecial()));
    } else if (level.progressionPlay) {
        if (options.level) level.progression->firstLevel = *options.level;
        Log::Info("Progression ready: " + std::to_string(level.album->GalleryCount()) + " galleries");
    } else {
        sc->SetIsNormal(true);
        sc->OpenFile(design);
        Log::Info("Level ready: " + design + ", " + std::to_string(sc->CantidadMaxima()) + " cubes");
    }
    OpenScreen(level, options.screen);

    if (options.printFrameTimes) AddPlayMarks(level);
    if (options.autoplay) AddAutoPlayer(level, options);
    return true;
}

}  // namespace vantor
