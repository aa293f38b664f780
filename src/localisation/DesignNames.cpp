/*
 * Turns a design's path or file name into the name a player reads. Label and Shown make the text
 * id from the bare file name, then look up the current language's text with the English name as
 * the fallback. A design missing from the table therefore ends up under its file name.
 */
#include "localisation/DesignNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/platform/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"

namespace vantor::DesignNames {

namespace {
// The resource folders of the packaged designs.
constexpr const char* kFolders[] = {"Disenos", "Especial"};
}  // namespace

std::string FileName(std::string_view design) {
    // stem() drops the folders and the last extension. The length test below leaves something
    // after the four erased characters, so a file named just "a03_" keeps its whole name.
    std::string name = std::filesystem::path(std::string(design)).stem().string();
    // Packaged gallery designs are named "a03_manzana": a letter, two digits and an underscore.
    if (name.size() > 4 && name[3] == '_' && std::isalpha(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name[1])) && std::isdigit(static_cast<unsigned char>(name[2])))
        name.erase(0, 4);
    return name;
}

std::string TextId(std::string_view design) { return "design_" + FileName(design); }

std::string English(std::string_view design) {
    const std::string name = ControladorIdioma::TextoIngles(TextId(design));
    return name.empty() ? FileName(design) : name;
}

std::string Shown(std::string_view design) { return ControladorIdioma::ObtenerTexto(TextId(design), English(design)); }

void Label(Text& label, std::string_view design) {
    AsignarTxt* id = label.gameObject()->GetComponent<AsignarTxt>();
    if (!id) id = label.gameObject()->AddComponent<AsignarTxt>();
    id->SetId(TextId(design), English(design));
}

std::vector<std::string> PackagedTextIds() {
    std::vector<std::string> ids;
    for (const char* folder : kFolders)
        for (const std::string& file : Resources::ListFolder(folder, {".txt"})) ids.push_back(TextId(file));
    // Sorted first because std::unique drops only neighbouring repeats; "a03_manzana" and
    // "b07_manzana" share one id.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace vantor::DesignNames
