// The design-file lists of the design browser: every design file of the data folder as an entry
// (preview and name) under PivoteItem, made from the FileItem template, rebuilt whenever the
// list is enabled; pressing entries chooses one or, with MultipleSelectors, several, outlined in
// red. SelectorVXD feeds the picture export, SelectorVXD_TXT the text export. The entries come at
// once; their previews follow one a frame, scaled to the size they are shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "tools/PreviewImage.h"
#include "tools/PreviewQueue.h"

namespace vantor {

class SceneObject;

class DesignFileList : public Component {
public:
    DesignFileList() = default;
    DesignFileList(const DesignFileList& o)
        : Component(o), PivoteItem(o.PivoteItem), FileItem(o.FileItem), MultipleSelectors(o.MultipleSelectors) {}

    Ref<SceneObject> PivoteItem;                // container of the entries
    Ref<SceneObject> FileItem;                  // entry template, carrying a FileItem
    std::vector<Ref<SceneObject>> ChosenITEMS;  // the choice, in the order chosen
    bool MultipleSelectors = false;

    // Clears the choice and the entries and lists the data folder's design files again. A file
    // that cannot be read stops the listing there, with a log line; earlier entries stay.
    void Inicializado();
    // Adds the entry of one design file, its preview to come; false (with a log line) when the
    // file cannot be read. A file that no longer exists is skipped (true).
    bool CreateOBJ_ITEM(const std::string& file);
    // Previews still to be decoded.
    size_t PreviewsWaiting() const { return previews_.waiting(); }
    // Chooses or unchooses an entry (see DesignBrowser::Select); chosen entries get a red outline.
    void SelectItem(SceneObject* entry);

    static std::string NormalPath(const std::string& nombre);
    static std::string Descifra(const std::string& texto_cifrado, const std::string& sLlave);
    static std::string ExcluirExtension(const std::string& completo);
    static std::vector<std::string> ConvertStringToStringArray(const std::string& texto, char union_);
    static std::string ConvertStringArrayToString(const std::vector<std::string>& array, const std::string& union_);
    static std::optional<Picture> StringToTexture2D(const std::string& ImageSTR);

    void OnEnable() override { Inicializado(); }
    void Update() override { previews_.Step(); }
    void OnCloned(const CloneMap& map) override;

    // The outline of a chosen entry.
    static constexpr float kOutlineDistance = 25.0f;

private:
    PreviewQueue previews_;
};

class SelectorVXD : public DesignFileList {
    VANTOR_COMPONENT(SelectorVXD)
public:
    SelectorVXD() = default;
    SelectorVXD(const SelectorVXD&) = default;
};

class SelectorVXD_TXT : public DesignFileList {
    VANTOR_COMPONENT(SelectorVXD_TXT)
public:
    SelectorVXD_TXT() = default;
    SelectorVXD_TXT(const SelectorVXD_TXT&) = default;
};

}  // namespace vantor
