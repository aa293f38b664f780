// The design browser on its own (--sandbox designs): the design files of the data folder
// (--data-dir) listed, chosen and exported as on the settings screen's tools entry.
#include "app/game/Modes.h"
#include "app/game/ToolsScreen.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRendererGL.h"

namespace vantor {

bool BuildSandboxDesigns(Engine& engine, const Options&) {
    UiRendererGL::Install(engine);
    Canvas* canvas = Ui::CreateCanvas(engine.scene(), "Designs Canvas");
    BuildToolsScreen(canvas->gameObject()).root->SetActive(true);
    return true;
}

}  // namespace vantor
