#include "progression/LevelCS.h"

#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

LevelCS* LevelCS::Instance = nullptr;

int LevelCS::LoadLevelProject(const std::string& name_project) const {
    return Settings().GetInt(keys::ProjectLevelKey(name_project), 1);
}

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
