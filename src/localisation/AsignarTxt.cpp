#include "localisation/AsignarTxt.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "localisation/ControladorIdioma.h"

namespace vantor {

void AsignarTxt::Awake() {
    // The plain label first, then a formatted one; here both are Text components.
    for (Text* label : gameObject()->GetComponents<Text>())
        label->SetText(ControladorIdioma::ObtenerTexto(stringid, label->text()));
}

Text* LabelWithId(Text* label, AsignarTxt component) {
    if (!label) return nullptr;
    label->gameObject()->AddComponent<AsignarTxt>(std::move(component));
    return label;
}

}  // namespace vantor
