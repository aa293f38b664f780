// The automated player: it plays the loaded level through injected taps, as a careful person
// would. It taps "Tap to start", then, whenever no bomb is in the air and no knocked cube is
// still falling, taps the lowest standing cube it can see (projected to the screen by the main
// camera), so that what it knocks off falls into empty space; a cube whose way from the cannon
// passes near a knocked one still lying in the play box is left for later, since a bomb that
// touches a loose cube loses the level. When a result panel opens it prints "outcome: victory"
// or "outcome: defeat", and either ends the run or, with --levels N, taps "Play again" and plays
// on until N levels are done.
//
// The rewards that offer themselves are taken as a player would: the daily reward's doubled claim
// when its video is ready (watched to its end; the plain claim otherwise), "Use now" on a skin
// just won, and a full level gift claimed and its background worn.
//
// In the progression it goes on as a player would: "Next" after a victory; after a defeat the
// retry with a video once, else "Play again"; after a bonus victory x3 when offered, else "No
// thanks" once it shows; the next level of a special design; the tutorial's pop-ups, the
// gallery-unlocked panel and the game-finished panel's restart. It prints one line a level,
// "level W,L MODE: victory" (MODE normal, bonus or special), and the last level's "outcome:"
// line once the panels after it are through.
//
// A bonus victory offers either a second run of the bonus (after a video) or, once that second
// run is played, the tripled pot. The player takes the second run and then x3 at one bonus
// position of each gallery (the first in even galleries, the last in odd ones) and declines at
// the other, so both ways on from each position are walked.
//
// On the main screen, between levels, it runs errands through the menus, each once: the skin shop
// as soon as the coins pay for a bomb skin (it buys the cheapest, wears the classic one and then
// the bought one again, and goes back); once two galleries are done, the album (the first
// standard gallery looked at and left, then the special tab, its first gallery, its second design
// chosen and played: won, played at its next level, and left for the main progression); and,
// after the game-finished panel's restart, a language change in the settings (another language
// than the current one, the restart notice read, the settings closed; the tuning screen is looked
// at on the way). Every control is tapped where it shows; a control that does not show within
// a few seconds is logged as a warning and the errand is given up.
//
// With --screenshot FILE it saves the frame the outcome shows on as FILE, and beside it
// FILE-start.png (the start screen with the design), FILE-play.png (the game screen once a third
// of the design is gone) and FILE-combo.png (the first combo text of two or more on show); in
// the progression also the first sight of each panel: FILE-tutorial, -countdown, -victory,
// -defeat, -bonus, -special, -unlocked and -finished; FILE-gift and FILE-daily, the first
// level gift and daily reward panels it answers; and the screens its errands lead to: -shop,
// -album, -gallery, -special-album, -special-gallery, -settings, -tuning and -language.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game/LevelScene.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyReward.h"
#include "economy/LevelGift.h"
#include "economy/SkinManager.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/ProyectCardCS.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"
#include "localisation/ControladorIdioma.h"
#include "progression/LevelCS.h"
#include "progression/TutorialManager.h"
#include "services/SponsoredClip.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

// Saves the back buffer at the end of the frames it is asked to, after everything is drawn, and
// ends the run after the last one when asked.
class FrameCapture : public EngineSystem {
public:
    std::vector<std::string> pending;
    bool quitAfter = false;
    void FrameEnd() override {
        for (const std::string& path : pending) {
            Window* window = Window::Current();
            if (window && window->hasGL())
                window->SaveScreenshot(path);
            else
                Log::Warning("No screenshot without a window: " + path);
        }
        pending.clear();
        if (quitAfter)
            if (Engine* e = Engine::Current()) e->Quit();
    }
};

std::string Sibling(const std::string& file, const std::string& suffix) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix + ".png";
    return file.substr(0, dot) + suffix + file.substr(dot);
}

class AutoPlayer : public Component {
    VANTOR_COMPONENT(AutoPlayer)
public:
    LevelScene level;
    std::shared_ptr<InputDriver> driver;
    FrameCapture* capture = nullptr;
    std::string screenshot;
    // Seconds to wait for knocked cubes to leave before firing anyway.
    float patience = 4.0f;
    // Seconds between two taps.
    float tapInterval = 0.3f;
    int levels = 1;

    void Update() override {
        ++frame_;
        SceneController* sc = level.controller;
        if (!sc || finished_) return;
        // The input system serves one driver; taking it here, once the frame loop runs, makes
        // this player the one that taps.
        if (!driver) {
            auto* input = level.engine->GetSystem<InputSystem>();
            if (!input) return;
            driver = std::make_shared<InputDriver>(*input);
        }
        if (driver->pending() > 0) return;
        sinceTap_ += Time::deltaTime();
        if (TakeRewards()) return;
        if (!errand_.steps.empty()) {
            RunErrand();
            return;
        }
        if (level.progressionPlay) {
            if (Continue()) return;
        } else if (decided_) {
            // A second between levels, then the shown panel's "Play again".
            if (sinceTap_ < 1.0f) return;
            const Button* again =
                level.victoryPanel->activeSelf() ? level.victoryPlayAgain : level.defeatPlayAgain;
            TapControl(again, "play again");
            decided_ = false;
            closing_ = true;
            started_ = false;
            playShot_ = comboShot_ = true;  // screenshots belong to the first level
            settle_ = 0;
            return;
        }
        if (!started_) {
            // Let the start screen settle for half a second, as a person would look first.
            if (++settle_ < 30 || !level.mainCanvas->activeInHierarchy()) return;
            if (level.progressionPlay && (Overlay() || StartErrand())) return;
            if (shotsTaken_.insert("-start").second) Shot("-start");  // the first level's start
            TapControl(level.startButton, "start");
            started_ = true;
            NoteLevel();
            return;
        }
        if (level.progressionPlay && TapTutorial()) return;
        if (!sc->GameStart()) return;
        if (!playShot_ && sc->CubosProgreso() >= 1.0f / 3.0f) {
            playShot_ = true;
            Shot("-play");
        }
        if (sinceTap_ < tapInterval) return;
        const CanonController* canon = level.canon;
        if (sinceTap_ >= nextReport_) {
            nextReport_ += 10.0f;
            Log::Warning("autoplay: no tap for " + std::to_string(static_cast<int>(sinceTap_)) + " s: " +
                         std::to_string(sc->CubosRestantes()) + " cubes left, " +
                         std::to_string(sc->temporalPivote ? sc->temporalPivote->childCount() : 0) + " knocked, " +
                         std::to_string(canon && canon->projectilContainer ? canon->projectilContainer->childCount() : 0) +
                         " bombs");
        }
        if (BombsInPlay()) return;
        const bool falling = sc->temporalPivote && sc->temporalPivote->childCount() > 0;
        if (falling && sinceTap_ < patience) return;
        Vec2 at;
        if (!PickTarget(at)) return;
        driver->Tap(at);
        sinceTap_ = 0;
        nextReport_ = 10.0f;
        ++taps_;
    }

    void LateUpdate() override {
        if (decided_ || finished_ || !level.navigation) return;
        const char* outcome = nullptr;
        if (level.victoryPanel->activeSelf()) outcome = "victory";
        if (level.defeatPanel->activeSelf()) outcome = "defeat";
        if (level.bonusPanel && level.bonusPanel->activeSelf()) outcome = "victory";
        if (level.specialPanel && level.specialPanel->activeSelf()) outcome = "victory";
        if (level.progressionPlay) ShotPanels();
        // The last level's panel stays up until the play-again tap lands.
        if (closing_) {
            if (outcome) return;
            closing_ = false;
        }
        if (!outcome) {
            WatchCombo();
            return;
        }
        decided_ = true;
        sinceTap_ = 0;
        ++played_;
        if (level.progressionPlay) {
            std::printf("level %d,%d %s: %s\n", levelAt_.WorldId(), levelAt_.LevelId(), mode_, outcome);
            lastOutcome_ = outcome;
        } else {
            std::printf("outcome: %s\n", outcome);
        }
        std::fflush(stdout);
        Log::Info(std::string("autoplay: level ") + std::to_string(played_) + " " + outcome + " after " +
                  std::to_string(taps_) + " taps, frame " + std::to_string(frame_));
        taps_ = 0;
        if (played_ == 1) Shot("");
        if (level.progressionPlay) return;  // the panels after it are played through first
        if (played_ >= levels && capture) {
            finished_ = true;
            capture->quitAfter = true;
        }
    }

    void OnDestroy() override {
        if (!finished_)
            Log::Warning("autoplay: " + std::to_string(played_) + " of " + std::to_string(levels) +
                         " levels ended within the frame limit");
    }

private:
    // Taps what an offered reward shows; true while one is on screen.
    bool TakeRewards() {
        // A rewarded video plays to its end, then its close button takes the reward.
        if (const SponsoredClip* clip = level.videoClip; clip && clip->playing()) {
            if (clip->ended() && sinceTap_ >= 0.6f && clip->closeButton) TapControl(clip->closeButton.Get(), "close video");
            return true;
        }
        if (TakeGift()) return true;
        const DailyReward* daily = level.dailyReward;
        if (!daily) return false;
        const bool won = daily->panelYouWon && daily->panelYouWon->activeInHierarchy();
        const bool offered = daily->panelReward && daily->panelReward->activeInHierarchy();
        if (!won && !offered) {
            videoWait_ = 0;
            return false;
        }
        if (sinceTap_ < 0.6f) return true;
        if (!dailyShot_) {
            dailyShot_ = true;
            Shot("-daily");
        }
        if (won) {
            TapControl(level.dailyUseNow, "use now");
        } else if (videoWait_ == 0 && level.dailyClaimx2 && level.dailyClaimx2->gameObject()->activeInHierarchy() &&
                   level.dailyClaimx2->IsInteractable()) {
            TapControl(level.dailyClaimx2, "daily reward x2");
            videoWait_ = 1;
        } else if (videoWait_ > 0 && videoWait_ < 5) {
            ++videoWait_;  // the video is starting; its end claims
            sinceTap_ = 0;
        } else {
            TapControl(level.dailyClaim, "daily reward");
        }
        return true;
    }

    // The level gift: a full gift is claimed and its background worn; otherwise the panel's way on.
    bool TakeGift() {
        const LevelGiftController* gift = level.levelGift;
        if (!gift || !gift->giftPanel || !gift->giftPanel->activeInHierarchy()) return false;
        if (sinceTap_ < 1.2f) return true;  // the bar rises for a second
        if (!giftShot_) {
            giftShot_ = true;
            Shot("-gift");
        }
        for (Button* b : {level.giftClaim, level.giftUseNow, level.giftNext})
            if (b && b->gameObject()->activeInHierarchy()) {
                TapControl(b, b == level.giftClaim ? "claim gift" : b == level.giftUseNow ? "use gift" : "gift next");
                break;
            }
        return true;
    }

    static bool Shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
    static bool Ready(const Button* b) { return b && b->gameObject()->activeInHierarchy() && b->interactable(); }

    // Whether this bonus position is the gallery's one for the second run and the tripled pot.
    bool SecondBonusRunHere() const { return (levelAt_.WorldId() % 2 == 0) == (levelAt_.LevelId() < 11); }

    // A panel over the start screen that a tap has to close first.
    bool Overlay() const { return Shown(level.unlockedPanel) || Shown(level.finishedPanel); }

    // The first sight of each of the progression's panels, beside the screenshot file.
    void ShotPanels() {
        bool tutorial = false;
        if (level.tutorial)
            for (const auto& pop : level.tutorial->popUps) tutorial = tutorial || Shown(pop.Get());
        const std::pair<bool, const char*> panels[] = {
            {tutorial, "-tutorial"},
            {level.navigation && Shown(level.navigation->transicionPanel.Get()), "-countdown"},
            {Shown(level.victoryPanel) && sinceTap_ > 0.9f, "-victory"},
            {Shown(level.defeatPanel), "-defeat"},
            {Shown(level.bonusPanel) && Ready(level.bonusNoThanks), "-bonus"},
            {Shown(level.specialPanel), "-special"},
            {Shown(level.unlockedPanel), "-unlocked"},
            {Shown(level.finishedPanel), "-finished"},
        };
        for (const auto& [shown, suffix] : panels)
            if (shown && shotsTaken_.insert(suffix).second) Shot(suffix);
    }

    void NoteLevel() {
        const SceneController* sc = level.controller;
        levelAt_ = level.progression ? level.progression->NivelActual() : UserLevel();
        mode_ = sc->IsSpecial() ? "special" : sc->IsBonus() ? "bonus" : "normal";
    }

    // The tutorial's pop-up on show: its button, after a look at it.
    bool TapTutorial() {
        for (Button* ok : level.tutorialButtons) {
            if (!Ready(ok)) continue;
            if (sinceTap_ >= 0.8f) TapControl(ok, "tutorial");
            return true;
        }
        return false;
    }

    // The progression's panels between two levels. True while this player is busy with them.
    bool Continue() {
        if (sinceTap_ < 1.0f) return decided_ || closing_ || Overlay() || ending_;
        if (decided_) {
            const bool last = played_ >= levels;
            if (Shown(level.victoryPanel)) {
                TapControl(level.victoryNext, "next");
            } else if (Shown(level.defeatPanel)) {
                if (!retried_ && Ready(level.defeatRetry)) {
                    TapControl(level.defeatRetry, "retry with video");
                    retried_ = true;
                    Resume(true);
                    return true;
                }
                TapControl(level.defeatPlayAgain, "play again");
            } else if (Shown(level.bonusPanel)) {
                if (Ready(level.bonusX3)) {
                    TapControl(level.bonusX3, "x3");
                } else if (!last && SecondBonusRunHere() && Ready(level.bonusAgain)) {
                    TapControl(level.bonusAgain, "bonus again");  // its video's end starts the run again
                } else if (Ready(level.bonusNoThanks)) {
                    TapControl(level.bonusNoThanks, "no thanks");
                } else {
                    return true;  // "no thanks" shows a few seconds after the panel
                }
            } else if (Shown(level.specialPanel)) {
                if (last) {
                    Finish();
                    return true;
                }
                // One level up, then back to the main progression.
                if (specialNexts_ == 0) {
                    TapControl(level.specialNext, "next special");
                    ++specialNexts_;
                    Resume(true);
                    return true;
                }
                const Button* main = Named(level.specialPanel, "GoToMain");
                if (!Ready(main)) return true;
                TapControl(main, "special main menu");
                specialNexts_ = 0;
            } else {
                return true;
            }
            Resume(false);
            if (last) ending_ = true;
            return true;
        }
        if (Shown(level.unlockedPanel)) {
            TapControl(level.unlockedContinue, "continue");
            return true;
        }
        if (Shown(level.finishedPanel)) {
            if (ending_) {
                Finish();
                return true;
            }
            TapControl(level.finishedRestart, "restart");
            restarted_ = true;
            return true;
        }
        if (ending_ && level.mainCanvas->activeInHierarchy() && !closing_) {
            Finish();
            return true;
        }
        return closing_;
    }

    // After a tap that moves on: the next level is started by this player (or at once).
    void Resume(bool startedAlready) {
        decided_ = false;
        closing_ = true;
        started_ = startedAlready;
        if (startedAlready) NoteLevel();
        playShot_ = comboShot_ = true;  // screenshots belong to the first level
        settle_ = 0;
        if (!startedAlready) retried_ = false;
    }

    void Finish() {
        std::printf("outcome: %s\n", lastOutcome_);
        std::fflush(stdout);
        finished_ = true;
        if (capture) capture->quitAfter = true;
    }

    static float DistanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
        const Vec2 ab = b - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t));
    }

    // Bombs on their way or stuck inside the play box. A bomb that glanced off and drifts away
    // sideways never reaches the far end where bombs leave; it no longer matters to the level.
    bool BombsInPlay() const {
        const CanonController* canon = level.canon;
        if (!canon || !canon->projectilContainer) return false;
        for (const SceneObject* bomb : canon->projectilContainer->children()) {
            const Vec3 p = bomb->position();
            if (std::abs(p.x) < CuboExtra::kBoxXZ && std::abs(p.z) < CuboExtra::kBoxXZ && p.y > CuboExtra::kBoxBottom &&
                p.y < CuboExtra::kBoxTop)
                return true;
        }
        return false;
    }

    // Taps the middle of a control; the log names it, where, and the caption it shows.
    void TapControl(const Button* button, const std::string& what) {
        const Vec2 at = button->gameObject()->GetComponent<RectTransform>()->screenRect().center();
        driver->Tap(at);
        sinceTap_ = 0;
        const Text* caption = button->gameObject()->GetComponentInChildren<Text>();
        Log::Info("autoplay: tap " + what + " at " + std::to_string(static_cast<int>(at.x)) + "," +
                  std::to_string(static_cast<int>(at.y)) + (caption ? " \"" + caption->text() + "\"" : std::string()));
    }

    // ---- errands through the menus ----

    // One control of an errand: its name in the log, how to find it when its turn comes, and what
    // to note once its tap has landed.
    struct Step {
        std::string what;
        std::function<const Button*()> control;
        std::function<void()> seen;
        const char* shot = nullptr;  // the screen the tap leads to, saved beside the screenshot file
    };
    struct Errand {
        std::string name;
        std::vector<Step> steps;
        size_t next = 0;
        float waited = 0;  // seconds the next control has been looked for
    };

    // The first control named `name` under `root`, shown or not.
    static const Button* Named(const SceneObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (const Button* b : root->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    static const Button* CardButton(const Component* card) {
        const SceneObject* frame = card ? card->gameObject()->Find("Frame") : nullptr;
        return frame ? frame->GetComponent<Button>() : nullptr;
    }
    static int Coins() { return CurrencyManager::Instance() ? CurrencyManager::Instance()->UserCoins() : 0; }

    // Starts the errand that is due on the main screen, if any; true when one starts.
    bool StartErrand() {
        if (!shopDone_ && ShopErrand()) return true;
        if (!albumDone_ && level.progression && level.progression->NivelActual().WorldId() >= 2 && AlbumErrand())
            return true;
        if (!languageDone_ && restarted_ && LanguageErrand()) return true;
        return false;
    }

    // The cheapest bomb skin the coins pay for: bought, then the classic skin worn and the bought
    // one again, by taps on their cards.
    bool ShopErrand() {
        const SkinManager* skins = level.skins;
        if (!skins || !level.shopButton || !level.shopCanvas) return false;
        const SkinCS *buy = nullptr, *classic = nullptr;
        for (const SkinCS* card : skins->BombCards()) {
            if (card->skinName == skins->defaultSkin) classic = card;
            if (!card->skinAdquired && !card->specialSkin && card->skinPrice > 0 &&
                (!buy || card->skinPrice < buy->skinPrice))
                buy = card;
        }
        if (!buy || buy->skinPrice > static_cast<float>(Coins())) return false;
        shopDone_ = true;
        const SceneObject* shop = level.shopCanvas;
        const Ref<SkinCS> bought(const_cast<SkinCS*>(buy)), plain(const_cast<SkinCS*>(classic));
        auto wearing = [this] {
            Log::Info("autoplay: shop: in use " + (level.skins ? level.skins->actualSkin : std::string("?")) + ", " +
                      std::to_string(Coins()) + " coins");
        };
        Errand e{"shop", {}};
        e.steps.push_back({"shop", [this] { return level.shopButton; }, {}});
        e.steps.push_back({"bombs tab", [shop] { return Named(shop, "TabBombs"); }, {}});
        e.steps.push_back({"skin card " + buy->skinName, [bought] { return CardButton(bought.Get()); }, {}});
        e.steps.push_back({"buy", [shop] { return Named(shop, "BuyBombs"); }, wearing, "-shop"});
        if (classic) {
            e.steps.push_back({"skin card " + classic->skinName, [plain] { return CardButton(plain.Get()); }, wearing});
            e.steps.push_back({"skin card " + buy->skinName, [bought] { return CardButton(bought.Get()); }, wearing});
        }
        e.steps.push_back({"shop back", [shop] { return Named(shop, "Back"); }, {}});
        Log::Info("autoplay: shop with " + std::to_string(Coins()) + " coins: " + buy->skinName + " costs " +
                  std::to_string(static_cast<int>(buy->skinPrice)));
        errand_ = std::move(e);
        return true;
    }

    // The album: the first standard gallery opened and left, then the special tab's first gallery,
    // its second design chosen (the first is chosen on entry) and played.
    bool AlbumErrand() {
        const AlbumSpecialController* special = AlbumSpecialController::instance;
        if (!level.albumButton || !level.album || !special || special->galleries.empty()) return false;
        albumDone_ = true;
        const Ref<SceneObject> specialGallery = special->galleries.front();
        const Ref<AlbumController> album(level.album);
        SceneObject* cards = level.galleryCards;
        Errand e{"album", {}};
        e.steps.push_back({"album", [this] { return level.albumButton; }, {}, "-album"});
        e.steps.push_back({"standard gallery 0", [album]() -> const Button* {
                               const GalleryCS* g = album ? album->Gallery(0) : nullptr;
                               return g ? g->GetComponent<Button>() : nullptr;
                           }, {}, "-gallery"});
        e.steps.push_back({"gallery back", [this] { return level.galleryBack; }, {}});
        e.steps.push_back({"special tab", [this] { return level.albumTabSpecial; }, {}, "-special-album"});
        e.steps.push_back({"special gallery 0", [specialGallery]() -> const Button* {
                               return specialGallery ? specialGallery->GetComponent<Button>() : nullptr;
                           }, {}});
        e.steps.push_back({"special design 1", [cards]() -> const Button* {
                               const auto list = cards ? cards->GetComponentsInChildren<ProyectCardSpecialCS>() : std::vector<ProyectCardSpecialCS*>{};
                               return list.size() > 1 ? list[1]->GetComponent<Button>() : nullptr;
                           }, [] {
                               const AlbumSpecialController* s = AlbumSpecialController::instance;
                               const ProyectCardSpecialCS* chosen = s ? s->cardSeleccionado.Get() : nullptr;
                               if (chosen)
                                   Log::Info("autoplay: album: chose " + chosen->projectName + " at level " +
                                             std::to_string(chosen->desingLVL));
                           }, "-special-gallery"});
        e.steps.push_back({"gallery play", [this] { return level.galleryPlay; }, {}});
        errand_ = std::move(e);
        return true;
    }

    // Another language than the current one, in the settings' picker; its restart notice read.
    bool LanguageErrand() {
        if (!level.settingsButton || !level.settingsPanel) return false;
        languageDone_ = true;
        const SceneObject* panel = level.settingsPanel;
        const bool spanish = ControladorIdioma::currentLanguage == IdiomaDisponibles::Spanish;
        const std::string pick = spanish ? "English" : "Spanish";
        Errand e{"language", {}};
        e.steps.push_back({"settings", [this] { return level.settingsButton; }, {}, "-settings"});
        // The tuning screen behind its entry, looked at and closed.
        if (level.tuningButton && level.tuningScreen) {
            const SceneObject* tuning = level.tuningScreen;
            e.steps.push_back({"tuning", [this] { return level.tuningButton; }, {}, "-tuning"});
            e.steps.push_back({"tuning close", [tuning] { return Named(tuning, "Close"); }, {}});
        }
        e.steps.push_back({"language " + pick, [panel, pick] { return Named(panel, pick); }, [panel] {
                               const SceneObject* notice = panel->Find("SafeArea/RestartNotice");
                               const Text* text = notice ? notice->GetComponent<Text>() : nullptr;
                               if (notice && notice->activeInHierarchy() && text)
                                   Log::Info("autoplay: restart notice \"" + text->text() + "\"");
                               else
                                   Log::Warning("autoplay: no restart notice after a language change");
                           }, "-language"});
        e.steps.push_back({"settings close", [panel] { return Named(panel, "Close"); }, {}});
        errand_ = std::move(e);
        return true;
    }

    // The errand's next control once it shows and takes taps; what the last tap brought first.
    void RunErrand() {
        if (sinceTap_ < 0.7f) return;
        Errand& e = errand_;
        if (e.next > 0) {
            Step& done = e.steps[e.next - 1];
            if (done.seen) done.seen();
            if (done.shot) Shot(done.shot);
            done.seen = nullptr;
            done.shot = nullptr;
        }
        if (e.next == e.steps.size()) {
            Log::Info("autoplay: " + e.name + " errand done");
            errand_ = Errand{};
            settle_ = 0;  // the main screen is looked at again before the start tap
            return;
        }
        const Step& step = e.steps[e.next];
        const Button* control = step.control();
        if (Ready(control)) {
            TapControl(control, step.what);
            ++e.next;
            e.waited = 0;
            return;
        }
        e.waited += Time::deltaTime();
        if (e.waited > 5.0f) {
            Log::Warning("autoplay: " + e.name + ": no " + step.what + " to tap; the errand is given up");
            errand_ = Errand{};
            settle_ = 0;
        }
    }

    // The first "x2" or higher on show: saved as FILE-combo.png, its place logged for the checks.
    void WatchCombo() {
        const SceneController* sc = level.controller;
        if (comboShot_ || !sc->pivoteUsingFloatingTxt) return;
        for (SceneObject* piece : sc->pivoteUsingFloatingTxt->children()) {
            const Text* label = piece->GetComponent<RichText>();
            if (!piece->activeSelf() || !label || label->text().size() < 2 || label->text() == "x0" ||
                label->text() == "x1")
                continue;
            comboShot_ = true;
            const Vec3 p = piece->position();
            Log::Info("autoplay: combo text " + label->text() + " at " + std::to_string(static_cast<int>(p.x)) +
                      "," + std::to_string(static_cast<int>(p.y)));
            Shot("-combo");
            return;
        }
    }

    void Shot(const char* suffix) {
        if (capture && !screenshot.empty())
            capture->pending.push_back(*suffix ? Sibling(screenshot, suffix) : screenshot);
    }

    // The lowest standing cube whose centre is on screen inside the band where taps aim; among
    // cubes of one row, the nearest to the camera. Cubes tapped twice without effect are passed
    // over for a while, since a cube behind others may be out of the cannon's reach.
    bool PickTarget(Vec2& out) {
        SceneController* sc = level.controller;
        const Camera* cam = level.camera;
        if (!cam) return false;
        const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
        const float scale = level.hudCanvas ? level.hudCanvas->scaleFactor() : 1.0f;
        // After a long look without a target, a cube anywhere on screen will do (one left at the
        // edge of the view would otherwise hold the level forever).
        const float margin = CanonController::AimMargin(h, scale);
        const float band = sinceTap_ > 12.0f ? 0.0f : margin;
        const int remaining = sc->CubosRestantes();
        if (remaining != lastRemaining_) {
            lastRemaining_ = remaining;
            skipped_.clear();
            misses_ = 0;
        } else if (lastTarget_) {
            if (++misses_ >= 2) skipped_.push_back(lastTarget_);
        }
        // A bomb that touches a loose cube loses the level: cubes whose way from the cannon passes
        // near one still lying in the play box are left alone, unless nothing else has been seen
        // for a long while.
        std::vector<Vec2> loose;
        if (sc->temporalPivote && sinceTap_ <= 8.0f)
            for (const SceneObject* cube : sc->temporalPivote->children()) {
                const Vec3 s = cam->WorldToScreenPoint(cube->position());
                if (cube->activeInHierarchy() && s.z > 0) loose.emplace_back(s.x, s.y);
            }
        const float clearance = 110 * scale;
        // The bomb's way on screen: from the cannon to the cube.
        Vec2 muzzle(w / 2, 0);
        if (level.canon) {
            const Vec3 c = cam->WorldToScreenPoint(level.canon->gameObject()->position());
            if (c.z > 0) muzzle = Vec2(c.x, c.y);
        }
        SceneObject* best = nullptr;
        Vec3 bestScreen(0);
        float bestY = std::numeric_limits<float>::max(), bestZ = 0;
        for (SceneObject* child : sc->gameObject()->children()) {
            if (!child->activeInHierarchy()) continue;
            const auto* body = child->GetComponent<RigidBody>();
            if (!body || !body->isKinematic() || !child->GetComponent<CuboExtra>()) continue;
            if (std::find(skipped_.begin(), skipped_.end(), child) != skipped_.end()) continue;
            const Vec3 p = child->position();
            const Vec3 s = cam->WorldToScreenPoint(p);
            if (s.z <= 0 || s.x < 0 || s.x > w || s.y < band || s.y > h - band) continue;
            if (std::any_of(loose.begin(), loose.end(),
                            [&](const Vec2& l) { return DistanceToSegment(l, muzzle, Vec2(s.x, s.y)) < clearance; }))
                continue;
            // Rows a fraction of a cube apart count as one (the design is tilted a little).
            const bool lower = p.y < bestY - 0.5f;
            const bool sameRow = p.y < bestY + 0.5f;
            if (lower || (sameRow && p.z < bestZ)) {
                best = child;
                bestScreen = s;
                bestY = p.y;
                bestZ = p.z;
            }
        }
        if (!best && !skipped_.empty()) {
            // Every cube left was passed over: look at them all again, with a fresh count of misses
            // (the one tapped last would otherwise be passed over again at once, for ever).
            skipped_.clear();
            lastTarget_ = nullptr;
            misses_ = 0;
            return false;
        }
        lastTarget_ = best;
        if (!best) return false;
        // A few pixels of unsteadiness, from the seeded random source, as a finger would have.
        out = Vec2(bestScreen.x + Random::Range(-6.0f, 6.0f), bestScreen.y + Random::Range(-6.0f, 6.0f));
        // A cube seen behind one of the game screen's buttons (all below the aim's lowest line)
        // is aimed at from just above them: a tap lower down aims at that line anyway.
        if (UiSystem* ui = UiSystem::Current(); ui && ui->IsPointerOverInteractable(out)) out.y = margin + 10 * scale;
        return true;
    }

    int frame_ = 0, settle_ = 0;
    int taps_ = 0, played_ = 0;
    bool started_ = false, decided_ = false, closing_ = false, finished_ = false, playShot_ = false, comboShot_ = false;
    bool retried_ = false, ending_ = false, restarted_ = false;
    bool shopDone_ = false, albumDone_ = false, languageDone_ = false;
    int specialNexts_ = 0;  // "next special" taps on the special design being played
    Errand errand_;
    std::set<std::string> shotsTaken_;
    UserLevel levelAt_;
    const char* mode_ = "normal";
    const char* lastOutcome_ = "defeat";
    float sinceTap_ = 0;
    float nextReport_ = 10.0f;  // seconds without a tap before the next note of what blocks play
    int lastRemaining_ = -1;
    bool giftShot_ = false, dailyShot_ = false;
    int videoWait_ = 0;  // steps of 0.6 s waited for the doubled claim's video to start
    int misses_ = 0;
    const SceneObject* lastTarget_ = nullptr;
    std::vector<const SceneObject*> skipped_;
};

}  // namespace

void AddAutoPlayer(LevelScene& level, const Options& options) {
    Engine& engine = *level.engine;
    if (!engine.GetSystem<InputSystem>()) {
        Log::Error("autoplay: no input system to tap through");
        return;
    }
    auto* player = engine.scene().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->level = level;
    player->capture = engine.AddSystem(std::make_unique<FrameCapture>());
    player->screenshot = options.screenshot;
    player->levels = options.levels;
}

}  // namespace vantor
