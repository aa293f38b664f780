/*
 * Swaps the texts of an object's labels for those of a text id and lets them shrink to fit. The
 * authored texts are captured before the first swap, because a later relabel falls back to them.
 * Relabel reads the table it is given, while Awake and SetId ask ControladorIdioma.
 */
#include "localisation/AsignarTxt.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "localisation/ControladorIdioma.h"

namespace vantor {

void AsignarTxt::FitToBox(Text& label) {
    // A label authored with its own best-fit range keeps it.
    if (!label.bestFit() && label.shrinkToFit() == 0) label.SetShrinkToFit(kSmallestShare);
}

void AsignarTxt::KeepAuthored() {
    // Awake and Relabel both call this; capturing again would record translated texts as authored
    // ones.
    if (!authored_.empty()) return;
    for (Text* label : gameObject()->GetComponents<Text>()) authored_.push_back(label->text());
}

void AsignarTxt::Awake() {
    KeepAuthored();
    // The plain label first, then a formatted one; here both are Text components.
    for (Text* label : gameObject()->GetComponents<Text>()) {
        label->SetText(ControladorIdioma::ObtenerTexto(stringid, label->text()));
        FitToBox(*label);
    }
}

void AsignarTxt::Relabel(const ContenedorTextos& textos) {
    KeepAuthored();
    const std::optional<std::string> text = textos.ObtenerTexto(stringid);
    const std::vector<Text*> labels = gameObject()->GetComponents<Text>();
    for (size_t i = 0; i < labels.size(); ++i) {
        // A label added after the capture has no authored entry, so its present text stands in.
        const std::string& fallback = i < authored_.size() ? authored_[i] : labels[i]->text();
        labels[i]->SetText(text && !text->empty() ? *text : fallback);
        FitToBox(*labels[i]);
    }
}

void AsignarTxt::SetId(std::string id, const std::string& authored) {
    stringid = std::move(id);
    const std::vector<Text*> labels = gameObject()->GetComponents<Text>();
    // Replaces the captured texts, so a later Relabel falls back to the new subject's text.
    authored_.assign(labels.size(), authored);
    const std::string shown = ControladorIdioma::ObtenerTexto(stringid, authored);
    for (Text* label : labels) {
        label->SetText(shown);
        FitToBox(*label);
    }
}

Text* LabelWithId(Text* label, AsignarTxt component) {
    if (!label) return nullptr;
    label->gameObject()->AddComponent<AsignarTxt>(std::move(component));
    return label;
}

Text* CodeDrivenLabel::On(Text* label, std::vector<std::string> shows) {
    if (!label) return nullptr;
    auto* marked = label->gameObject()->GetComponent<CodeDrivenLabel>();
    if (!marked) marked = label->gameObject()->AddComponent<CodeDrivenLabel>();
    // Ids are added to those of earlier calls on the same label.
    for (std::string& id : shows) marked->shows.push_back(std::move(id));
    return label;
}

}  // namespace vantor
