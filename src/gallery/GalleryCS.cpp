/*
 * Turns a folder of thumbnails into an ordered design list, and that list into cards on a grid.
 * LoadResources fills galleryProjects and sets recursosCargados; InitGallery then copies the
 * template once per entry, sets each card's state and reports to the album, which gets the title
 * and a pick of the first card. A standard gallery loads on one InitGallery call and builds on a
 * later one, while a special gallery does both in the same call. Standard cards are opened, greyed
 * or locked against the furthest level held by LevelCS; special cards only take their own level
 * from it.
 */
#include "gallery/GalleryCS.h"

#include <algorithm>
#include <filesystem>

#include "core/Log.h"
#include "engine/scene/Scene.h"
#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "gallery/ProyectCardCS.h"
#include "engine/platform/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/ShownPictures.h"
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

// The gallery's own grid wins over the album's. The checks come before any card is removed, so a
// failed call leaves the earlier cards in place.
SceneObject* GalleryBase::EmptiedGrid(SceneObject* albumGrid, const std::string& kind) {
    SceneObject* grid = pivoteGallery ? pivoteGallery.Get() : albumGrid;
    if (!grid || !proyectTemplate || !scene()) {
        Log::Warning(kind + std::to_string(galleryIndex) + " has no card grid or card template to show");
        return nullptr;
    }
    // The previous gallery's cards leave the grid's layout at once; they go at the frame's end.
    for (SceneObject* old : grid->children()) {
        old->SetActive(false);
        scene()->Destroy(old);
    }
    return grid;
}

std::vector<Proyect> GalleryBase::LoadThumbnails() const {
    std::vector<Proyect> out;
    std::string missing;
    for (const std::string& file : Resources::ListFolder(rutaResources, {".png", ".jpg", ".jpeg"})) {
        const std::string name = std::filesystem::path(file).stem().string();
        // A design is playable only with its text, so the thumbnail's name without extension must
        // match a resource in TextFolder().
        if (Resources::Locate(std::string(TextFolder()) + "/" + name).empty()) {
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        // Decoded when a card first shows it: the album holds every gallery's thumbnails from the start.
        std::vector<uint8_t> bytes;
        std::shared_ptr<Sprite> sprite;
        if (ImageCodec::ReadFile(file, bytes)) sprite = ShownPictures::DecodeLater(std::move(bytes), name);
        if (!sprite) {
            Log::Warning("Gallery " + std::to_string(galleryIndex) + ": the thumbnail " + name +
                         " does not decode; its card shows no picture");
        }
        // The position counts only the thumbnails kept so far: with files a, b and c and no text
        // for b, a gets 0 and c gets 1.
        out.emplace_back(sprite, name, UserLevel(galleryIndex, static_cast<int>(out.size())));
    }
    if (!missing.empty())
        Log::Warning("Gallery " + std::to_string(galleryIndex) + " (" + rutaResources +
                     "): thumbnails without a design text in " + TextFolder() + "/ left out: " + missing);
    return out;
}

void GalleryBase::RefreshIconoTarjeta() {
    if (!iconCard) return;
    // Without a LevelCS the reached world counts as 0, so gallery 0 and later ones show grey. With
    // world 2 reached, galleries 0 and 1 are coloured and gallery 2 is still grey.
    const int reachedWorld = LevelCS::Instance ? LevelCS::Instance->GetUltimoUserLevel().WorldId() : 0;
    iconCard->sprite = galleryIndex < reachedWorld ? spritesCard.SpriteColor() : spritesCard.SpriteGris();
}

std::shared_ptr<Texture> GalleryBase::ColorToGray(const Texture& texture) {
    // Thumbnails are decoded late, so a waiting picture has to be painted before the loop below
    // reads its pixels.
    ShownPictures::PaintIfWaiting(&texture);
    auto grey = std::make_shared<Texture>(texture.width(), texture.height());
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            grey->SetPixel32(x, y, texture.GetPixel(x, y).a > 0.1f ? kSilhouette : Color32(0, 0, 0, 0));
    grey->Apply();
    return grey;
}

// A missing picture gives null instead of a silhouette, so callers can pass on a thumbnail that
// did not decode.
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
    // The first bonus slot sits at position 5 and needs five designs before it. The refused
    // gallery still counts as loaded, so InitGallery does not read the folder again.
    if (t < kBonus1) {
        Log::Warning(where + ": " + std::to_string(t) + " thumbnails, fewer than five; the gallery has no designs");
        galleryProjects.clear();
        recursosCargados = true;
        return;
    }
    // The listing with an empty entry at position 5 and one appended at its end.
    const int n = t + 2;
    // The list's present length is the upper limit, so running this again on a filled list can
    // keep or shrink it but never lengthen it.
    const int authored = static_cast<int>(galleryProjects.size());
    int length = std::min(n, authored);
    if (n <= authored) {
        // The appended empty entry is sound only on the last bonus position; elsewhere it would
        // be a design without a thumbnail.
        if (n - 1 != kBonus2) {
            // With 7 thumbnails and 12 authored places, n is 9 and the list is cut to 8: five
            // designs, the bonus at 5, then two designs. With 10 thumbnails n is 12, its last
            // entry is position 11, and all 12 stay.
            length = n - 1;
            Log::Warning(where + ": " + std::to_string(t) + " thumbnails; the list ends at position " +
                         std::to_string(length - 1) + " without its last bonus slot");
        }
    }
    if (n >= authored) ShowCard(true);
    galleryProjects.assign(length, Proyect());
    // It runs apart from j because bonus slots take no thumbnail. With 12 thumbnails and 20
    // authored places, positions 6 to 10 take thumbnails 5 to 9, the bonus at 11 replaces
    // thumbnail 10, and position 12 takes thumbnail 11.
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
    // This call only loads: no cards are built until InitGallery is called again.
    if (!recursosCargados) {
        LoadResources();
        return;
    }
    AlbumController* album = AlbumController::instance;
    SceneObject* grid = EmptiedGrid(album ? album->pivoteGallery.Get() : nullptr, "Gallery ");
    if (!grid) return;
    // EmptiedGrid returned a grid, so the scene and the card template are known to exist from here
    // on.
    Scene& world = *scene();
    if (album) album->Update_TitleManager(TitleText(), shadow_1, title_1, title_2, light_1, light_2);
    const UserLevel reached = LevelCS::Instance ? LevelCS::Instance->GetUltimoUserLevel() : UserLevel();
    std::string unavailable;
    for (size_t j = 0; j < galleryProjects.size(); ++j) {
        const Proyect& entry = galleryProjects[j];
        const int position = static_cast<int>(j);
        SceneObject* copy = world.Instantiate(proyectTemplate.Get(), grid, false);
        copy->SetActive(true);
        ProyectCardCS* card = copy->GetComponent<ProyectCardCS>();
        if (!card) continue;
        card->projectName = entry.proyectName;
        card->nivel = entry.nivel;
        card->grayPreview = false;
        const bool bonus = IsBonusSlot(position);
        if (bonus) {
            card->EnableItemBonus();
        } else {
            if (card->projectImage) card->projectImage->sprite = entry.proyectSprite;
            card->EnableItem();
        }
        // Galleries before the reached world stay fully open. In gallery 2 with level 6 of world 2
        // reached, positions 0 to 5 are open, 6 shows its silhouette and 7 onwards are locked; a
        // reached bonus slot keeps its icon. This follows the enabling above because locking
        // overwrites what enabling set.
        if (galleryIndex >= reached.WorldId()) {
            if (position > reached.LevelId()) {
                if (bonus) card->BlockItemBonus();
                else card->BlockItem();
            } else if (position == reached.LevelId() && !bonus) {
                if (card->projectImage) card->projectImage->sprite = ClonGray(entry.proyectSprite);
                card->grayPreview = true;
            }
        }
        // A design whose thumbnail did not decode shows as a card that cannot be chosen.
        if (!bonus && !entry.proyectSprite && !card->cardBlocked) {
            // Only cards that would otherwise be open get here, so the log line does not name
            // designs the progression has locked anyway.
            card->BlockItem();
            unavailable += (unavailable.empty() ? "" : ", ") + entry.proyectName;
        }
        if (position == 0 && album) album->PickItem(card);
    }
    if (!unavailable.empty())
        Log::Warning("Gallery " + std::to_string(galleryIndex) + ": no picture for " + unavailable + "; shown locked");
}

// ---------------------------------------------------------------- special

void GallerySpecialCS::LoadResources() {
    std::vector<Proyect> thumbnails = LoadThumbnails();
    const size_t n = thumbnails.size();
    // The authored length is again the limit: a list of 6 shrinks to 4 for 4 thumbnails, and keeps
    // only the first 6 of 9.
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
    // Unlike the standard gallery, this one goes straight on to build its cards after loading.
    if (!recursosCargados) LoadResources();
    AlbumSpecialController* album = AlbumSpecialController::instance;
    SceneObject* grid = EmptiedGrid(album ? album->pivoteGallery.Get() : nullptr, "Special gallery ");
    if (!grid) return;
    Scene& world = *scene();
    if (album) album->Update_TitleManager(TitleText(), shadow_1, title_1, title_2, light_1, light_2);
    for (size_t j = 0; j < galleryProjects.size(); ++j) {
        const Proyect& entry = galleryProjects[j];
        const int lvl = LevelCS::Instance ? LevelCS::Instance->LoadLevelProject(entry.proyectName) : 1;
        SceneObject* copy = world.Instantiate(proyectTemplate.Get(), grid, false);
        copy->SetActive(true);
        ProyectCardSpecialCS* card = copy->GetComponent<ProyectCardSpecialCS>();
        if (!card) continue;
        if (card->projectImage) card->projectImage->sprite = entry.proyectSprite;
        if (card->selector)
            if (auto* frame = card->selector->GetComponent<Image>()) frame->color = gallerySelectorColor;
        card->projectName = entry.proyectName;
        card->nivel = entry.nivel;
        card->EnableItem(lvl);
        // The same path LoadThumbnails checked for the design's text; the album hands it to
        // CargarProject when the card is played.
        card->rootFile = "Especial/" + entry.proyectName;
        if (card->levelTop) card->levelTop->SetText(std::to_string(lvl));
        // The pick comes last because it resets the card through its stored level and then paints
        // the selected look, which a later EnableItem would overwrite.
        if (j == 0 && album) album->PickItem(card);
    }
}

}  // namespace vantor
