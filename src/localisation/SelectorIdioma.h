// The language picker of the settings screen: one button per language, the chosen one marked by
// its glow and colour; choosing another language than the one the game started in shows the
// restart notice. The choice is stored at once and the texts follow at the next start.
#pragma once

#include <string>
#include <vector>

#include "core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "localisation/ControladorIdioma.h"

namespace vantor {

class Button;
class Image;
class SceneObject;

struct ButtonIdioma {
    std::string idioma;  // a name for authors
    Ref<Button> button;
    Ref<Image> brillo;  // the glow of the selected language
};

class SelectorIdioma : public Component {
    VANTOR_COMPONENT(SelectorIdioma)
public:
    Color32 colorActivado{255, 255, 255, 255};
    Color32 colorDesactivado{128, 128, 128, 255};
    Color32 colorSeleccionado{255, 200, 60, 255};
    // One entry per language, in IdiomaDisponibles order.
    std::vector<ButtonIdioma> botones;
    Ref<SceneObject> restartText;
    IdiomaDisponibles lastLenguage = IdiomaDisponibles::English;

    void Start() override { InicializarBotones(); }
    void InicializarBotones();
    // The click handler of language button `index`.
    void SetIdioma(int index);
    void SetBotonIdioma(int index);
    void SetEnable(ButtonIdioma& buttonIdioma, bool enable);
};

// The restart notice: when shown, says in the chosen language that the game must restart.
class RestartLenguageMsg : public Component {
    VANTOR_COMPONENT(RestartLenguageMsg)
public:
    void OnEnable() override;
};

}  // namespace vantor
