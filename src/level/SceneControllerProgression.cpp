// The level controller's part in the progression: the game-finished sequence and a direct way to
// the first bonus level.
#include "level/SceneController.h"

namespace vantor {

void SceneController::SecuenciaJuegoTerminado() {
    if (tapToStartBTN) tapToStartBTN->SetActive(false);
    if (juegoTerminadoPanel) juegoTerminadoPanel->SetActive(true);
    if (progression) progression->SetNivelActual(UserLevel(0, 0));
}

void SceneController::LoadBonus() {
    if (progression) progression->SetNivelActual(UserLevel(0, 5));
}

}  // namespace vantor
