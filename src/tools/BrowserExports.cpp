/*
 * Runs the two exports of the design browser: the chosen entries become export items,
 * DesignBrowser writes them to the data folder, and the report goes to the log.
 */
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneObject.h"
#include "tools/CreateTXT.h"
#include "tools/DesignBrowser.h"
#include "tools/ExtraePNG.h"
#include "tools/FileItem.h"
#include "tools/SelectorVXD.h"

namespace vantor {
namespace {

// The chosen entries of a list as export items. The pictures shown are scaled to their slots,
// so the exports read each preview from its file again, at its own size.
std::vector<DesignBrowser::ExportItem> ItemsOf(const DesignFileList* list) {
    std::vector<DesignBrowser::ExportItem> items;
    // A missing selector gives an empty list, which the callers take as nothing chosen and end
    // without a log line.
    if (!list) return items;
    for (const auto& entry : list->ChosenITEMS) {
        const auto* item = entry ? entry->GetComponent<FileItem>() : nullptr;
        // The null preview makes ExportPictures decode the file named by ruta_str; entries that
        // have gone or carry no FileItem are left out.
        if (item) items.push_back({item->Name(), item->ruta_str, nullptr});
    }
    return items;
}

void LogReport(const DesignBrowser::ExportReport& report, const char* what) {
    for (const auto& line : report.errors) Log::Error(std::string(what) + ": " + line);
    Log::Info(std::string(what) + ": " + std::to_string(report.written.size()) + " archivos escritos");
}

}  // namespace

std::string ExtraePNG::PathPNG(const std::string& nombre) { return DesignFileList::NormalPath(nombre); }
std::string CreateTXT::PathTXT(const std::string& nombre) { return DesignFileList::NormalPath(nombre); }

void ExtraePNG::CreatingPNG() {
    const auto items = ItemsOf(selectorVXD.Get());
    if (items.empty()) return;
    LogReport(DesignBrowser::ExportPictures(items, Paths::DataFolder(), DesignFile::Passphrase()), "Exportar PNG");
}

void CreateTXT::CreatingTXT() {
    const auto items = ItemsOf(selectorVXD.Get());
    if (items.empty()) return;
    LogReport(DesignBrowser::ExportTexts(items, Paths::DataFolder(), DesignFile::Passphrase()), "Exportar TXT");
}

void ExtraePNG::OnCloned(const CloneMap& map) { selectorVXD = map.Map(selectorVXD.Get()); }
// The copy constructor leaves the clone holding the original's selector, so this replaces it with
// what the clone map gives for it.
void CreateTXT::OnCloned(const CloneMap& map) { selectorVXD = map.Map(selectorVXD.Get()); }

}  // namespace vantor
