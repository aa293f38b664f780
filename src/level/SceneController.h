// The hub of a level: its mode and counters, the start of play, the per-frame count of cubes
// left, the decision between victory and defeat, and the turning of the design on its platform.
#pragma once

#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "core/LevelSeams.h"
#include "design/CubeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "level/BarraDeCarga.h"
#include "level/ComboState.h"
#include "level/FloatingTextPool.h"
#include "level/PlayBoxWatch.h"
#include "level/RespawnTuning.h"
#include "level/Turntable.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace vantor {

class GameTimer;
class CanonController;

class SceneController : public Component {
    VANTOR_COMPONENT(SceneController)
public:
    using Handler = void (SceneController::*)();

    static SceneController* instance;
    static constexpr int Bonus1 = 5;
    static constexpr int Bonus2 = 11;

    // ---- level mode ----
    bool IsNormal() const { return isNormal; }
    bool IsBonus() const { return isBonus; }
    bool IsSpecial() const { return isSpecial; }
    bool IsPhoenix() const { return isPhoenix; }
    void SetIsNormal(bool value);
    void SetIsBonus(bool value);
    void SetIsSpecial(bool value);
    void SetIsPhoenix(bool value);

    // The level's rules: scene values until the first mode is chosen, then set by each mode (the
    // plague turns combos back on). The returning-cube variant is chosen on the tuning panel.
    bool ComboActivado() const { return comboActivado; }
    void SetComboActivado(bool value) { comboActivado = value; }
    bool RedCubesActivado() const { return redCubesActivado; }
    void SetRedCubesActivado(bool value) { redCubesActivado = value; }
    bool IsFenixV1() const { return isFenixV1; }
    bool IsFenixV2() const { return isFenixV2; }
    // 1 or 2: that variant is set and the other cleared.
    void ChooseFenixVariant(int variant);
    bool CanPlayAgainBonus() const { return canPlayAgainBonus; }
    void SetCanPlayAgainBonus(bool value) { canPlayAgainBonus = value; }
    // The outcome handlers chosen by the mode.
    Handler VictoryMethod() const { return victoryMethod; }
    Handler DefeatMethod() const { return defeatMethod; }

    int SetTimerNormal = 30;
    int SetTimerBonus = 45;
    Ref<GameTimer> Timer;
    float metaNivel = 0.45f;

    // ---- counters ----
    int CantidadMaxima() const { return cantidadMaxima; }
    void SetCantidadMaxima(int value) { cantidadMaxima = value; }
    int CubosRestantes() const { return cubosRestantes; }
    float CubosProgreso() const { return cubosProgreso; }
    float ProgresoBonus() const { return progresoBonus; }
    void SetProgresoBonus(float value) { progresoBonus = value; }
    int PozoMonedasPremio() const { return pozoMonedasPremio; }
    void SetPozoMonedasPremio(int value) { pozoMonedasPremio = value; }
    std::queue<int> colaLevels;
    bool GameStart() const { return gameStart; }
    void SetGameStart(bool value);

    // ---- combo counters: this controller's own; bombs report, the controller applies ----
    const ComboState& combo() const { return combo_; }
    // What a bomb touched: a standing (kinematic) body, a loose one, or nothing with a body; and
    // whether that was a glowing revived cube or an infected one.
    struct BombContact {
        enum class Body { None, Standing, Loose } body = Body::None;
        bool glowingRevivedCube = false;
        bool infectedCube = false;
    };
    // Bombs report here; the reports are applied in order at the start of the next update.
    void ReportBombContact(const BombContact& contact);
    void ReportBombGone(const Vec3& at);

    // ---- scene pieces ----
    BarraDeCarga barraDeProgreso;
    Ref<SceneObject> warningPanel;
    std::shared_ptr<Sprite> spriteWRojo, spriteBonus;
    Ref<SceneObject> mainInfo, MainIcon, BonusIcon;
    Ref<SceneObject> purseCounter;
    Ref<SceneObject> pivote;          // the turntable: the design root itself when unset
    Ref<SceneObject> ground;
    Ref<SceneObject> temporalPivote;  // knocked cubes that still count
    Ref<SceneObject> respwandPivote;  // knocked cubes that will come back; they do not count
    // The turntable's speed in degrees per second (the tutorial and the stage set it), and
    // whether its automatic rotation runs.
    float VelRotacion() const { return turntable_.speed(); }
    void SetVelRotacion(float degreesPerSecond) { turntable_.SetSpeed(degreesPerSecond); }
    bool ActivarRotAuto() const { return turntable_.turning(); }

    // The revival tuning, this controller's own ("RespwandCubes", "RespwandTimer"): the tuning
    // panel reads it and saves it through ReadRespawnTuning / StoreRespawnTuning.
    int RespwandCubes() const { return respawn_.cubes(); }
    void SetRespwandCubes(int percent) { respawn_.SetCubes(percent); }
    float RespwandTimer() const { return respawn_.timer(); }
    void SetRespwandTimer(float seconds) { respawn_.SetTimer(seconds); }
    Ref<Slider> RespwandCubes_SLD;
    Ref<InputField> RespwandTimer_IF;
    Ref<Text> actualLevel, nextLevel;
    Ref<RichText> nextLevelRichText;
    // The stored level of the special design on show, and whether the design on show is a
    // replay picked in an album (a replay pays no gift). The album sets both when it starts a
    // design; the victory asks.
    int LevelSpecial() const { return levelSpecial_; }
    void SetLevelSpecial(int level) { levelSpecial_ = level; }
    bool IsRepeat() const { return isRepeat_; }
    void SetIsRepeat(bool repeat) { isRepeat_ = repeat; }
    float ExplosionRadio = 0, ExplosionPoder = 0;

    // ---- design build ----
    std::string RutaArchivo;    // resource path of the design on show
    std::string nombreArchivo;  // its name
    Ref<SceneObject> cubeTemplate;
    float CubeMass = 1;
    float HeightCubes = 0;
    Ref<Text> totalMonedero;  // the level purse label
    Ref<Text> comboTXT;       // the combo label

    Ref<LevelNavigation> uiController;
    Ref<CanonController> canonController;
    // The level's cannon: `canonController`, or the cannon's single instance when that is unset.
    CanonController* LevelCannon() const;
    Ref<LevelTutorial> tutorialManager;
    // The level's other collaborators, filled by the scene like the references above.
    Ref<LevelProgression> progression;
    Ref<LevelSound> sound;
    Ref<LevelSpecialAlbum> specialAlbum;
    Ref<LevelDailyReward> dailyReward;
    Ref<LevelWallet> wallet;
    Ref<LevelResultPanels> resultPanels;
    Ref<SceneObject> RateUsPanel, juegoTerminadoPanel, tapToStartBTN, btnDefeatNoThanks;
    Ref<SceneObject> coinAnimation, coinPurseNotEmpty;

    // ---- combo display: floating "x" and "+" texts, pooled on a screen overlay ----
    Vec2 lastcombotextPosition{0};
    Ref<SceneObject> posPlusOneTXT, posfinalCombotext;  // where a "+" text starts and lands
    Ref<SceneObject> floatingComboTxt;                  // template of the "x" text piece
    Ref<SceneObject> floatingtotalComboTXT;             // template of the "+" text piece
    Ref<SceneObject> pivoteUsingFloatingTxt, pivoteWaitingFloatintTxt;
    Ref<SceneObject> pivoteUsingFloatingtotalComboTxt, pivoteWaitingFloatinttotalComboTxt;
    SceneObject* SpawnFloatingText(const Vec2& posSpawn, int comboValue, const Color32& color);
    SceneObject* SpawnTotalComboFloatingText(const Vec2& posSpawn, int comboValue, const Color32& color);
    void DespawnFloatingText(SceneObject* piece);
    void DespawnTotalComboFloatingText(SceneObject* piece);
    void RefreshComboText(const Ref<Text>& textToRefresh, const std::string& value, bool enabled);
    // The combo label shows the chain the next bomb continues, counted as the floating texts
    // count it: from two bombs on, "x0" below that.
    void RefreshComboLabel();
    void CalculateFinalComboSuma();

    // ---- operations ----
    void StartLevel();
    void VerificarSiTermino();
    void WaitForLastComboCalculated();
    void AgregarMonedasAlPozo(float progresoBonus);
    void IniciarBonus();
    void IniciarCorAutoRot();
    void DetenerCorAutoRot();
    void ClearCorAutoRot();
    void Activate_AutoRebuild();
    void RefreshLevelIndicators();
    void ConfigBlink(float timer);
    void SetTimer(float time);
    void IniciarBarraDeProgreso(float meta);
    void IniciarBarraDeProgresoParaBonus(const std::vector<float>& metas);
    void IniciarBarraDeProgresoParaEspecial(const std::vector<float>& metas);
    void BarraDeProgreso(float fraccion);
    void SetActiveCubos(bool enable);
    void DestruirTodosLosProyectiles();
    void ReiniciarCanonPos();
    void LeerDatos();
    // Saves the revival tuning; returns "RespwandTimer" when the wait is not a number (and then
    // saves nothing), empty when saved.
    std::string GrabarDatos();
    // The stored revival tuning read again; stored: both keys written and the store flushed.
    void ReadRespawnTuning();
    void StoreRespawnTuning(int cubes, float timer);
    void UpdateDifficulty(int Difficulty);

    // Opening and building designs. The cube work is this controller's own CubeBuilder's; its
    // scene pieces are handed to it in one place (SyncBuilder) before every build.
    void OpenFile(const std::string& nombre);
    void OpenFile();
    void OpenFilePreview(const std::string& NuevaRutaArchivo, const std::string& defaultName);
    // Asks the special album to load the design on show again (`RutaArchivo`, `nombreArchivo`).
    void ReOpenFile();
    void OpenFileIO(std::string_view resource);
    void ResetEnvironment();
    void NewOffset(const std::vector<std::string_view>& lineas) { builder_.NewOffset(lineas); }
    Vec3 CalculaPOS(const std::vector<CubeBuilder::LAST>& camino, const Vec3i& posi) const {
        return builder_.CalculaPOS(camino, posi);
    }
    static Color32 ConvertirADorado(Color32 colorC) { return CubeBuilder::ConvertirADorado(colorC); }
    static Color32 ConvertirColorAGris(Color32 colorC) { return CubeBuilder::ConvertirColorAGris(colorC); }

    // Outcome handlers.
    void EstadoGanaste();
    void EstadoPerdiste();
    void EstadoGanasteSpecial();
    void EstadoPerdisteSpecial();
    // Result panel actions: play the design again from the main screen; back to the main screen.
    void ButtonClickPlayAgain();
    // The normal victory's way on: the main screen with the next level loaded.
    void ButtonClickNextLevel();
    // Bonus victory: the pot tripled (after a video) or unchanged, credited once, then the next
    // level or the gallery-unlocked panel; or the bonus run once more (after a video).
    void ButtonClickMultiplicarx3();
    void ButtonClickNoThanksBonus();
    void ButtonClickRepetirBonusConVideo();
    // Special victory: the same design at its next level; or back to the main progression.
    void ButtonClickNextSpecial();
    void GotoMainSpecial();
    void GalleryUnlockedInit(int galleryUnlockedIndex);
    // Scene controls: the design on the preview turntable; the design on show rebuilt.
    void DevMostrarVisorVictoria();
    void ReiniciarDiseño();
    // Whether the won bonus's pot is being credited: the panel starts no second credit.
    bool BonusCreditStarted() const { return bonusCreditStarted_; }
    void IrAlPanelInicio();
    // After a defeat and a watched video: the same design again at once, with ten more seconds
    // on the clock's start value; the clock stands until the first shot.
    void ButtonClickRetry10();

    // Progression on the level controller: the game-finished sequence (hides the start control,
    // shows the game-finished panel and plays level (0, 0) without saving it) and a direct way to
    // the first bonus level. The panel's restart is the progression's (LevelCS::RestartGame).
    void SecuenciaJuegoTerminado();
    void LoadBonus();

    // Takes over the play-box check of the cubes standing still on the design root.
    PlayBoxWatch playBox;

    // The turntable: `pivote`, or the design root when it is not set.
    SceneObject* Pivote() const;
    bool AutoRotRunning() const { return turntable_.Running(*this); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    int levelSpecial_ = 0;
    bool isRepeat_ = false;
    friend struct SceneControllerTestAccess;  // tests set mode flags and counters directly
    bool isNormal = false, isBonus = false, isSpecial = false, isPhoenix = false;
    Handler victoryMethod = nullptr;
    Handler defeatMethod = nullptr;
    ComboState combo_;
    bool comboActivado = false;
    bool redCubesActivado = false;
    bool isFenixV1 = false, isFenixV2 = false;

    // The level being played, from the progression (level 0,0 without one).
    UserLevel CurrentLevel() const;
    // The analytics event of a level: "world_W_level_L_" + what.
    static std::string LevelEvent(const UserLevel& l, const char* what);

    struct BombEvent {
        bool gone;  // a settlement; otherwise a contact
        BombContact contact;
        Vec3 at;
    };
    void DrainBombEvents();
    void ApplyBombContact(const BombContact& contact);
    void SettleBomb(const Vec3& at);
    void LoseFromABomb();
    void ShowBrokenChain(const Vec3& at);
    void ShowChain(const Vec3& at, int chain);
    FloatingTextPool ComboTexts() const;
    FloatingTextPool PlusTexts() const;
    std::vector<BombEvent> bombEvents_;

    void ShowWarningSprite(const std::shared_ptr<Sprite>& sprite);
    void SyncBuilder();
    void ShowLevelIcons(bool bonus);
    struct ModeRow;
    void ApplyMode(const ModeRow& row);

    // The continuation once the bonus pot is credited: the next level, or the unlocked gallery.
    void ContinueAfterBonus();
    // Starts the one credit of the bonus pot; false when one has started already.
    bool StartBonusCredit();

    CubeBuilder builder_;
    RespawnTuning respawn_;
    bool canPlayAgainBonus = false;
    bool bonusCreditStarted_ = false;
    int cantidadMaxima = 0;
    int cubosRestantes = 0;
    float cubosProgreso = 0;
    float progresoBonus = 0;
    int pozoMonedasPremio = 0;
    bool gameStart = false;
    Turntable turntable_;
};

}  // namespace vantor
