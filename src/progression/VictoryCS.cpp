/*
 * Works out a victory's coins and animates the purse up to them before paying. Opening the panel
 * clears the paid flag, computes the figures and starts the counting routine, which ends in
 * AddMonedas. The next button calls AddMonedas too, and the flag they share keeps the payment to
 * one per opening.
 */
#include "progression/VictoryCS.h"

#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/scene/SingleInstance.h"
#include "level/GameTimer.h"
#include "level/SceneController.h"

namespace vantor {

VictoryCS* VictoryCS::instance = nullptr;

VictoryCS::VictoryCS(const VictoryCS& o)
    : Component(o), totalScoreTXT(o.totalScoreTXT), monederoTXT(o.monederoTXT), maxcomboTXT(o.maxcomboTXT),
      finalTime(o.finalTime), sceneController(o.sceneController), wallet(o.wallet) {}

void VictoryCS::Awake() { RegisterInstance(instance, *this, InstanceRule::Latest); }

void VictoryCS::OnDestroy() { ReleaseInstance(instance, *this); }

int VictoryCS::TimeBonus(float seconds) {
    // A slow victory earns no time bonus; it never costs coins.
    const float left = std::trunc(kTimeBonusLimit - seconds);
    // At 12.3 s, 37.7 is cut to 37; at 70 s, -20 gives 0.
    return left > 0 ? static_cast<int>(left) : 0;
}

void VictoryCS::OnEnable() {
    paid_ = false;
    // Must come before the routine, which reads totalCoins for its second count.
    ShowFigures();
    StartRoutine(Sequence());
}

void VictoryCS::ShowFigures() {
    const SceneController* sc = sceneController.Get();
    const int best = sc ? sc->combo().maxCombo : 0;
    // Without a timer the limit itself is passed, which gives a bonus of 0.
    timeBonus = TimeBonus(sc && sc->Timer ? sc->Timer->GetTime() : kTimeBonusLimit);
    totalCoins = TotalCoins(timeBonus, best);
    if (maxcomboTXT) maxcomboTXT->SetText("x" + std::to_string(best));
    if (monederoTXT) monederoTXT->SetText(std::to_string(best));
    if (finalTime) finalTime->SetText(std::to_string(timeBonus));
    if (totalScoreTXT) totalScoreTXT->SetText(std::to_string(totalCoins));
}

// With a best combo of 4 and a time bonus of 37, the purse counts 4 to 8, then 8 to 45.
Routine VictoryCS::Sequence() {
    const int best = sceneController ? sceneController->combo().maxCombo : 0;
    co_await CountPurse(best, 2 * best);
    co_await CountPurse(2 * best, totalCoins);
    AddMonedas();
}

void VictoryCS::RefreshMonederoTXT(int prevMonto, int newMonto) { StartRoutine(CountPurse(prevMonto, newMonto)); }

Routine VictoryCS::CountPurse(int prevMonto, int newMonto) {
    const float delta = static_cast<float>(newMonto - prevMonto);
    const float step = delta / static_cast<float>(kCountSteps);
    // An equal start and end would make the step 0 and the loop endless.
    if (delta != 0) {
        // The step carries the sign of delta, so comparing magnitudes lets the purse count down as
        // well as up.
        for (float r = 0; std::fabs(r) <= std::fabs(delta); r += step) {
            co_await WaitEndOfFrame();
            if (monederoTXT) monederoTXT->SetText(std::to_string(std::lround(static_cast<float>(prevMonto) + r)));
        }
    }
    // Repeated float additions can stop short of the end, so the exact amount is written last.
    if (monederoTXT) monederoTXT->SetText(std::to_string(newMonto));
}

void VictoryCS::AddMonedas() {
    if (paid_) return;
    // Set before paying, and even when there are no coins or no wallet, so a later call does
    // nothing.
    paid_ = true;
    Log::Info("victory pays " + std::to_string(totalCoins) + " coins");
    if (wallet && totalCoins > 0) wallet->AddCoinsConAnimacion(totalCoins, 1, nullptr);
}

void VictoryCS::NextButton() {
    // Leaving before the purse has counted still pays, once.
    AddMonedas();
    SceneController* sc = sceneController.Get();
    // The gift step replaces the direct move to the next level, so it runs only for a level that
    // is not a repeat.
    if (sc && !sc->IsRepeat() && levelGift)
        levelGift();
    else if (sc)
        sc->ButtonClickNextLevel();
}

}  // namespace vantor
