#include "progression/LevelCS.h"

#include "core/NumberFormat.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

LevelCS* LevelCS::Instance = nullptr;


std::optional<UserLevel> ParseUserLevel(std::string_view stored) {
    if (stored.empty()) return UserLevel(0, 0);
    const size_t comma = stored.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto world = NumberFormat::ParseInt(stored.substr(0, comma));
    const auto level = NumberFormat::ParseInt(stored.substr(comma + 1));
    if (!world || !level) return std::nullopt;
    return UserLevel(*world, *level);
}

UserLevel LevelCS::GetUltimoUserLevel() const {
    return ParseUserLevel(Settings().GetString(std::string(keys::prefNivelActual), "")).value_or(UserLevel(0, 0));
}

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
