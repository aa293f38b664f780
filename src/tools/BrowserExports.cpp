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

// The chosen entries of a list as export items; `pictures` receives their previews.
std::vector<DesignBrowser::ExportItem> ItemsOf(const DesignFileList* list, std::vector<Picture>& pictures) {
    std::vector<DesignBrowser::ExportItem> items;
    if (!list) return items;
    pictures.reserve(list->ChosenITEMS.size());
    for (const auto& entry : list->ChosenITEMS) {
        const auto* item = entry ? entry->GetComponent<FileItem>() : nullptr;
        if (!item) continue;
        pictures.push_back(item->mini_raw && item->mini_raw->texture ? PreviewImage::FromTexture(*item->mini_raw->texture)
                                                                      : Picture{});
        items.push_back({item->Name(), item->ruta_str, &pictures.back()});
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
    std::vector<Picture> pictures;
    const auto items = ItemsOf(selectorVXD.Get(), pictures);
    if (items.empty()) return;
    LogReport(DesignBrowser::ExportPictures(items, Paths::DataFolder()), "Exportar PNG");
}

void CreateTXT::CreatingTXT() {
    std::vector<Picture> pictures;
    const auto items = ItemsOf(selectorVXD.Get(), pictures);
    if (items.empty()) return;
    LogReport(DesignBrowser::ExportTexts(items, Paths::DataFolder(), DesignFile::Passphrase()), "Exportar TXT");
}

void ExtraePNG::OnCloned(const CloneMap& map) { selectorVXD = map.Map(selectorVXD.Get()); }
void CreateTXT::OnCloned(const CloneMap& map) { selectorVXD = map.Map(selectorVXD.Get()); }

}  // namespace vantor
