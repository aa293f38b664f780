// The game's own scene. For now: the main camera over an empty stage.
#include "app/game/Modes.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace vantor {

bool BuildMainScene(Engine& engine, const Options&) {
    SceneObject* cam = engine.scene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition(Vec3(0, 5, -20));
    cam->AddComponent<Camera>();
    return true;
}

}  // namespace vantor
