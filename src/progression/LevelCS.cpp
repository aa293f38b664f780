#include "progression/LevelCS.h"

#include <charconv>

#include "core/SettingsStore.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

LevelCS* LevelCS::Instance = nullptr;

namespace {
std::optional<int> ParseWholeNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<UserLevel> ParseUserLevel(std::string_view stored) {
    if (stored.empty()) return UserLevel(0, 0);
    const size_t comma = stored.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto world = ParseWholeNumber(stored.substr(0, comma));
    const auto level = ParseWholeNumber(stored.substr(comma + 1));
    if (!world || !level) return std::nullopt;
    return UserLevel(*world, *level);
}

UserLevel LevelCS::GetUltimoUserLevel() const {
    return ParseUserLevel(Settings().GetString("NivelActual", "")).value_or(UserLevel(0, 0));
}

int LevelCS::LoadLevelProject(const std::string& name_project) const {
    return Settings().GetInt("ProjectLevel_" + name_project, 1);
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
