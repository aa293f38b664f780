// The level controller's outcome handlers: each stops the level, opens its result panel, plays
// its sound and reports the result; the play-again and retry actions, and the way back to the
// main screen. The other result-panel actions are in SceneControllerRewards.cpp.
#include "core/Analytics.h"
#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

void SceneController::EstadoGanaste() {
    const UserLevel l = CurrentLevel();
    SetGameStart(false);
    if (isBonus) {
        Log::Info("ganaste bonus");
        bonusCreditStarted_ = false;
        if (resultPanels) resultPanels->OpenBonusVictory(PozoMonedasPremio(), CanPlayAgainBonus());
    } else {
        CalculateFinalComboSuma();
        if (coinAnimation) coinAnimation->SetActive(false);
        if (coinPurseNotEmpty) coinPurseNotEmpty->SetActive(false);
        if (uiController) uiController->ShowVictoryPanel();
        DevMostrarVisorVictoria();
    }
    isBonus = false;
    if (warningPanel) warningPanel->SetActive(false);
    if (Timer) Timer->Stop();
    if (sound) sound->PlayOneTime(GameSound::Victoria1);
    Analytics().CustomEvent(LevelEvent(l, "complete"), {{"world", l.WorldId()},
                                                        {"level", l.LevelId()},
                                                        {"ratio", ProgresoBonus()},
                                                        {"timer", Timer ? Timer->GetTime() : 0.0f}});
}

void SceneController::EstadoPerdiste() {
    const UserLevel l = CurrentLevel();
    isBonus = false;
    SetGameStart(false);
    if (uiController) uiController->ShowDefeatPanel();
    if (sound) sound->PlayOneTime(GameSound::Derrota1);
    Analytics().CustomEvent(LevelEvent(l, "failed"),
                            {{"world", l.WorldId()}, {"level", l.LevelId()}, {"ratio", ProgresoBonus()}});
}

void SceneController::EstadoGanasteSpecial() {
    const int m = progression ? progression->LoadLevelProject(nombreArchivo) : levelSpecial_;
    SetGameStart(false);
    if (FileGalleryCS::instance) FileGalleryCS::instance->GiraCamara(0, 4);
    if (resultPanels) resultPanels->OpenSpecialVictory(m);
    if (warningPanel) warningPanel->SetActive(false);
    if (Timer) Timer->Stop();
    if (sound) sound->PlayOneTime(GameSound::Victoria1);
    if (progression) progression->SaveLevelProject(nombreArchivo, m + 1);
}

void SceneController::EstadoPerdisteSpecial() { Log::Info("PERDISTE UN NIVEL ESPECIAL"); }

void SceneController::ButtonClickPlayAgain() {
    if (isSpecial) {
        GotoMainSpecial();
        return;
    }
    // A bonus run lost (its flag is cleared by the defeat) is played again from its first design,
    // with an empty pot; replaying the one design on show would skip the rest of the run.
    const UserLevel l = CurrentLevel();
    if (!isBonus && progression && progression->GalleryCount() > 0 && (l.LevelId() == Bonus1 || l.LevelId() == Bonus2)) {
        IrAlPanelInicio();
        SetPozoMonedasPremio(0);
        progression->CargarNivel(l);
        SetTimer(static_cast<float>(SetTimerBonus));
        return;
    }
    float start = static_cast<float>(SetTimerNormal);
    if (isBonus) {
        SetIsBonus(true);
        if (progression) progression->SiguienteBonus(colaLevels);
        start = static_cast<float>(SetTimerBonus);
    } else {
        SetIsNormal(true);
    }
    IrAlPanelInicio();
    OpenFile();
    SetTimer(start);
}

void SceneController::ButtonClickRetry10() {
    const UserLevel l = CurrentLevel();
    Analytics().CustomEvent("retry_10seconds", {{"world", l.WorldId()}, {"level", l.LevelId()}});
    IrAlPanelInicio();
    OpenFile();
    SetTimer(static_cast<float>(SetTimerNormal + 10));
    StartLevel();
    if (Timer) Timer->Stop();
}

void SceneController::IrAlPanelInicio() {
    if (FileGalleryCS::instance) FileGalleryCS::instance->SetActivePivotes(false);
    SetGameStart(false);
    if (uiController) uiController->GoToMain();
    if (btnDefeatNoThanks) btnDefeatNoThanks->SetActive(false);
    DestruirTodosLosProyectiles();
    ReiniciarCanonPos();
    RefreshLevelIndicators();
    if (Timer) Timer->Stop();
    // A player who never claimed the daily reward is offered it back on the main screen.
    if (dailyReward && dailyReward->NeverClaimed()) {
        Log::Info(">>> Daily Reward after play");
        Ref<LevelDailyReward> reward = dailyReward;
        Invoke("LogingHoy", 0.2f, [reward] {
            if (reward) reward->LogingHoy();
        });
    }
}

}  // namespace vantor
