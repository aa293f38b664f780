// Stand-ins for the level's collaborators that live in other folders: they implement the level's
// interfaces (core/LevelSeams.h) with the least behaviour the level's rules need, and record what
// the level asked of them, so the level's tests do not depend on how those folders grow.
#pragma once

#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "core/LevelSeams.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/scene/Component.h"

namespace vantor::testing {

// The progression: the current level, the designs of a bonus run opened one by one.
class FakeProgression : public Component, public LevelProgression {
    VANTOR_COMPONENT(FakeProgression)
public:
    UserLevel nivel;
    std::vector<UserLevel> bonusOpened;  // every design the bonus run asked for, in order
    int emptyQueueCalls = 0;             // asked for a next design with the queue empty

    UserLevel NivelActual() const override { return nivel; }
    void SetNivelActual(const UserLevel& n) override { nivel = n; }
    void SiguienteBonus(std::queue<int>& colaBonus) override {
        if (colaBonus.empty()) {
            ++emptyQueueCalls;
            return;
        }
        bonusOpened.emplace_back(nivel.WorldId(), colaBonus.front());
        colaBonus.pop();
    }
    UserLevel NivelBonus() const { return bonusOpened.empty() ? UserLevel() : bonusOpened.back(); }
    int LoadLevelProject(const std::string& name) const override {
        return Settings().GetInt(keys::ProjectLevelKey(name), 1);
    }
};

// The tutorial: its flag and how many steps the level asked for.
class FakeTutorial : public Component, public LevelTutorial {
    VANTOR_COMPONENT(FakeTutorial)
public:
    bool complete = true;
    int steps = 0;
    bool TutorialComplete() const override { return complete; }
    void SeeNextStep() override { ++steps; }
};

// The bonus countdown: calls back kSeconds after it starts.
class FakeCountdown : public Component, public LevelCountdown {
    VANTOR_COMPONENT(FakeCountdown)
public:
    static constexpr float kSeconds = 2.0f;
    int started = 0;
    void EmpezarContar(std::function<void()> callBack) override {
        ++started;
        Invoke("EmpezarContar", kSeconds, [callBack] {
            if (callBack) callBack();
        });
    }
};

}  // namespace vantor::testing
