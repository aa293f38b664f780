// The standard album: the gallery cards in world order, each locked or open against the
// furthest level reached. It is also the catalogue the progression reads (which galleries
// exist, their designs, their level-gift share).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "gallery/GalleryCS.h"
#include "progression/LevelCatalogue.h"

namespace vantor {

class Animator;
class ProyectCardCS;
class SceneController;
class TextMeshManager;

class AlbumController : public Component, public LevelCatalogue {
    VANTOR_COMPONENT(AlbumController)
public:
    AlbumController() = default;
    AlbumController(const AlbumController& o) : Component(o), LevelCatalogue(o), albumSV(o.albumSV), galleries(o.galleries) {}

    static AlbumController* instance;

    // The scrolling list of gallery cards: while it is active, showing the album refreshes it.
    Ref<SceneObject> albumSV;
    // The gallery cards in world order; each carries a GalleryCS, an image and a button.
    std::vector<Ref<SceneObject>> galleries;

    // The gallery screen: its own image, light and background picture, its buttons and glows.
    Ref<SceneObject> galleryPanel;
    Ref<Image> galleryLight, galleryTexture;
    std::vector<Ref<Image>> galleryButtons, galleryButtonsGlow;
    Color defaultButtonsColor{0.25f, 0.27f, 0.40f, 1}, defaultButtonsGlowColor{1.0f, 0.85f, 0.30f, 1};
    Ref<SceneObject> pivoteGallery;  // the grid of design cards
    Ref<ProyectCardCS> cardSeleccionado;
    Ref<Image> pedestalImage;
    Ref<TextMeshManager> ManagerTitle;
    SpritePtr spriteBonusBtn, spriteBonusIcono;
    // Collaborators the game wires: the level (its replay flag), the progression that plays a
    // chosen level, the navigation, and the album button of the navigation's tabs.
    Ref<SceneController> sceneController;
    Ref<LevelProgression> progression;
    Ref<LevelNavigation> navigation;
    Ref<Animator> galleryAlbumButton;
    std::function<void()> onExitGallery;

    // Registers this album unless another is registered, in which case this one goes.
    void Instance();
    // Loads every gallery and refreshes its card: icon, colours, texts, and lock.
    void InitAlbum() override;
    // Opens the cards of every world up to userLevel.x and locks the later ones.
    void SetGalleryInteractable(const Vec2& userLevel);

    GalleryCS* Gallery(int world) const;

    // Opens the gallery screen on `gallery`'s cards, the first one selected.
    void EnterGallery(GalleryCS* gallery);
    void ExitGallery();
    // A tap on a design card: a first tap selects it (pedestal and turntable), a second plays it.
    void PickItem(ProyectCardCS* card);
    void ApplyGalleryDefaultButtonsColors();
    void Update_TitleManager(const std::string& title, const Color& S1, const Color& T1, const Color& T2,
                             const Color& L1, const Color& L2);

    int GalleryCount() const override { return static_cast<int>(galleries.size()); }
    int DesignCount(int world) const override;
    std::string DesignName(const UserLevel& level) const override;
    float GalleryGiftIncrement(int world) const override;

    void Awake() override { Instance(); }
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace vantor
