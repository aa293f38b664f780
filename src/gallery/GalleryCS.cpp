#include "gallery/GalleryCS.h"

#include <algorithm>
#include <filesystem>

#include "core/Log.h"
#include "engine/platform/Resources.h"
#include "localisation/ControladorIdioma.h"
#include "progression/LevelCS.h"

namespace vantor {

// ---------------------------------------------------------------- shared

std::string GalleryBase::GetTranslate(txtGalerias enumID, const std::string& defaultString) const {
    return ControladorIdioma::ObtenerTexto(TextId(enumID), defaultString);
}

void GalleryBase::ShowCard(bool visible) {
    if (gameObject()) gameObject()->SetActive(visible);
}

std::vector<Proyect> GalleryBase::LoadThumbnails() const {
    std::vector<Proyect> out;
    std::string missing;
    for (const std::string& file : Resources::ListFolder(rutaResources, {".png", ".jpg", ".jpeg"})) {
        const std::string name = std::filesystem::path(file).stem().string();
        if (Resources::Locate(std::string(TextFolder()) + "/" + name).empty()) {
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        std::shared_ptr<Texture> texture = Texture::Load(file);
        std::shared_ptr<Sprite> sprite;
        if (texture) {
            texture->name = name;
            sprite = Sprite::Create(texture, name);
        } else {
            Log::Warning("Gallery " + std::to_string(galleryIndex) + ": the thumbnail " + name +
                         " does not decode; its card shows no picture");
        }
        out.emplace_back(sprite, name, UserLevel(galleryIndex, static_cast<int>(out.size())));
    }
    if (!missing.empty())
        Log::Warning("Gallery " + std::to_string(galleryIndex) + " (" + rutaResources +
                     "): thumbnails without a design text in " + TextFolder() + "/ left out: " + missing);
    return out;
}

void GalleryBase::RefreshIconoTarjeta() {
    if (!iconCard) return;
    const int reachedWorld = LevelCS::Instance ? LevelCS::Instance->GetUltimoUserLevel().WorldId() : 0;
    iconCard->sprite = galleryIndex < reachedWorld ? spritesCard.SpriteColor() : spritesCard.SpriteGris();
}

std::shared_ptr<Texture> GalleryBase::ColorToGray(const Texture& texture) {
    auto grey = std::make_shared<Texture>(texture.width(), texture.height());
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            grey->SetPixel32(x, y, texture.GetPixel(x, y).a > 0.1f ? kSilhouette : Color32(0, 0, 0, 0));
    grey->Apply();
    return grey;
}

SpritePtr GalleryBase::ClonGray(const SpritePtr& picture) {
    if (!picture || !picture->texture) return nullptr;
    std::shared_ptr<Texture> grey = ColorToGray(*picture->texture);
    grey->name = "ClonGray";
    return Sprite::Create(grey, "ClonGray");
}

// ---------------------------------------------------------------- standard

void GalleryCS::LoadResources() {
    std::vector<Proyect> thumbnails = LoadThumbnails();
    const int t = static_cast<int>(thumbnails.size());
    const std::string where = "Gallery " + std::to_string(galleryIndex) + " (" + rutaResources + ")";
    if (t < kBonus1) {
        Log::Warning(where + ": " + std::to_string(t) + " thumbnails, fewer than five; the gallery has no designs");
        galleryProjects.clear();
        recursosCargados = true;
        return;
    }
    // The listing with an empty entry at position 5 and one appended at its end.
    const int n = t + 2;
    const int authored = static_cast<int>(galleryProjects.size());
    int length = std::min(n, authored);
    if (n <= authored) {
        // The appended empty entry is sound only on the last bonus position; elsewhere it would
        // be a design without a thumbnail.
        if (n - 1 != kBonus2) {
            length = n - 1;
            Log::Warning(where + ": " + std::to_string(t) + " thumbnails; the list ends at position " +
                         std::to_string(length - 1) + " without its last bonus slot");
        }
    }
    if (n >= authored) ShowCard(true);
    galleryProjects.assign(length, Proyect());
    int next = 0;  // the next thumbnail to place
    for (int j = 0; j < length; ++j) {
        if (IsBonusSlot(j)) {
            galleryProjects[j] = Proyect(nullptr, Proyect::BonusName(j), UserLevel(galleryIndex, j));
            // The listing's own entry at 11 is a thumbnail when the folder holds more than ten.
            if (j == kBonus2 && next < t && j != n - 1) ++next;
            continue;
        }
        if (next >= t) break;
        const Proyect& thumb = thumbnails[next++];
        galleryProjects[j] = Proyect(thumb.proyectSprite, thumb.proyectName, UserLevel(galleryIndex, j));
    }
    recursosCargados = true;
}

void GalleryCS::InitGallery() {
    if (!recursosCargados) {
        LoadResources();
        return;
    }
}

// ---------------------------------------------------------------- special

void GallerySpecialCS::LoadResources() {
    std::vector<Proyect> thumbnails = LoadThumbnails();
    const size_t n = thumbnails.size();
    if (n < galleryProjects.size()) {
        galleryProjects.resize(n);
        if (n == 0) {
            Log::Warning("Special gallery " + std::to_string(galleryIndex) + " (" + rutaResources +
                         ") has no designs; its card is hidden");
            ShowCard(false);
        }
    } else {
        ShowCard(true);
    }
    for (size_t j = 0; j < galleryProjects.size(); ++j) galleryProjects[j] = thumbnails[j];
    recursosCargados = true;
}

void GallerySpecialCS::InitGallery() {
    if (!recursosCargados) LoadResources();
}

}  // namespace vantor
