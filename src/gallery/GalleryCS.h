// The galleries of the catalogue: which designs exist and in which order they are played. A
// gallery is a component on its card of the album: `GalleryCS` for a standard gallery (one world
// of the progression, bonus slots at positions 5 and 11), `GallerySpecialCS` for a special one
// (designs played freely, each at its own level). Both share `GalleryBase`: the card's texts,
// colours and icon, the design list and the grey silhouettes of designs not yet reached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "gallery/Proyect.h"
#include "localisation/TextIds.h"

namespace vantor {

class GalleryBase : public Component {
public:
    // Resource folder of the design thumbnails; each gallery sets its own.
    std::string rutaResources = "Disenos/galeria0/";
    // Fallback texts, and the text ids looked up in the text table.
    std::string galleryName, galleryDescription;
    txtGalerias idGalleryName = txtGalerias::Empty, idGalleryDescription = txtGalerias::Empty;
    GaleriaSpriteCard spritesCard;
    int galleryIndex = 0;
    float galleryGiftIncrement = 0;
    Ref<SceneObject> proyectTemplate;  // the design card copied for each design
    Ref<SceneObject> pivoteGallery;    // the grid the design cards go under
    Ref<SceneObject> disabledImage;    // lock overlay of the card
    // The decorated title: shadow, two title tones, two light tones.
    Color shadow_1, title_1, title_2, light_1, light_2;
    Ref<Text> galleryTitle, galleryDesc;
    Color galleryLightColor, galleryBGColor;
    Ref<Image> iconCard;
    bool recursosCargados = false;
    // The design list in play order. Its length as authored is the most designs it may hold;
    // LoadResources fills it, shrinking it to what the folder has.
    std::vector<Proyect> galleryProjects;

    std::string GalleryName() const { return GetTranslate(idGalleryName, galleryName); }
    std::string GalleryDescription() const { return GetTranslate(idGalleryDescription, galleryDescription); }
    const GaleriaSpriteCard& SpritesCard() const { return spritesCard; }
    Image* IconCard() const { return iconCard.Get(); }

    // The text of the member's id (its name) in the current language, or `defaultString`.
    std::string GetTranslate(txtGalerias enumID, const std::string& defaultString) const;

    virtual void LoadResources() = 0;
    // Loads the design list if needed; once loaded, builds the design cards.
    virtual void InitGallery() = 0;
    void RefreshIconoTarjeta();

    // The flat grey silhouette of a thumbnail: every pixel with alpha above 0.1 becomes
    // (178, 169, 169, 255), every other one transparent. A new picture on every call.
    static SpritePtr ClonGray(const SpritePtr& picture);
    static std::shared_ptr<Texture> ColorToGray(const Texture& texture);
    static constexpr Color32 kSilhouette{178, 169, 169, 255};

    // The folder holding the design texts of this kind of gallery ("Disenos" or "Especial").
    virtual const char* TextFolder() const = 0;

protected:
    GalleryBase() = default;
    GalleryBase(const GalleryBase&) = default;

    // The thumbnails of `rutaResources` in name order, named after their files; a thumbnail
    // without its design text is left out (one log line names them all), one that does not
    // decode keeps its place with no picture.
    std::vector<Proyect> LoadThumbnails() const;
    void ShowCard(bool visible);
    // The grid the design cards go under (this gallery's own, else `albumGrid`), emptied of the
    // previous gallery's cards; null, with a log line naming the gallery (`kind` N), when there
    // is no grid or card template to show.
    SceneObject* EmptiedGrid(SceneObject* albumGrid, const std::string& kind);
    // The title the album shows over this gallery's cards.
    std::string TitleText() const { return galleryTitle ? galleryTitle->text() : GalleryName(); }
};

class GalleryCS : public GalleryBase {
    VANTOR_COMPONENT(GalleryCS)
public:
    GalleryCS() = default;
    GalleryCS(const GalleryCS&) = default;

    Ref<Image> borderCard;
    Color cardColor, borderColor;

    static constexpr int kBonus1 = 5, kBonus2 = 11;
    static bool IsBonusSlot(int position) { return position == kBonus1 || position == kBonus2; }

    // Thumbnails 0-4, the bonus slot Bonus[5], the following thumbnails, Bonus[11]. A folder of
    // fewer than five thumbnails is refused (an empty gallery); a list whose last entry would be
    // a design without a thumbnail loses that entry. Both with one log line.
    void LoadResources() override;
    void InitGallery() override;
    const char* TextFolder() const override { return "Disenos"; }
};

class GallerySpecialCS : public GalleryBase {
    VANTOR_COMPONENT(GallerySpecialCS)
public:
    GallerySpecialCS() = default;
    GallerySpecialCS(const GallerySpecialCS&) = default;

    SpritePtr specialBG;
    Color gallerySelectorColor, buttonColor, buttonGlowColor;

    // Every thumbnail of the folder, no bonus slots; a gallery without any is hidden.
    void LoadResources() override;
    void InitGallery() override;
    const char* TextFolder() const override { return "Especial"; }
};

}  // namespace vantor
