// The level controller's part in the progression: the game-finished sequence and its restart.
#include "level/SceneController.h"
#include "progression/LevelCS.h"

namespace vantor {

void SceneController::SecuenciaJuegoTerminado() {
    if (tapToStartBTN) tapToStartBTN->SetActive(false);
    if (juegoTerminadoPanel) juegoTerminadoPanel->SetActive(true);
    if (LevelCS::Instance) LevelCS::Instance->SetNivelActual(UserLevel(0, 0));
}

void SceneController::RestartGame() {
    if (LevelCS::Instance) LevelCS::Instance->RestartGame();
    if (tapToStartBTN) tapToStartBTN->SetActive(true);
    if (juegoTerminadoPanel) juegoTerminadoPanel->SetActive(false);
}

void SceneController::LoadBonus() {
    if (LevelCS::Instance) LevelCS::Instance->SetNivelActual(UserLevel(0, 5));
}

}  // namespace vantor
