// The level controller's side of opening a design: it keeps the level state around the build
// and hands the cube work to its CubeBuilder.
#include "core/Log.h"
#include "level/CanonController.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"

namespace vantor {

// Copies the scene pieces and build values into the builder afresh, so a reference or setting
// changed since the last build takes effect in the next one.
void SceneController::SyncBuilder() {
    builder_.pivote = gameObject();
    builder_.ground = ground.Get();
    builder_.temporalPivote = temporalPivote.Get();
    builder_.cubeTemplate = cubeTemplate.Get();
    builder_.CubeMass = CubeMass;
    builder_.HeightCubes = HeightCubes;
    builder_.onCubeCreated = [this](SceneObject* cube) {
        if (auto* extra = cube->GetComponent<CuboExtra>()) extra->Inicializado(this);
    };
}

void SceneController::OpenFile(const std::string& nombre) {
    nombreArchivo = nombre;
    // Cleared before the build because OpenFileIO passes IsBonus() to the builder; a design opened
    // by name is therefore built as a non-bonus one.
    isBonus = false;
    OpenFile();
}

void SceneController::OpenFile() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    DetenerCorAutoRot();
    IniciarCorAutoRot();
    // The name "casa" gives "Disenos/casa". The path is set even when no such design exists, since
    // the load is only tried in the next call.
    RutaArchivo = "Disenos/" + nombreArchivo;
    OpenFilePreview(RutaArchivo, nombreArchivo);
}

void SceneController::ReOpenFile() {
    if (!specialAlbum) {
        Log::Error("ReOpenFile: no special album to open " + RutaArchivo);
        return;
    }
    specialAlbum->CargarProject(RutaArchivo, nombreArchivo);
}

void SceneController::OpenFilePreview(const std::string& NuevaRutaArchivo, const std::string& defaultName) {
    // Loaded before anything is reset, so a missing design leaves the cubes and counters on show
    // as they were.
    const auto text = CubeBuilder::LoadDesignText(NuevaRutaArchivo);
    if (!text) {
        Log::Warning("No design at " + NuevaRutaArchivo);
        return;
    }
    RutaArchivo = NuevaRutaArchivo;
    nombreArchivo = defaultName;
    // Without a progression, levelSpecial_ keeps its earlier value and the build goes on.
    if (progression)
        levelSpecial_ = progression->LoadLevelProject(nombreArchivo);
    else
        Log::Warning("OpenFilePreview: no progression to read the special level of " + nombreArchivo);
    RefreshLevelIndicators();
    ResetEnvironment();
    OpenFileIO(*text);
}

void SceneController::ResetEnvironment() {
    if (totalMonedero) {
        totalMonedero->SetText("0");
        totalMonedero->gameObject()->SetActive(true);
    }
    // Synced here as well as in OpenFileIO, because this public reset can run without a build
    // after it.
    SyncBuilder();
    builder_.ResetEnvironment();
    cantidadMaxima = 0;
    combo_.Reset();
    if (comboTXT) comboTXT->SetText("x0");
    if (CanonController* canon = LevelCannon()) {
        canon->cannonTipo = cannonType::normal;
        if (canon->botonBulletImage) canon->botonBulletImage->sprite = canon->canonballSprite;
    }
    DestruirTodosLosProyectiles();
}

void SceneController::OpenFileIO(std::string_view resource) {
    SyncBuilder();
    // Emptied before the build, so that clearing cannot drop cubes the build itself puts under
    // watch.
    playBox.Clear();
    builder_.OpenFileIO(resource, IsBonus());
    cantidadMaxima = builder_.CantidadMaxima();
}

}  // namespace vantor
