// The level controller's outcome handlers. First version: each stops the level and reports the
// result; the result panels, sounds and rewards come with the outcome flows.
#include "core/Analytics.h"
#include "core/Log.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"
#include "progression/LevelCS.h"

namespace vantor {

namespace {
UserLevel CurrentLevel() { return LevelCS::Instance ? LevelCS::Instance->NivelActual() : UserLevel(); }
std::string LevelEvent(const UserLevel& l, const char* what) {
    return "world_" + std::to_string(l.WorldId()) + "_level_" + std::to_string(l.LevelId()) + "_" + what;
}
}  // namespace

void SceneController::EstadoGanaste() {
    const UserLevel l = CurrentLevel();
    SetGameStart(false);
    isBonus = false;
    if (warningPanel) warningPanel->SetActive(false);
    if (Timer) Timer->Stop();
    Analytics().CustomEvent(LevelEvent(l, "complete"), {{"world", l.WorldId()},
                                                        {"level", l.LevelId()},
                                                        {"ratio", ProgresoBonus()},
                                                        {"timer", Timer ? Timer->GetTime() : 0.0f}});
}

void SceneController::EstadoPerdiste() {
    const UserLevel l = CurrentLevel();
    isBonus = false;
    SetGameStart(false);
    Analytics().CustomEvent(LevelEvent(l, "failed"),
                            {{"world", l.WorldId()}, {"level", l.LevelId()}, {"ratio", ProgresoBonus()}});
}

void SceneController::EstadoGanasteSpecial() {
    SetGameStart(false);
    if (warningPanel) warningPanel->SetActive(false);
    if (Timer) Timer->Stop();
}

void SceneController::EstadoPerdisteSpecial() { Log::Info("PERDISTE UN NIVEL ESPECIAL"); }

}  // namespace vantor
