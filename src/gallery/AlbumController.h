// The standard album: the gallery cards in world order, each locked or open against the
// furthest level reached. It is also the catalogue the progression reads (which galleries
// exist, their designs, their level-gift share).
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "gallery/GalleryCS.h"
#include "progression/LevelCatalogue.h"

namespace vantor {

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

    // Registers this album unless another is registered, in which case this one goes.
    void Instance();
    // Loads every gallery and refreshes its card: icon, colours, texts, and lock.
    void InitAlbum() override;
    // Opens the cards of every world up to userLevel.x and locks the later ones.
    void SetGalleryInteractable(const Vec2& userLevel);

    GalleryCS* Gallery(int world) const;

    int GalleryCount() const override { return static_cast<int>(galleries.size()); }
    int DesignCount(int world) const override;
    std::string DesignName(const UserLevel& level) const override;
    float GalleryGiftIncrement(int world) const override;

    void Awake() override { Instance(); }
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace vantor
