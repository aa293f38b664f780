// The text id of a label: when the label is created it swaps its authored (English) text for
// the text of the current language, once. A label without one keeps its authored text.
//
// A screen labels a text with its id:
//   AsignarTxt::On(Ui::CreateText(root, "Title", "Settings", 90, size), txtSetting::Setting);
//   AsignarTxt::On(hint, "HowToPlay");  // an id of ScreenTextIds() (TextIds.cpp)
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"
#include "localisation/TextIds.h"

namespace vantor {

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

    void Awake() override;

    // Gives `label` the text id and returns the label (relabelled now, or when its object is
    // first shown).
    template <class Id>
    static Text* On(Text* label, Id id);
};

Text* LabelWithId(Text* label, AsignarTxt component);

template <class Id>
Text* AsignarTxt::On(Text* label, Id id) {
    if constexpr (std::is_convertible_v<Id, std::string_view>)
        return LabelWithId(label, AsignarTxt(std::string(std::string_view(id))));
    else
        return LabelWithId(label, AsignarTxt(id));
}

}  // namespace vantor
