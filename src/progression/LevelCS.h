// Progression: which level is played and which comes next. First version: the current level,
// the bonus design on show and the bonus run's next step.
#pragma once

#include <optional>
#include <queue>
#include <string>
#include <string_view>

#include "core/LevelSeams.h"
#include "core/UserLevel.h"
#include "engine/scene/Component.h"

namespace vantor {

// The frontier as stored: the world and level in decimal joined by ','. An empty text reads as
// (0, 0); anything but two integers (blanks around them allowed) is nothing.
std::optional<UserLevel> ParseUserLevel(std::string_view stored);

class LevelCS : public Component, public LevelProgression {
    VANTOR_COMPONENT(LevelCS)
public:
    static LevelCS* Instance;

    UserLevel NivelActual() const override { return _nivelActual; }
    void SetNivelActual(const UserLevel& nivel) override { _nivelActual = nivel; }
    UserLevel NivelBonus() const { return _nivelBonus; }
    void SetNivelBonus(const UserLevel& nivel) { _nivelBonus = nivel; }

    // Opens the next design of the bonus run from the front of the queue; with an empty queue
    // the level timer is stopped.
    void SiguienteBonus(std::queue<int>& colaBonus) override;
    // The furthest level reached, from the store; (0, 0) when there is none.
    UserLevel GetUltimoUserLevel() const;
    // The level number of a special design ("ProjectLevel_" + name), 1 when never played.
    int LoadLevelProject(const std::string& name_project) const override;

    void Awake() override {
        if (!Instance) Instance = this;
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    UserLevel _nivelActual;
    UserLevel _nivelBonus;
};

}  // namespace vantor
