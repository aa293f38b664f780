/*
 * Fills the list of design files and keeps track of which entries are chosen. Inicializado empties
 * the list and calls CreateOBJ_ITEM for each file found until one returns false. An entry gets its
 * path and name at once, while its preview goes into previews_, which Update works through one
 * step at a time. Pressing an entry leads to SelectItem, where DesignBrowser::Select works out the
 * change and the outlines are brought into line with it.
 */
#include "tools/SelectorVXD.h"

#include <algorithm>
#include <filesystem>

#include "core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Outline.h"
#include "tools/DesignBrowser.h"
#include "tools/FileItem.h"
#include "tools/Funciones.h"

namespace fs = std::filesystem;

namespace vantor {

std::string DesignFileList::NormalPath(const std::string& nombre) {
    // Refusing separators and the two dot names keeps the result directly inside the data folder.
    // An empty name passes and gives the folder itself with a trailing slash, which Inicializado
    // uses for its listing.
    if (nombre.find_first_of("/\\") != std::string::npos || nombre == "." || nombre == "..") {
        Log::Error("Not a valid file name: " + nombre);
        return "";
    }
    return Paths::DataFolder() + "/" + nombre;
}

std::string DesignFileList::Descifra(const std::string& texto_cifrado, const std::string& sLlave) {
    return Funciones::Descifra(texto_cifrado, sLlave);
}

std::string DesignFileList::ExcluirExtension(const std::string& completo) { return Funciones::ExcluirExtension(completo); }

std::vector<std::string> DesignFileList::ConvertStringToStringArray(const std::string& texto, char union_) {
    return Funciones::ConvertStringToStringArray(texto, union_);
}

std::string DesignFileList::ConvertStringArrayToString(const std::vector<std::string>& array, const std::string& union_) {
    return Funciones::ConvertStringArrayToString(array, union_);
}

std::optional<Picture> DesignFileList::StringToTexture2D(const std::string& ImageSTR) {
    return Funciones::StringToTexture2D(ImageSTR, 350, 370);
}

void DesignFileList::Inicializado() {
    if (SceneObject* pivot = PivoteItem.Get())
        for (int i = pivot->childCount() - 1; i >= 0; --i) {
            // Hidden at once: destruction waits for the end of the frame, and this frame draws.
            pivot->GetChild(i)->SetActive(false);
            scene()->Destroy(pivot->GetChild(i));
        }
    // Both the choice and the waiting previews refer to the entries just removed, so they are
    // dropped before new ones are made.
    ChosenITEMS.clear();
    previews_.Clear();
    for (const auto& file : DesignFile::FilesWithExtension(NormalPath(""), DesignFile::kExtension))
        if (!CreateOBJ_ITEM(file)) break;
}

bool DesignFileList::CreateOBJ_ITEM(const std::string& file) {
    std::error_code ec;
    // A file deleted since the listing was taken is no reason to stop, hence true; with ec passed
    // in, exists reports trouble without throwing.
    if (!fs::exists(file, ec)) return true;
    if (!PivoteItem || !FileItem) {
        Log::Error("Design list without PivoteItem or FileItem");
        return false;
    }
    std::string error;
    // Read before anything is instantiated, so an unreadable file leaves no half-filled entry in
    // the list.
    auto entry = DesignBrowser::ReadEntry(file, DesignFile::Passphrase(), error);
    if (!entry) {
        Log::Error("Could not read the design " + fs::path(file).filename().string() + ": " + error);
        return false;
    }
    SceneObject* obj = scene()->Instantiate(FileItem.Get(), PivoteItem.Get(), false);
    obj->SetName(entry->name);
    obj->SetActive(true);
    auto* item = obj->GetComponent<vantor::FileItem>();
    if (!item) {
        Log::Error("La plantilla de la lista no tiene FileItem");
        return false;
    }
    item->ruta_str = entry->ruta;
    if (item->mini_raw) {
        // The entry starts without a picture, so that it does not show one belonging to something
        // else while its own waits in the queue.
        item->mini_raw->texture.reset();
        const std::string passphrase = DesignFile::Passphrase();
        // The path and passphrase are captured by value because the load runs in a later Update,
        // when these locals are gone.
        previews_.Add(item->mini_raw, fs::path(file).filename().string(), [file, passphrase](std::string& why) {
            return DesignBrowser::ReadPreview(file, passphrase, why, DesignBrowser::kShownWidth,
                                              DesignBrowser::kShownHeight);
        });
    }
    if (item->name_txt) item->name_txt->SetText(entry->name);
    Ref<DesignFileList> self(this);
    Ref<SceneObject> entryRef(obj);
    // A press may come after the list or the entry has been destroyed, so the listener holds Refs
    // and tests both.
    item->SelectItem_EVENT.AddListener([self, entryRef] {
        if (self && entryRef) self->SelectItem(entryRef.Get());
    });
    return true;
}

void DesignFileList::SelectItem(SceneObject* entry) {
    if (!entry) return;
    const auto change = DesignBrowser::Select(ChosenITEMS, Ref<SceneObject>(entry), MultipleSelectors);
    for (const auto& off : change.unchosen) {
        // An entry reported as both unchosen and chosen keeps its outline. Destroying it here
        // would go wrong: removal waits for the end of the frame, so the loop below would still
        // find the outline, add none, and the entry would end up without one.
        if (!off || std::find(change.chosen.begin(), change.chosen.end(), off) != change.chosen.end()) continue;
        if (auto* outline = off->GetComponent<Outline>()) scene()->Destroy(outline);
    }
    for (const auto& on : change.chosen) {
        if (on->GetComponent<Outline>()) continue;
        auto* outline = on->AddComponent<Outline>();
        outline->effectDistance = Vec2(kOutlineDistance, -kOutlineDistance);
        outline->effectColor = Color(1, 0, 0, 1);
    }
}

// The copy constructor takes over the source's references, and here they are exchanged for what
// the clone map gives for them. The choice and the queue are not copied, so a clone starts with
// both empty.
void DesignFileList::OnCloned(const CloneMap& map) {
    PivoteItem = map.Map(PivoteItem.Get());
    FileItem = map.Map(FileItem.Get());
}

}  // namespace vantor
