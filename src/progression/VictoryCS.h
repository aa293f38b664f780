// The victory panel of a normal level: the best combo, the time bonus and the coins of the
// victory, and the purse that counts up to them. Each time the panel opens it shows the figures,
// counts the purse from the best combo to twice it and on to the coins of the victory, and then
// pays those coins once, flying them from the panel's purse. The next button goes on to the
// next level.
#pragma once

#include <functional>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace vantor {

class SceneController;

class VictoryCS : public Component {
    VANTOR_COMPONENT(VictoryCS)
public:
    VictoryCS() = default;
    VictoryCS(const VictoryCS& o);

    static VictoryCS* instance;

    Ref<Text> totalScoreTXT;   // the coins of the victory
    Ref<Text> monederoTXT;     // the purse, counting
    Ref<Text> maxcomboTXT;     // the best combo
    Ref<Text> finalTime;       // the time bonus
    Ref<SceneController> sceneController;
    Ref<LevelWallet> wallet;
    // The level gift's step after a first-time win (the game wires it); without it, or for a
    // replayed level, the next button goes straight to the next level.
    std::function<void()> levelGift;

    int timeBonus = 0;
    int totalCoins = 0;

    // The seconds of a normal level's clock that still earn a time bonus.
    static constexpr float kTimeBonusLimit = 50.0f;
    // Frames the purse takes for each of its two counts.
    static constexpr int kCountSteps = 20;

    // Counts the purse from `prevMonto` to `newMonto` over about 20 frames.
    void RefreshMonederoTXT(int prevMonto, int newMonto);
    // Pays the victory's coins (once per opening of the panel).
    void AddMonedas();
    void NextButton();
    // Whether this opening of the panel has paid.
    bool Paid() const { return paid_; }

    // The time bonus for a clock showing `seconds`: the whole seconds under the limit, never
    // below 0; and the coins of such a victory.
    static int TimeBonus(float seconds);
    static int TotalCoins(int timeBonus, int maxCombo) { return timeBonus + 2 * maxCombo; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine CountPurse(int prevMonto, int newMonto);
    Routine Sequence();
    void ShowFigures();

    bool paid_ = false;
};

}  // namespace vantor
