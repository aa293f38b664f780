// The keyboard's Enter and Space on the level's screens: each screen and panel names the button
// they press (DefaultButton); Escape is back (BackButton). The start screen starts, the result
// panels play again, the settings and the design-file browser close, the shop goes back.
#include <string>

#include "app/game/LevelScene.h"
#include "app/game/VideoPanel.h"
#include "core/Log.h"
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
    const std::pair<SceneObject*, Button*> defaults[] = {
        {level.mainCanvas, level.startButton},
        {level.victoryPanel, level.victoryPlayAgain},
        {level.defeatPanel, level.defeatPlayAgain},
        {level.settingsPanel, ButtonNamed(level.settingsPanel, "Close")},
        {level.toolsScreen, ButtonNamed(level.toolsScreen, "Close")},
        {level.shopCanvas, ButtonNamed(level.shopCanvas, "Back")},
    };
    for (const auto& [panel, button] : defaults) {
        if (panel && button)
            SetDefaultButton(panel, button);
        else if (panel)
            Log::Warning("No default button on " + panel->name());
    }
}

}  // namespace vantor
