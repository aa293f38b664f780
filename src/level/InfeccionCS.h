// The tuning panel of the plague and phoenix variants: it starts an infection on some cubes, or
// sets up cubes that come back, and keeps its choices in the settings store.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace vantor {

class SceneController;

class InfeccionCS : public Component {
    VANTOR_COMPONENT(InfeccionCS)
public:
    static InfeccionCS* instance;

    InfeccionCS() = default;
    InfeccionCS(const InfeccionCS& o);

    Ref<SceneController> sceneController;
    Ref<SceneObject> panel_inicio, panel_gameplay;
    Ref<Button> GameButton;
    Ref<InputField> infectadoINI_IF;  // cubes infected at the start
    Ref<InputField> velocidadINI_IF;  // seconds between two infection steps
    Ref<Slider> revivirSlider;        // percentage of cubes that come back
    Ref<InputField> esperarINI_IF;    // seconds before a blasted cube comes back
    bool isPlagueActive = false;

    void LeerDatos();
    void Activate_Plague();
    void GameFenix_V1();
    void GameFenix_V2();
    void ActiveGameButton();
    void RespwandToZero();

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vantor
