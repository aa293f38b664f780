/*
 * Marks the button of the current language and handles clicks on the language buttons. A click
 * stores the choice, moves the mark and shows the restart notice only while the choice differs
 * from the language remembered at Start; the notice picks its own wording when it is enabled.
 */
#include "localisation/SelectorIdioma.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantor {

void SelectorIdioma::InicializarBotones() {
    lastLenguage = ControladorIdioma::currentLanguage;
    const int current = static_cast<int>(ControladorIdioma::currentLanguage);
    if (current >= 0 && current <= 2) SetBotonIdioma(current);
}

void SelectorIdioma::SetIdioma(int index) {
    ControladorIdioma::SetIdioma(static_cast<IdiomaDisponibles>(index));
    SetBotonIdioma(index);
    if (!restartText) return;
    // Switching off before on lets a notice that is already showing be enabled again, so its
    // wording follows the newest choice.
    restartText->SetActive(false);
    if (lastLenguage != ControladorIdioma::currentLanguage) restartText->SetActive(true);
}

void SelectorIdioma::SetBotonIdioma(int index) {
    for (size_t i = 0; i < botones.size(); ++i) SetEnable(botones[i], static_cast<int>(i) == index);
}

void SelectorIdioma::SetEnable(ButtonIdioma& buttonIdioma, bool enable) {
    Image* image = buttonIdioma.button ? buttonIdioma.button->gameObject()->GetComponent<Image>() : nullptr;
    if (buttonIdioma.brillo) buttonIdioma.brillo->gameObject()->SetActive(enable);
    if (!image) return;
    // A button that is not selected and already has colorDesactivado keeps that colour instead of
    // looking available.
    if (enable) {
        image->color = Color(colorSeleccionado);
    } else if (Color32(image->color) != colorDesactivado) {
        image->color = Color(colorActivado);
    }
}

void RestartLenguageMsg::OnEnable() {
    Text* label = gameObject()->GetComponent<Text>();
    if (!label) return;
    switch (ControladorIdioma::currentLanguage) {
        case IdiomaDisponibles::Spanish: label->SetText("Es necesario reiniciar Vantor"); break;
        case IdiomaDisponibles::Portuguese: label->SetText("Reiniciar é necessário"); break;
        default: label->SetText("Restart is required"); break;
    }
}

}  // namespace vantor
