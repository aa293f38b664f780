/*
 * Runs a level from mode choice to outcome. Choosing a mode sets the flags, the timer, the cannon
 * setup and the two outcome handlers; StartLevel sets the goals and begins play; Update turns the
 * number of cubes left into progress. When progress is full, VerificarSiTermino calls the victory
 * or defeat handler, so a mode has to be chosen before that. A bonus run chains several designs
 * through colaLevels and progresoBonus before it ends. The turntable, revival tuning, progress bar
 * and labels are kept alongside this state.
 */
#include "level/SceneController.h"

#include <algorithm>

#include "core/Analytics.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "design/FileGalleryCS.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/GameTimer.h"

namespace vantor {

SceneController* SceneController::instance = nullptr;

// Without a progression this is a default UserLevel, so callers can read the ids without a null
// test.
UserLevel SceneController::CurrentLevel() const { return progression ? progression->NivelActual() : UserLevel(); }

// World 2, level 3 and "complete" give "world_2_level_3_complete".
std::string SceneController::LevelEvent(const UserLevel& l, const char* what) {
    return "world_" + std::to_string(l.WorldId()) + "_level_" + std::to_string(l.LevelId()) + "_" + what;
}

namespace {
void SetActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void SceneController::Awake() {
    RegisterInstance(instance, *this, InstanceRule::Latest);
    if (CanonController* canon = LevelCannon()) canon->LeerDatos();
    LeerDatos();
}

void SceneController::OnEnable() { IniciarCorAutoRot(); }

void SceneController::OnDisable() { ClearCorAutoRot(); }

void SceneController::OnDestroy() { ReleaseInstance(instance, *this); }

// The wired cannon wins over the shared instance. Both can be null, so callers test the result.
CanonController* SceneController::LevelCannon() const {
    return canonController ? canonController.Get() : CanonController::instance;
}

// Falls back to the controller's own object, which is why callers use the result without a null
// test.
SceneObject* SceneController::Pivote() const { return pivote ? pivote.Get() : gameObject(); }

// ---------------------------------------------------------------- level modes

// What choosing each mode sets, one row per mode. Which other mode flags a choice clears, and
// whether it touches the bonus replay offer, differ from row to row as the modes require.
struct SceneController::ModeRow {
    bool clearNormal = false, clearBonus = false, clearSpecial = false;
    bool combos = false, redCubes = false;
    // Keep leaves canPlayAgainBonus as it was. The bonus row uses it, so entering a bonus run
    // neither renews nor drops the offer.
    enum class Offer { Make, Withdraw, Keep } playAgainBonus = Offer::Keep;
    void (CanonController::*shotSet)() = nullptr;
    bool bonusRun = false;
    // This and timerSeconds point at members instead of holding values: the rows are static and
    // built once, so a stored sprite or number would freeze what the first call saw. ApplyMode
    // reads the controller's present field each time.
    std::shared_ptr<Sprite> SceneController::*warningSprite = &SceneController::spriteWRojo;
    float blink = 1;
    int SceneController::*timerSeconds = &SceneController::SetTimerNormal;
    TimerType timerType = TimerType::Duration;
    bool bonusInfo = false;
    Handler victory = nullptr, defeat = nullptr;
    const char* logLine = "";
};

// The setter has already raised the flag of its own mode, and a row can only clear flags, so a row
// must not clear the flag of the mode it describes. The handlers set here are the ones
// VerificarSiTermino later picks from.
void SceneController::ApplyMode(const ModeRow& row) {
    if (row.clearNormal) isNormal = false;
    if (row.clearBonus) isBonus = false;
    if (row.clearSpecial) isSpecial = false;
    comboActivado = row.combos;
    redCubesActivado = row.redCubes;
    if (row.playAgainBonus != ModeRow::Offer::Keep) canPlayAgainBonus = row.playAgainBonus == ModeRow::Offer::Make;
    if (CanonController* canon = LevelCannon(); canon && row.shotSet) (canon->*row.shotSet)();
    if (row.bonusRun) IniciarBonus();
    ShowWarningSprite(this->*row.warningSprite);
    ConfigBlink(row.blink);
    // This changes the start value and the label only; the clock itself is started by StartLevel.
    // The timer type set next must be in place by then, because GameTimer checks it when starting
    // and runs no clock for Infinite.
    SetTimer(static_cast<float>(this->*row.timerSeconds));
    if (Timer) Timer->timerTipo = row.timerType;
    SetActive(mainInfo, row.bonusInfo);
    ShowLevelIcons(row.bonusInfo);
    victoryMethod = row.victory;
    defeatMethod = row.defeat;
    Log::Info(row.logLine);
}

// In this and the other mode setters, false just lowers the flag: the timer, cannon setup and
// handlers of the last applied mode stay in force until another mode is chosen.
void SceneController::SetIsNormal(bool value) {
    isNormal = value;
    if (!value) return;
    static const ModeRow row{.clearBonus = true,
                             .clearSpecial = true,
                             .combos = true,
                             .redCubes = true,
                             .playAgainBonus = ModeRow::Offer::Make,
                             .shotSet = &CanonController::ConfigNormal,
                             .victory = &SceneController::EstadoGanaste,
                             .defeat = &SceneController::EstadoPerdiste,
                             .logLine = "NIVEL NORMAL"};
    ApplyMode(row);
}

void SceneController::SetIsBonus(bool value) {
    isBonus = value;
    if (!value) return;
    static const ModeRow row{.clearNormal = true,
                             .clearSpecial = true,
                             .shotSet = &CanonController::ConfigBonus,
                             .bonusRun = true,
                             .warningSprite = &SceneController::spriteBonus,
                             .blink = 3,
                             .timerSeconds = &SceneController::SetTimerBonus,
                             .timerType = TimerType::Countdown,
                             .bonusInfo = true,
                             .victory = &SceneController::EstadoGanaste,
                             .defeat = &SceneController::EstadoPerdiste,
                             .logLine = "NIVEL BONUS"};
    ApplyMode(row);
}

void SceneController::SetIsSpecial(bool value) {
    isSpecial = value;
    if (!value) return;
    static const ModeRow row{.clearNormal = true,
                             .clearBonus = true,
                             .playAgainBonus = ModeRow::Offer::Make,
                             .shotSet = &CanonController::ConfigSpecial,
                             .timerType = TimerType::Infinite,
                             .victory = &SceneController::EstadoGanasteSpecial,
                             .defeat = &SceneController::EstadoPerdisteSpecial,
                             .logLine = "NIVEL ESPECIAL"};
    ApplyMode(row);
}

// Shares the cannon setup, Infinite timer and outcome handlers of the special mode, but withdraws
// the bonus replay offer. isSpecial is left as it was, so both flags can be up together.
void SceneController::SetIsPhoenix(bool value) {
    isPhoenix = value;
    if (!value) return;
    static const ModeRow row{.clearNormal = true,
                             .clearBonus = true,
                             .playAgainBonus = ModeRow::Offer::Withdraw,
                             .shotSet = &CanonController::ConfigSpecial,
                             .timerType = TimerType::Infinite,
                             .victory = &SceneController::EstadoGanasteSpecial,
                             .defeat = &SceneController::EstadoPerdisteSpecial,
                             .logLine = "NIVEL FENIX"};
    ApplyMode(row);
}

// The variants exclude each other, and a number other than 1 or 2 clears both.
void SceneController::ChooseFenixVariant(int variant) {
    isFenixV1 = variant == 1;
    isFenixV2 = variant == 2;
}

void SceneController::ShowWarningSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!warningPanel) return;
    if (Image* image = warningPanel->GetComponent<Image>()) image->sprite = sprite;
}

void SceneController::ShowLevelIcons(bool bonus) {
    SetActive(MainIcon, !bonus);
    SetActive(BonusIcon, bonus);
}

void SceneController::ConfigBlink(float timer) {
    if (!warningPanel) return;
    if (LevelBlinking* blink = warningPanel->GetComponent<LevelBlinking>()) blink->SetBlinkingTimer(timer);
}

void SceneController::SetTimer(float time) {
    if (Timer) Timer->SetStartTime(time);
}

// Queues the five level ids before the current one, lowest first: at level 6 the queue holds 1, 2,
// 3, 4, 5. The queue is replaced, not appended to, so ids left from an unfinished run are not
// played.
void SceneController::IniciarBonus() {
    if (!progression) Log::Warning("IniciarBonus: no progression, the current level is 0");
    const int l = CurrentLevel().LevelId();
    colaLevels = std::queue<int>();
    for (int k = 5; k >= 1; --k) colaLevels.push(l - k);
    progresoBonus = 0;
}

// ---------------------------------------------------------------- play

void SceneController::SetGameStart(bool value) {
    // Update measures progress only while this flag is set, so false freezes the bar and keeps the
    // outcome from being decided. The cannon object is active just as long.
    gameStart = value;
    if (CanonController* canon = LevelCannon()) canon->gameObject()->SetActive(value);
    if (sound) {
        if (value)
            sound->PlayMusic();
        else
            sound->StopMusic();
    }
}

// Takes one of three ways into play. A normal level with an unfinished tutorial goes to the
// tutorial, which starts neither the game nor the clock here; a bonus level starts both from a
// callback after the countdown; other levels start at once.
void SceneController::StartLevel() {
    if (uiController) uiController->GoToGameCanvas();
    if (FileGalleryCS::instance) FileGalleryCS::instance->SetActivePivotes(false);

    cubosProgreso = 0;
    // One child of the root is not counted as a cube, here and in Update: 31 children mean 30
    // cubes.
    cubosRestantes = gameObject()->childCount() - 1;

    const bool tutorialComplete = !tutorialManager || tutorialManager->TutorialComplete();
    if (tutorialComplete || !isNormal) {
        if (isBonus) {
            LevelCountdown* countdown = uiController ? uiController->GoToTransicionPanel() : nullptr;
            // Each design of the run is worth a fifth of the bar, so the markers sit where one
            // design ends and the next begins.
            IniciarBarraDeProgresoParaBonus({0.8f, 0.6f, 0.4f, 0.2f});
            SetActive(purseCounter, false);
            // The countdown may call back after this controller is gone, so the lambda holds a Ref
            // and tests it instead of capturing a plain this.
            Ref<SceneController> self(this);
            auto play = [self] {
                if (!self) return;
                self->SetGameStart(true);
                if (self->Timer) self->Timer->StartTimer();
                SetActive(self->warningPanel, true);
            };
            if (countdown) {
                countdown->EmpezarContar(play);
            } else {
                Log::Warning("StartLevel: no countdown panel, the bonus level starts at once");
                play();
            }
        } else {
            SetGameStart(true);
            SetActive(purseCounter, true);
            if (uiController) uiController->GoToGameCanvas();
            // A special level is won at the same goal as a normal one: its bar shows that one
            // goal, on show, and no marker that decides nothing.
            if (isSpecial)
                IniciarBarraDeProgresoParaEspecial({metaNivel});
            else
                IniciarBarraDeProgreso(metaNivel);
            if (Timer) Timer->StartTimer();
            Activate_AutoRebuild();
        }
    } else {
        Log::Info("Corre tutorial");
        SetVelRotacion(0);
        SetActive(purseCounter, true);
        if (uiController) uiController->GoToGameCanvas();
        IniciarBarraDeProgreso(metaNivel);
        Activate_AutoRebuild();
        // No null test is needed: without a tutorialManager, tutorialComplete is true and this
        // branch is not reached.
        tutorialManager->SeeNextStep();
    }
}

void SceneController::Update() {
    playBox.Watch(*gameObject());
    DrainBombEvents();
    // A cantidadMaxima of zero would make the division below fail. The play box watch and the bomb
    // events come before this test, so they are handled even while no game is on.
    if (!gameStart || cantidadMaxima == 0) return;
    SceneObject* root = gameObject();
    // Cubes moved under temporalPivote still count as remaining. With 20 children on the root, 5
    // on temporalPivote and cantidadMaxima at 30, 24 remain and v is 0.2.
    cubosRestantes = root->childCount() + (temporalPivote ? temporalPivote->childCount() : 0) - 1;
    const float v = 1.0f - static_cast<float>(cubosRestantes) / static_cast<float>(cantidadMaxima);
    cubosProgreso = v;

    if (isBonus) {
        // progresoBonus holds the finished designs and v the present one: half of the third design
        // gives 0.5 / 5 + 0.4 = 0.5.
        const float f = v / 5.0f + progresoBonus;
        BarraDeProgreso(f);
        if (f >= 1.0f) {
            VerificarSiTermino();
            return;
        }
        // A cleared design gives v / 5 = 0.2, and the lower limit lets the run go on while a few
        // cubes are still under temporalPivote. With cantidadMaxima at 100 and 4 cubes there, v is
        // 0.96 and v / 5 is 0.192, enough once the root has no cube left.
        if (v / 5.0f >= 0.19f && root->childCount() <= 1) {
            progresoBonus += 0.2f;
            AgregarMonedasAlPozo(progresoBonus);
            if (progression)
                progression->SiguienteBonus(colaLevels);
            else
                Log::Warning("No progression to open the bonus run's next design");
        }
        return;
    }
    BarraDeProgreso(v);
    if (cubosProgreso >= 1.0f) WaitForLastComboCalculated();
}

void SceneController::WaitForLastComboCalculated() {
    // Ending play first keeps Update from coming back here on the following frames while the
    // delayed check is pending.
    SetGameStart(false);
    if (Timer) Timer->StopTimer();
    // A last combo below 2 is not recorded, so the outcome is decided at once. Otherwise it must
    // join combosReached before the delayed check, which reports the largest entry.
    if (combo_.pastCombo < 2) {
        VerificarSiTermino();
        return;
    }
    combo_.combosReached.push_back(combo_.pastCombo);
    Invoke("VerificarSiTermino", 1.25f, [this] { VerificarSiTermino(); });
}

void SceneController::VerificarSiTermino() {
    const UserLevel level = CurrentLevel();
    const auto& reached = combo_.combosReached;
    // On an empty list max_element returns the end iterator, which must not be dereferenced, so a
    // level without combos reports 0.
    const int maximo = reached.empty() ? 0 : *std::max_element(reached.begin(), reached.end());
    Analytics().CustomEvent("world_" + std::to_string(level.WorldId()) + "_level_" +
                                std::to_string(level.LevelId()) + "_combo",
                            {{"maximo", maximo}});
    // A bonus run gets the victory handler whatever cubosProgreso says. Other modes are measured
    // against the goal: with metaNivel at 0.7, progress of 0.65 leads to the defeat handler.
    const Handler handler = (isBonus || cubosProgreso >= metaNivel) ? victoryMethod : defeatMethod;
    if (!handler) {
        Log::Warning("VerificarSiTermino: no level mode was chosen");
        return;
    }
    (this->*handler)();
}

void SceneController::AgregarMonedasAlPozo(float p) {
    // The comparison is exact. Adding 0.2f repeatedly from 0 in single precision gives these five
    // values, so each step of the run adds 36; a different step size could miss them and add
    // nothing.
    if (p == 0.2f || p == 0.4f || p == 0.6f || p == 0.8f || p == 1.0f) pozoMonedasPremio += 36;
    Log::Info("agregando , " + std::to_string(pozoMonedasPremio));
}

// ---------------------------------------------------------------- turntable

void SceneController::IniciarCorAutoRot() {
    // Passes a lookup instead of a pointer, so the turntable can ask again for the present pivot.
    turntable_.Start(*this, [this] { return Pivote(); });
}

void SceneController::DetenerCorAutoRot() {
    // The ground hangs under the turntable once a design is built: level the turntable first so
    // that both end without rotation.
    Pivote()->SetRotation(math::Identity());
    if (ground) ground->SetRotation(math::Identity());
    turntable_.StopIfRunning(*this);
}

void SceneController::ClearCorAutoRot() { turntable_.Clear(*this); }

// ---------------------------------------------------------------- returning cubes

void SceneController::Activate_AutoRebuild() {
    // Marks a random part of the active cubes to come back, by percentage of the root's children
    // less one. With 31 children and 25 percent the share is 7.5, cut to 7 cubes.
    SceneObject* root = Pivote();
    const float share = static_cast<float>(root->childCount() - 1) / 100.0f * static_cast<float>(RespwandCubes());
    std::vector<CuboExtra*> candidates = root->GetComponentsInChildren<CuboExtra>();
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](CuboExtra* c) { return !c->isActiveAndEnabled(); }),
                     candidates.end());
    // A root without children makes the share negative, which counts as no cubes; the limit on the
    // next line covers having fewer active cubes than the share asks for.
    int n = share > 0 ? static_cast<int>(share) : 0;
    n = std::min(n, static_cast<int>(candidates.size()));
    for (int i = 0; i < n; ++i) {
        const int index = Random::Range(0, static_cast<int>(candidates.size()));
        CuboExtra* cube = candidates[index];
        // Removing the pick keeps a cube from being marked twice and the index range in step with
        // the list.
        candidates.erase(candidates.begin() + index);
        cube->revive = true;
        cube->saving_data();
        cube->RespwandTimer = RespwandTimer();
    }
}

// ---------------------------------------------------------------- labels, bar, tuning

void SceneController::RefreshLevelIndicators() {
    if (isSpecial) {
        if (actualLevel) actualLevel->SetText(std::to_string(levelSpecial_));
        if (nextLevel) nextLevel->SetText(std::to_string(levelSpecial_ + 1));
        if (nextLevelRichText && nextLevel) nextLevelRichText->SetText(nextLevel->text());
        return;
    }
    if (!actualLevel || !nextLevel) return;
    const int l = CurrentLevel().LevelId();
    // Labels run one above the level id: id 4 shows 5 and 6. From id 11 on the next label is
    // blank, so id 10 shows 11 and 12 while id 11 shows 12 alone. Special levels, handled above,
    // show their number unshifted.
    actualLevel->SetText(std::to_string(l + 1));
    const std::string next = l > 10 ? "" : std::to_string(l + 2);
    nextLevel->SetText(next);
    if (nextLevelRichText) nextLevelRichText->SetText(next);
}

void SceneController::IniciarBarraDeProgreso(float meta) {
    barraDeProgreso.ClearAllMeta();
    barraDeProgreso.SetMarcadorMeta(meta);
}

void SceneController::IniciarBarraDeProgresoParaBonus(const std::vector<float>& metas) {
    barraDeProgreso.SetFill(0);
    barraDeProgreso.SetMarcadoresMeta(metas);
}

void SceneController::IniciarBarraDeProgresoParaEspecial(const std::vector<float>& metas) {
    barraDeProgreso.ClearAllMeta();
    barraDeProgreso.SetMarcadoresMeta(metas);
}

void SceneController::BarraDeProgreso(float fraccion) { barraDeProgreso.SetFill(fraccion); }

void SceneController::SetActiveCubos(bool enable) {
    for (SceneObject* child : gameObject()->children()) child->SetActive(enable);
}

void SceneController::DestruirTodosLosProyectiles() {
    CanonController* canon = LevelCannon();
    if (!canon || !canon->projectilContainer) return;
    for (SceneObject* bomb : canon->projectilContainer->children()) scene()->Destroy(bomb);
}

void SceneController::ReiniciarCanonPos() {
    CanonController* canon = LevelCannon();
    if (!canon) return;
    canon->gameObject()->SetLocalPosition(Vec3(0, -15.8f, -95));
    canon->gameObject()->SetLocalRotation(math::Identity());
}

void SceneController::ReadRespawnTuning() { respawn_.Read(Settings()); }

void SceneController::StoreRespawnTuning(int cubes, float timer) { respawn_.Store(Settings(), cubes, timer); }

void SceneController::LeerDatos() {
    // The stored tuning has to be read before the slider and the wait field are filled from it.
    ReadRespawnTuning();
    if (RespwandCubes_SLD) RespwandCubes_SLD->SetValue(static_cast<float>(RespwandCubes()));
    if (RespwandTimer_IF) RespwandTimer_IF->SetText(NumberFormat::Float(RespwandTimer()));
}

// A wait that is not a number drops the save: the slider's share has been taken, as the
// inputs before a bad one are, and the store keeps what it held.
std::string SceneController::GrabarDatos() {
    if (RespwandCubes_SLD) SetRespwandCubes(static_cast<int>(RespwandCubes_SLD->value()));
    // Without a wait field the value already held is stored again.
    float timer = RespwandTimer();
    if (RespwandTimer_IF) {
        const auto t = NumberFormat::ParseFloat(RespwandTimer_IF->text());
        if (!t) {
            Log::Warning("GrabarDatos: the revival wait is not a number: '" + RespwandTimer_IF->text() +
                         "'; nothing saved");
            // The key names the setting that was refused, so the caller can tell this from a
            // completed save.
            return std::string(keys::prefRespwandTimer);
        }
        timer = *t;
    }
    StoreRespawnTuning(RespwandCubes(), timer);
    return {};
}

// The special album passes its difficulty here; no rule of a level depends on it yet, so it is kept nowhere.
void SceneController::UpdateDifficulty(int /*Difficulty*/) {}

}  // namespace vantor
