// The keyboard's Enter and Space on the level's screens: each screen and panel names the button
// they press (DefaultButton); Escape is back (BackButton). The start screen starts, the result
// panels go on (next, play again, continue, restart), the settings, the tuning screen and the
// design-file browser close, the shop goes back, the daily reward and the gift claim.
#include <string>
#include <utility>
#include <vector>

#include "app/game/LevelScene.h"
#include "app/game/VideoPanel.h"
#include "core/Log.h"
#include "economy/DailyReward.h"
#include "economy/LevelGift.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "shell/DefaultButton.h"

namespace vantor {

namespace {
Button* ButtonNamed(SceneObject* root, const std::string& path) {
    SceneObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
}
}  // namespace

void BuildKeyboardDefaults(LevelScene& level) {
    level.engine->scene().CreateObject("Default Keys")->AddComponent<DefaultKeyListener>();
    SceneObject* daily = level.dailyReward ? level.dailyReward->panelReward.Get() : nullptr;
    SceneObject* dailyWon = level.dailyReward ? level.dailyReward->panelYouWon.Get() : nullptr;
    SceneObject* gift = level.levelGift ? level.levelGift->giftPanel.Get() : nullptr;
    // Each panel's buttons that take turns, the first on show answering: the victory card's
    // "Next" when the galleries are played, its "Play again" otherwise; the gift's claim, then
    // its "Use now", then "Next"; the bonus's "Claim x3" (a video), then "No thanks".
    const std::pair<SceneObject*, std::vector<Button*>> defaults[] = {
        {level.mainCanvas, {level.startButton}},
        {level.victoryPanel, {level.victoryNext, level.victoryPlayAgain}},
        {level.defeatPanel, {level.defeatPlayAgain}},
        {level.settingsPanel, {ButtonNamed(level.settingsPanel, "SafeArea/Close")}},
        {level.toolsScreen, {ButtonNamed(level.toolsScreen, "Close")}},
        {level.tuningScreen, {ButtonNamed(level.tuningScreen, "Close")}},
        {level.shopCanvas, {ButtonNamed(level.shopCanvas, "Back")}},
        {daily, {level.dailyClaim}},
        {dailyWon, {level.dailyUseNow}},
        {gift, {level.giftClaim, level.giftUseNow, level.giftNext}},
        {level.bonusPanel, {level.bonusX3, level.bonusNoThanks}},
        {level.specialPanel, {level.specialNext}},
        {level.unlockedPanel, {level.unlockedContinue}},
        {level.finishedPanel, {level.finishedRestart}},
    };
    for (const auto& [panel, buttons] : defaults) {
        if (!panel) continue;
        bool any = false;
        for (Button* b : buttons) any = any || b;
        if (any)
            SetDefaultButtons(panel, buttons);
        else
            Log::Warning("No default button on " + panel->name());
    }
    // Each tutorial pop-up: its own button.
    for (Button* ok : level.tutorialButtons)
        if (ok && ok->gameObject()->parent()) SetDefaultButton(ok->gameObject()->parent(), ok);
}

}  // namespace vantor
