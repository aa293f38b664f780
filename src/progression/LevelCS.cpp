#include "progression/LevelCS.h"

#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

LevelCS* LevelCS::Instance = nullptr;

void LevelCS::SiguienteBonus(std::queue<int>& colaBonus) {
    if (colaBonus.empty()) {
        if (SceneController::instance && SceneController::instance->Timer)
            SceneController::instance->Timer->Stop();
        return;
    }
    SetNivelBonus(UserLevel(_nivelActual.WorldId(), colaBonus.front()));
    colaBonus.pop();
}

}  // namespace vantor
