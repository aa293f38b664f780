/*
 * Runs the screen of a special gallery, from opening it to starting one of its designs.
 * EnterGallery first lets the gallery build its cards, and that build calls back into
 * Update_TitleManager and PickItem, so the first design can already be selected before the screen
 * is coloured and shown. cardSeleccionado carries the selection between taps: picking the card it
 * holds goes on to CargarProject, which passes the level and the design to SceneController.
 */
#include "gallery/AlbumSpecialController.h"

#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "engine/ui/Animator.h"
#include "engine/ui/GridLayout.h"
#include "gallery/GalleryCS.h"
#include "gallery/ProyectCardCS.h"
#include "shell/ScreenEffects.h"
#include "shell/SoundCS.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "level/SceneController.h"
#include "shell/UIController.h"

namespace vantor {

AlbumSpecialController* AlbumSpecialController::instance = nullptr;

void AlbumSpecialController::Awake() {
    RegisterInstance(instance, *this, InstanceRule::FirstWinsObjectGoes);  // a second album goes
}

void AlbumSpecialController::OnDestroy() { ReleaseInstance(instance, *this); }

// Objects without a GallerySpecialCS are skipped. TitleText reads the title label back when a
// gallery opens, so the text set here is also the heading over its cards.
void AlbumSpecialController::InitAlbum() {
    for (const auto& obj : galleries) {
        GallerySpecialCS* g = obj ? obj->GetComponent<GallerySpecialCS>() : nullptr;
        if (!g) continue;
        if (g->galleryTitle) g->galleryTitle->SetText(g->GalleryName());
        if (g->galleryDesc) g->galleryDesc->SetText(g->GalleryDescription());
    }
}

void AlbumSpecialController::EnterGallery(GallerySpecialCS* gallery) {
    if (!gallery) {
        Log::Warning("No special gallery to enter");
        return;
    }
    gallery->InitGallery();
    // Tested only after InitGallery, because that call is what loads the design list; the panel is
    // not opened for a gallery that turns out empty.
    if (!gallery->recursosCargados || gallery->galleryProjects.empty()) {
        Log::Warning("Special gallery " + std::to_string(gallery->galleryIndex) + " has no designs to show");
        return;
    }
    if (pivoteGallery)
        if (auto* grid = pivoteGallery->GetComponent<GridLayout>()) grid->cellSize = Vec2(180, 220);
    if (galleryPanel) galleryPanel->SetActive(true);
    if (galleryTexture) {
        galleryTexture->gameObject()->SetActive(true);
        galleryTexture->sprite = gallery->specialBG;
    }
    if (Image* screen = galleryPanel ? galleryPanel->GetComponent<Image>() : nullptr) screen->color = gallery->galleryBGColor;
    if (galleryLight) galleryLight->color = gallery->galleryLightColor;
    ApplyGalleryButtonsColors(*gallery);
    if (galleryAlbumButton) galleryAlbumButton->SetBool("Selected", true);
}

void AlbumSpecialController::ExitGallery() {
    if (galleryPanel) galleryPanel->SetActive(false);
    if (onExitGallery) onExitGallery();
}

void AlbumSpecialController::ApplyGalleryButtonsColors(const GallerySpecialCS& gallery) {
    for (const auto& b : galleryButtons)
        if (b) b->color = gallery.buttonColor;
    for (const auto& g : galleryButtonsGlow)
        if (g) g->color = gallery.buttonGlowColor;
}

void AlbumSpecialController::Update_TitleManager(const std::string& title, const Color& S1, const Color& T1,
                                                 const Color& T2, const Color& L1, const Color& L2) {
    if (!ManagerTitle) return;
    ManagerTitle->EditarTexto(title);
    ManagerTitle->EditarColor(S1, T1, T2, L1, L2);
}

void AlbumSpecialController::PickItem(ProyectCardSpecialCS* card) {
    if (!card) return;
    if (SceneController::instance) SceneController::instance->SetIsRepeat(false);
    // The selected card was picked again, so its design starts; the panel is hidden directly and
    // onExitGallery does not run.
    if (card == cardSeleccionado.Get()) {
        if (galleryPanel) galleryPanel->SetActive(false);
        CargarProject(card->rootFile, card->projectName);
        return;
    }
    // Dropping the selection means that the card chosen before needs a first tap again before it
    // can be played.
    if (card->cardBlocked) {
        cardSeleccionado = nullptr;
        return;
    }
    // Every design card in the grid returns to its unselected look, this one included, so the
    // selector and top colour are set after the loop, which would otherwise undo them.
    if (pivoteGallery)
        for (SceneObject* c : pivoteGallery->children())
            if (auto* other = c->GetComponent<ProyectCardSpecialCS>()) other->RestartItem();
    if (pedestalImage && card->projectImage) pedestalImage->sprite = card->projectImage->sprite;
    cardSeleccionado = card;
    if (card->selector) card->selector->SetActive(true);
    if (card->imageTop) card->imageTop->color = card->selectedColor;
    if (FileGalleryCS::instance) FileGalleryCS::instance->AbrirGirar(card->projectName, card->grayPreview, true, "Especial");
    if (SoundCS::instance) SoundCS::instance->PlayOneTime(SoundCS::Sound::SelectSkin);
}

void AlbumSpecialController::CargarProject(const std::string& root, const std::string& proyect_name) {
    SceneController* sc = SceneController::instance;
    if (!sc) {
        Log::Error("No level controller in the scene: the special design is not started");
        return;
    }
    // Without a progression the design starts at level 1, the same fallback the gallery uses for
    // the number on the card.
    sc->SetLevelSpecial(sc->progression ? sc->progression->LoadLevelProject(proyect_name) : 1);
    sc->SetIsSpecial(true);
    sc->OpenFilePreview(root, proyect_name);
    if (sc->uiController) sc->uiController->GoToMain();
}

}  // namespace vantor
