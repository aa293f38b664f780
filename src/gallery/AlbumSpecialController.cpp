#include "gallery/AlbumSpecialController.h"

#include "core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "level/SceneController.h"
#include "shell/UIController.h"

namespace vantor {

AlbumSpecialController* AlbumSpecialController::instance = nullptr;

void AlbumSpecialController::Awake() {
    RegisterInstance(instance, *this, InstanceRule::FirstWinsObjectGoes);  // a second album goes
}

void AlbumSpecialController::OnDestroy() { ReleaseInstance(instance, *this); }

void AlbumSpecialController::CargarProject(const std::string& root, const std::string& proyect_name) {
    SceneController* sc = SceneController::instance;
    if (!sc) {
        Log::Error("No se encontro SceneController");
        return;
    }
    sc->LevelSpecial = sc->progression ? sc->progression->LoadLevelProject(proyect_name) : 1;
    sc->SetIsSpecial(true);
    sc->OpenFilePreview(root, proyect_name);
    if (sc->uiController) sc->uiController->GoToMain();
}

}  // namespace vantor
