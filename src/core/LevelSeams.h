// The narrow interfaces through which a level reaches the rest of the game: the progression, the
// tutorial and the bonus countdown, the screen navigation and effects, the sound, the albums, the
// wallet and the daily reward. The services are reached through their own seams
// (core/Analytics.h, core/AdsService.h). The level's code includes none of the folders that
// implement them; app/ fills each reference with the component that implements it (a
// Ref<Interface> to that component), and a level whose reference is empty goes on without that
// collaborator.
#pragma once

#include <functional>
#include <queue>
#include <string>

#include "core/UserLevel.h"

namespace vantor {

// Which design is played and which comes next (LevelCS).
class LevelProgression {
public:
    virtual ~LevelProgression() = default;
    // The level being played.
    virtual UserLevel NivelActual() const = 0;
    // Plays `nivel`: the design is loaded into the level controller and the frontier raised.
    virtual void SetNivelActual(const UserLevel& nivel) = 0;
    // Opens the next design of the bonus run from the front of `colaBonus` (the level
    // controller's `colaLevels`); with an empty queue the level timer is stopped.
    virtual void SiguienteBonus(std::queue<int>& colaBonus) = 0;
    // The stored level number of a special design, 1 when never played.
    virtual int LoadLevelProject(const std::string& name_project) const = 0;

    // What the result panels' actions ask of the progression. A progression that does not move
    // on (a level played on its own) keeps these defaults.
    // Plays the level after the current one (or runs the game-finished sequence).
    virtual void SiguienteNivel() {}
    // Loads `nivel` and sets its mode without moving the frontier.
    virtual void CargarNivel(const UserLevel& nivel) { (void)nivel; }
    // The furthest level reached.
    virtual UserLevel GetUltimoUserLevel() const { return NivelActual(); }
    // Whether `nivel` is the game-finished marker.
    virtual bool CheckSiCompletasteTodo(const UserLevel& nivel) const { (void)nivel; return false; }
    // The number of standard galleries.
    virtual int GalleryCount() const { return 0; }
    virtual void SaveLevelProject(const std::string& name_project, int lvl) { (void)name_project; (void)lvl; }
};

// The first-run tutorial (TutorialManager).
class LevelTutorial {
public:
    virtual ~LevelTutorial() = default;
    virtual bool TutorialComplete() const = 0;
    // Shows the tutorial's next pop-up.
    virtual void SeeNextStep() = 0;
};

// The countdown before a bonus level (TransicionPlay).
class LevelCountdown {
public:
    virtual ~LevelCountdown() = default;
    // Counts down and then calls `callBack` once.
    virtual void EmpezarContar(std::function<void()> callBack) = 0;
};

// The screen switches a level asks for (UIController).
class LevelNavigation {
public:
    virtual ~LevelNavigation() = default;
    virtual void GoToGameCanvas() = 0;
    virtual void GoToMain() = 0;
    // Shows the countdown panel over the game screen; its countdown, or null when it has none.
    virtual LevelCountdown* GoToTransicionPanel() = 0;
    virtual void ShowVictoryPanel() = 0;
    virtual void ShowDefeatPanel() = 0;
};

// The effects a level plays, by the sound service's names (SoundCS.Sound).
enum class GameSound { isVoid = 0, Tap1, Colision1, Explosion1, Victoria1, Derrota1, Monedas1, OpeningGIF, SelectSkin };

// The sound service (SoundCS).
class LevelSound {
public:
    virtual ~LevelSound() = default;
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void PlaySoundTap() = 0;
    virtual void PlaySoundColision() = 0;
    virtual void PlaySoundExplosion() = 0;
    virtual void PlayOneTime(GameSound sound) = 0;
};

// A blinking screen effect (BlinkingObject), as on the level's warning panel.
class LevelBlinking {
public:
    virtual ~LevelBlinking() = default;
    virtual void SetBlinkingTimer(float seconds) = 0;
};

// The special album (AlbumSpecialController).
class LevelSpecialAlbum {
public:
    virtual ~LevelSpecialAlbum() = default;
    // Plays the special design at resource path `root` under the name `proyect_name`.
    virtual void CargarProject(const std::string& root, const std::string& proyect_name) = 0;
};

// The coin wallet (CurrencyManager).
class LevelWallet {
public:
    virtual ~LevelWallet() = default;
    // Credits `montoGanado` coins, flying them along path `trayectoIndex` (0: from mid-screen,
    // 1: from the victory panel's purse); `callback`, when given, runs once after they land.
    virtual void AddCoinsConAnimacion(int montoGanado, int trayectoIndex, std::function<void()> callback) = 0;
};

// The daily reward, which offers itself after a level when it was never claimed.
class LevelDailyReward {
public:
    virtual ~LevelDailyReward() = default;
    // No prize claimed yet (the claimed-prize record is 0 rounds and 0 prizes).
    virtual bool NeverClaimed() const = 0;
    // Opens the reward panel when a reward is due.
    virtual void LogingHoy() = 0;
};

// The panels a bonus or special victory opens, and the gallery-unlocked panel (ResultPanels).
class LevelResultPanels {
public:
    virtual ~LevelResultPanels() = default;
    // Opens the bonus victory panel after its delay with the pot; it offers one more run when
    // `canPlayAgain`, else the tripled pot.
    virtual void OpenBonusVictory(int pot, bool canPlayAgain) = 0;
    // Shows `pot` as the bonus panel's amount.
    virtual void ShowBonusPot(int pot) = 0;
    // Switches the bonus panel's buttons off: a credit has started.
    virtual void CloseBonusButtons() = 0;
    virtual void CloseBonusVictory() = 0;
    // Opens the special victory panel for a design won at `level`.
    virtual void OpenSpecialVictory(int level) = 0;
    virtual void CloseSpecialVictory() = 0;
    // Fills the gallery-unlocked panel with gallery `finished` and the next one, and shows it.
    virtual void OpenGalleryUnlocked(int finished) = 0;
};

}  // namespace vantor
