// The text id of a label: when the label is created it swaps its authored (English) text for
// the text of the current language, once. A label without one keeps its authored text.
//
// Fitting: a label with a text id keeps its authored size while its text fits its box; a longer
// text (a translation, usually) takes the largest size that fits, wrapping at spaces where the
// label wraps, down to kSmallestShare of the authored size. A text that does not fit even then
// is a text to shorten: `vantor --check-texts` lists it.
//
// A screen labels a text with its id:
//   AsignarTxt::On(Ui::CreateText(root, "Title", "Settings", 90, size), txtSetting::Setting);
//   AsignarTxt::On(hint, "HowToPlay");  // an id of ScreenTextIds() (TextIds.cpp)
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "localisation/TextIds.h"

namespace vantor {

class ContenedorTextos;
class Text;

class AsignarTxt : public Component {
    VANTOR_COMPONENT(AsignarTxt)
public:
    AsignarTxt() = default;
    AsignarTxt(const AsignarTxt&) = default;
    explicit AsignarTxt(std::string id) : stringid(std::move(id)) {}
    explicit AsignarTxt(txtComunes m) : categoria(txtCategoria::Comunes), comunes(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtMain m) : categoria(txtCategoria::Main), main(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtHelp m) : categoria(txtCategoria::Help), help(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtSetting m) : categoria(txtCategoria::Setting), setting(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtWarning m) : categoria(txtCategoria::Warning), warning(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtNews m) : categoria(txtCategoria::News), news(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtStore m) : categoria(txtCategoria::Store), store(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtTutorial m) : categoria(txtCategoria::Tutorial), tutorial(m), stringid(TextId(m)) {}
    explicit AsignarTxt(txtGalerias m) : categoria(txtCategoria::Galerias), galerias(m), stringid(TextId(m)) {}

    // Where the id was chosen from when the screen was authored; only stringid is read.
    txtCategoria categoria = txtCategoria::Comunes;
    txtComunes comunes = txtComunes::Empty;
    txtMain main = txtMain::Empty;
    txtHelp help = txtHelp::Empty;
    txtShare share = txtShare::Empty;
    txtFriend friend_ = txtFriend::Empty;
    txtSetting setting = txtSetting::Empty;
    txtWarning warning = txtWarning::Empty;
    txtError error = txtError::Empty;
    txtNews news = txtNews::Empty;
    txtStore store = txtStore::Empty;
    txtTutorial tutorial = txtTutorial::Empty;
    txtAds ads = txtAds::Empty;
    txtGalerias galerias = txtGalerias::Empty;
    std::string stringid;

    // The smallest share of its authored size a label shrinks to.
    static constexpr float kSmallestShare = 0.6f;

    void Awake() override;
    // Shows the texts of `textos` (the authored texts where it has none), fitted; for checking a
    // screen in every language without a restart.
    void Relabel(const ContenedorTextos& textos);
    // Gives the labels another id, with `authored` as their authored text, and shows its text in
    // the current language (a label whose subject changes: the design on show).
    void SetId(std::string id, const std::string& authored);
    // The authored text of each label of the object, in the order of its Text components.
    const std::vector<std::string>& authored() const { return authored_; }

    // Gives `label` the text id and returns the label (relabelled now, or when its object is
    // first shown).
    template <class Id>
    static Text* On(Text* label, Id id);

    // Lets `label` shrink from its authored size to fit its box (see above).
    static void FitToBox(Text& label);

private:
    void KeepAuthored();
    std::vector<std::string> authored_;
};

Text* LabelWithId(Text* label, AsignarTxt component);

// A label whose text the code sets: a value (a number) or a text the code looks up itself. It
// carries no text id of its own; the texts check tries the texts of `shows` (the ids the code
// looks up for it) in the label, in every language.
class CodeDrivenLabel : public Component {
    VANTOR_COMPONENT(CodeDrivenLabel)
public:
    std::vector<std::string> shows;
    // Marks `label` and returns it.
    static Text* On(Text* label, std::vector<std::string> shows = {});
};

template <class Id>
Text* AsignarTxt::On(Text* label, Id id) {
    if constexpr (std::is_convertible_v<Id, std::string_view>)
        return LabelWithId(label, AsignarTxt(std::string(std::string_view(id))));
    else
        return LabelWithId(label, AsignarTxt(id));
}

}  // namespace vantor
