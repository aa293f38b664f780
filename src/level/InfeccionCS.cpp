/*
 * Drives a panel that starts level variants through the level controller. Start fills the inputs
 * from the settings store and from the controller's respawn tuning; Activate_Plague and
 * GameFenix_V2 read them back, parse them and store valid values. Activate_Plague switches the
 * mode and infects random cubes itself, while the two GameFenix methods choose a variant and then
 * press GameButton. These three actions do nothing but log when the controller is missing.
 */
#include "level/InfeccionCS.h"

#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Random.h"
#include "level/CuboExtra.h"
#include "level/SceneController.h"

namespace vantor {

InfeccionCS* InfeccionCS::instance = nullptr;

namespace {
// LeerDatos reads these two keys and Activate_Plague writes them, so both must use the same names.
const std::string kInfectionCubes(keys::prefInfectionCubes);
const std::string kInfectionTimer(keys::prefInfectionTimer);
}  // namespace

// isPlagueActive is left out, so a clone starts with it false.
InfeccionCS::InfeccionCS(const InfeccionCS& o)
    : Component(o), sceneController(o.sceneController), panel_inicio(o.panel_inicio),
      panel_gameplay(o.panel_gameplay), GameButton(o.GameButton), infectadoINI_IF(o.infectadoINI_IF),
      velocidadINI_IF(o.velocidadINI_IF), revivirSlider(o.revivirSlider), esperarINI_IF(o.esperarINI_IF) {}

void InfeccionCS::OnDestroy() { ReleaseInstance(instance, *this); }

// The copy constructor takes over the source's references as they are; here each one is passed
// through the clone map.
void InfeccionCS::OnCloned(const CloneMap& map) {
    sceneController = map.Map(sceneController.Get());
    panel_inicio = map.Map(panel_inicio.Get());
    panel_gameplay = map.Map(panel_gameplay.Get());
    GameButton = map.Map(GameButton.Get());
    infectadoINI_IF = map.Map(infectadoINI_IF.Get());
    velocidadINI_IF = map.Map(velocidadINI_IF.Get());
    revivirSlider = map.Map(revivirSlider.Get());
    esperarINI_IF = map.Map(esperarINI_IF.Get());
}

void InfeccionCS::Start() {
    RegisterInstance(instance, *this, InstanceRule::FirstStays);
    LeerDatos();
}

void InfeccionCS::LeerDatos() {
    SettingsStore& store = Settings();
    if (infectadoINI_IF)
        infectadoINI_IF->SetText(store.HasKey(kInfectionCubes) ? std::to_string(store.GetInt(kInfectionCubes))
                                                                  : "1");
    if (velocidadINI_IF)
        velocidadINI_IF->SetText(store.HasKey(kInfectionTimer)
                                     ? NumberFormat::Float(store.GetFloat(kInfectionTimer))
                                     : "1");
    if (!sceneController) {
        Log::Warning("InfeccionCS: no level controller");
        return;
    }
    // The slider and the wait field below show the controller's values, so it has to read the
    // store first.
    sceneController->ReadRespawnTuning();
    if (revivirSlider) revivirSlider->SetValue(static_cast<float>(sceneController->RespwandCubes()));
    if (esperarINI_IF) esperarINI_IF->SetText(NumberFormat::Float(sceneController->RespwandTimer()));
}

void InfeccionCS::Activate_Plague() {
    if (!sceneController) {
        Log::Warning("Activate_Plague: no level controller");
        return;
    }
    isPlagueActive = true;
    if (panel_inicio) panel_inicio->SetActive(false);
    if (panel_gameplay) panel_gameplay->SetActive(true);
    SceneController& sc = *sceneController;
    sc.SetGameStart(true);
    // Given false, these two setters only clear their flags; the call with true below applies a
    // whole mode.
    sc.SetIsBonus(false);
    sc.SetIsNormal(false);
    sc.SetIsSpecial(true);
    // Choosing the special mode sets comboActivado to false, so this call has to come after it.
    sc.SetComboActivado(true);

    const std::string stepText = velocidadINI_IF ? velocidadINI_IF->text() : "";
    const std::string countText = infectadoINI_IF ? infectadoINI_IF->text() : "";
    const auto step = NumberFormat::ParseFloat(stepText);
    const auto count = NumberFormat::ParseInt(countText);
    // Both inputs must parse before a cube is touched or a value is stored, so a bad entry leaves
    // the saved settings as they were.
    if (!step || !count) {
        Log::Warning("Activate_Plague: not valid: cubes '" + countText + "', time '" + stepText + "'");
        return;
    }

    std::vector<CuboExtra*> candidates = sc.gameObject()->GetComponentsInChildren<CuboExtra>();
    std::erase_if(candidates, [](CuboExtra* c) { return !c->isActiveAndEnabled(); });
    // Draws without replacement: a picked cube leaves the list, so none is infected twice, and the
    // loop ends early when the list runs out. A count of 5 with 3 candidates infects 3; a count of
    // 0 or less infects none.
    for (int i = 0; i < *count && !candidates.empty(); ++i) {
        const int index = Random::Range(0, static_cast<int>(candidates.size()));
        CuboExtra* cube = candidates[index];
        candidates.erase(candidates.begin() + index);
        cube->infect = true;
        cube->RespwandTimer = *step;
        cube->InfectarCubo();
    }

    SettingsStore& store = Settings();
    store.SetInt(kInfectionCubes, *count);
    store.SetFloat(kInfectionTimer, *step);
    store.Flush();
}

void InfeccionCS::GameFenix_V1() {
    if (!sceneController) {
        Log::Warning("GameFenix_V1: no level controller");
        return;
    }
    sceneController->ChooseFenixVariant(1);
    ActiveGameButton();
}

void InfeccionCS::GameFenix_V2() {
    if (!sceneController) {
        Log::Warning("GameFenix_V2: no level controller");
        return;
    }
    SceneController& sc = *sceneController;
    // The share is taken before the wait is checked, so it stays on the controller even if the
    // wait is refused. The cast drops the fraction: 37.9 becomes 37.
    if (revivirSlider) sc.SetRespwandCubes(static_cast<int>(revivirSlider->value()));
    const std::string waitText = esperarINI_IF ? esperarINI_IF->text() : "";
    const auto wait = NumberFormat::ParseFloat(waitText);
    if (!wait) {
        Log::Warning("GameFenix_V2: the wait is not valid: '" + waitText + "'");
        return;
    }
    // Both values are stored together, so without a slider the share already held is written
    // again.
    sc.StoreRespawnTuning(sc.RespwandCubes(), *wait);
    sc.ChooseFenixVariant(2);
    ActiveGameButton();
}

void InfeccionCS::ActiveGameButton() {
    if (!GameButton) {
        Log::Warning("ActiveGameButton: no GameButton");
        return;
    }
    GameButton->Press();
}

void InfeccionCS::RespwandToZero() {
    if (sceneController) sceneController->SetRespwandCubes(0);
}

}  // namespace vantor
