// The result panels' actions on the level controller: on to the next level, the bonus pot
// credited (tripled after a video) or the bonus run once more, the next level of a special
// design, and the gallery-unlocked panel. A bonus panel starts at most one credit: its buttons
// are switched off as the credit starts, and a second press is refused.
#include <algorithm>

#include "core/Analytics.h"
#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

void SceneController::ButtonClickNextLevel() {
    isBonus = false;
    IrAlPanelInicio();
    SetTimer(static_cast<float>(SetTimerNormal));
    if (progression) progression->SiguienteNivel();
}

bool SceneController::StartBonusCredit() {
    if (bonusCreditStarted_) {
        Log::Info("The bonus pot is already being credited");
        return false;
    }
    bonusCreditStarted_ = true;
    return true;
}

void SceneController::ButtonClickMultiplicarx3() {
    if (!StartBonusCredit()) return;
    Analytics().CustomEvent(LevelEvent(CurrentLevel(), "multiplicarX3"));
    SetPozoMonedasPremio(3 * std::max(PozoMonedasPremio(), 0));
    if (resultPanels) resultPanels->ShowBonusPot(PozoMonedasPremio());
    Ref<SceneController> self(this);
    const auto next = [self] {
        if (self) self->ContinueAfterBonus();
    };
    if (resultPanels) resultPanels->CloseBonusButtons();
    isRepeat_ = false;
    if (wallet && PozoMonedasPremio() > 0)
        wallet->AddCoinsConAnimacion(PozoMonedasPremio(), 0, next);
    else
        next();
}

void SceneController::ButtonClickNoThanksBonus() {
    if (!StartBonusCredit()) return;
    Log::Info("inicio del no gracias");
    Ref<SceneController> self(this);
    const auto next = [self] {
        if (self) self->ContinueAfterBonus();
    };
    if (resultPanels) resultPanels->CloseBonusButtons();
    if (PozoMonedasPremio() <= 0 || !wallet)
        next();
    else
        wallet->AddCoinsConAnimacion(PozoMonedasPremio(), 0, next);
}

void SceneController::ContinueAfterBonus() {
    isRepeat_ = false;
    const UserLevel l = CurrentLevel();
    const int galleries = progression ? progression->GalleryCount() : 0;
    SetPozoMonedasPremio(0);
    isBonus = false;
    if (resultPanels) resultPanels->CloseBonusVictory();
    if (l.WorldId() < galleries - 1 && l.LevelId() > 10) {
        // The unlocked panel stays on top; its own button goes back to the main screen.
        GalleryUnlockedInit(l.WorldId());
    } else {
        IrAlPanelInicio();
    }
    if (progression) progression->SiguienteNivel();
}

void SceneController::ButtonClickRepetirBonusConVideo() {
    if (!StartBonusCredit()) return;
    const UserLevel l = CurrentLevel();
    Analytics().CustomEvent(LevelEvent(l, "repeatBonusVideo"));
    if (resultPanels) {
        resultPanels->CloseBonusButtons();
        resultPanels->CloseBonusVictory();
    }
    // The pot is kept: the second run adds to it.
    if (progression) progression->CargarNivel(l);
    SetCanPlayAgainBonus(false);
    IrAlPanelInicio();
}

void SceneController::ButtonClickNextSpecial() {
    const UserLevel l = CurrentLevel();
    Analytics().CustomEvent("retry_10seconds", {{"world", l.WorldId()}, {"level", l.LevelId()}});
    if (resultPanels) resultPanels->CloseSpecialVictory();
    IrAlPanelInicio();
    ReOpenFile();
    SetTimer(static_cast<float>(SetTimerNormal));
    StartLevel();
    if (Timer) Timer->Stop();
}

void SceneController::GotoMainSpecial() {
    if (resultPanels) resultPanels->CloseSpecialVictory();
    // The furthest standard level; while the game-finished marker stands, the first level
    // (played without moving the frontier).
    if (progression) {
        const UserLevel frontier = progression->GetUltimoUserLevel();
        progression->SetNivelActual(progression->CheckSiCompletasteTodo(frontier) ? UserLevel(0, 0) : frontier);
    }
    IrAlPanelInicio();
}

void SceneController::GalleryUnlockedInit(int i) {
    if (resultPanels) resultPanels->OpenGalleryUnlocked(i);
}

void SceneController::DevMostrarVisorVictoria() {
    if (FileGalleryCS* preview = FileGalleryCS::instance) {
        preview->AbrirGirar(nombreArchivo, false, true, "Disenos");
        preview->SetActivePivotes(true);
    }
}

void SceneController::ReiniciarDiseño() { OpenFile(); }

}  // namespace vantor
