// The special album's controller. First version: the single instance and `CargarProject`, which
// starts a special design; the album screens, cards and galleries come with the album itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/LevelSeams.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace vantor {

class Animator;
class GallerySpecialCS;
class ProyectCardSpecialCS;
class TextMeshManager;

class AlbumSpecialController : public Component, public LevelSpecialAlbum {
    VANTOR_COMPONENT(AlbumSpecialController)
public:
    static AlbumSpecialController* instance;

    // The special gallery cards, and the gallery screen they open (as on the standard tab).
    std::vector<Ref<SceneObject>> galleries;
    Ref<SceneObject> galleryPanel;
    Ref<Image> galleryLight, galleryTexture;
    std::vector<Ref<Image>> galleryButtons, galleryButtonsGlow;
    Ref<SceneObject> pivoteGallery;
    Ref<ProyectCardSpecialCS> cardSeleccionado;
    Ref<Image> pedestalImage;
    Ref<TextMeshManager> ManagerTitle;
    Ref<Animator> galleryAlbumButton;
    std::function<void()> onExitGallery;

    // Sets every special gallery card's title and description.
    void InitAlbum();
    void EnterGallery(GallerySpecialCS* gallery);
    void ExitGallery();
    // A first tap selects a design, a second plays it at its own level.
    void PickItem(ProyectCardSpecialCS* card);
    void ApplyGalleryButtonsColors(const GallerySpecialCS& gallery);
    void Update_TitleManager(const std::string& title, const Color& S1, const Color& T1, const Color& T2,
                             const Color& L1, const Color& L2);

    void Awake() override;
    void OnDestroy() override;

    // Plays the special design at resource path `root` under the name `proyect_name`: its stored
    // special level, special mode, the design built, and the main screen shown.
    void CargarProject(const std::string& root, const std::string& proyect_name) override;
};

}  // namespace vantor
