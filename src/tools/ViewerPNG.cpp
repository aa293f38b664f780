/*
 * Lists the PNG files of the data folder and loads their pictures little by little. Inicializado
 * clears the old entries and the queue, then CreateOBJ_ITEM makes an entry per file and queues a
 * load for it. Update runs one step of that queue, which is when a file is first read and decoded.
 */
#include "tools/ViewerPNG.h"

#include <filesystem>

#include "core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tools/DesignBrowser.h"
#include "tools/DesignFile.h"
#include "tools/FileItem.h"
#include "tools/Funciones.h"
#include "tools/SelectorVXD.h"

namespace fs = std::filesystem;

namespace vantor {

std::string ViewerPNG::NormalPath(const std::string& nombre) { return DesignFileList::NormalPath(nombre); }
std::string ViewerPNG::ExcluirExtension(const std::string& completo) { return Funciones::ExcluirExtension(completo); }
std::string ViewerPNG::ConvertStringArrayToString(const std::vector<std::string>& array, const std::string& union_) {
    return Funciones::ConvertStringArrayToString(array, union_);
}

void ViewerPNG::Inicializado() {
    if (SceneObject* pivot = PivoteItem.Get())
        for (int i = pivot->childCount() - 1; i >= 0; --i) {
            // Hidden at once: destruction waits for the end of the frame, and this frame draws.
            pivot->GetChild(i)->SetActive(false);
            scene()->Destroy(pivot->GetChild(i));
        }
    // Loads still waiting belong to the entries removed above.
    pictures_.Clear();
    // CreateOBJ_ITEM reports nothing back, so a file that fails does not keep the later ones from
    // being listed.
    for (const auto& file : DesignFile::FilesWithExtension(NormalPath(""), ".png")) CreateOBJ_ITEM(file);
}

void ViewerPNG::CreateOBJ_ITEM(const std::string& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    if (!PivoteItem || !FileItem) {
        Log::Error("Picture viewer without PivoteItem or FileItem");
        return;
    }
    SceneObject* obj = scene()->Instantiate(FileItem.Get(), PivoteItem.Get(), false);
    const std::string name = DesignFile::EntryName(file);
    obj->SetName(name);
    obj->SetActive(true);
    auto* item = obj->GetComponent<vantor::FileItem>();
    if (!item) return;
    item->ruta_str = file;
    if (item->mini_raw) {
        item->mini_raw->texture.reset();
        // The load captures just the path, so no file contents are held while it waits. A failed
        // read or decode leaves its reason in why for the queue's log line. The closing true asks
        // for point filtering.
        pictures_.Add(
            item->mini_raw, fs::path(file).filename().string(),
            [file](std::string& why) -> std::optional<Picture> {
                const auto bytes = DesignFile::ReadFile(file);
                if (!bytes) {
                    why = bytes.error;
                    return std::nullopt;
                }
                auto picture = PreviewImage::Decode(*bytes.value, &why);
                if (!picture) return std::nullopt;
                // Only the scaled copy is handed on; the full-size picture is freed when the load
                // returns.
                return PreviewImage::FitWithin(*picture, DesignBrowser::kShownWidth, DesignBrowser::kShownHeight);
            },
            true);
    }
    if (item->name_txt) item->name_txt->SetText(name);
}

// The copied references still name the source's objects until they are mapped here.
void ViewerPNG::OnCloned(const CloneMap& map) {
    PivoteItem = map.Map(PivoteItem.Get());
    FileItem = map.Map(FileItem.Get());
}

}  // namespace vantor
