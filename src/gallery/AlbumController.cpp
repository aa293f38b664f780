/*
 * Drives the album of galleries and the panel that shows one gallery's cards. InitAlbum fills the
 * album's gallery cards and then dims or opens them by the world the player has reached.
 * EnterGallery dresses the shared panel in a gallery's colours and has the gallery set itself up.
 * PickItem works in two taps, the first selecting and previewing a card and the second playing it,
 * with cardSeleccionado holding the state between them. Most scene references are optional and
 * tested before use.
 */
#include "gallery/AlbumController.h"

#include "core/Log.h"
#include "design/FileGalleryCS.h"
#include "economy/SkinManager.h"
#include "engine/ui/GridLayout.h"
#include "gallery/ProyectCardCS.h"
#include "level/SceneController.h"
#include "shell/ScreenEffects.h"
#include "shell/SoundCS.h"
#include "engine/ui/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "progression/LevelCS.h"

namespace vantor {

AlbumController* AlbumController::instance = nullptr;

namespace {
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

void AlbumController::Instance() {
    if (!RegisterInstance(instance, *this, InstanceRule::FirstWins)) Log::Warning("A second standard album removes itself");
}

void AlbumController::OnDestroy() { ReleaseInstance(instance, *this); }

// Needs only the gallery; without one it returns before anything on screen has changed. The panel
// is switched on first and InitGallery runs once its background and light are set.
void AlbumController::EnterGallery(GalleryCS* gallery) {
    if (!gallery) {
        Log::Warning("No gallery to enter");
        return;
    }
    if (galleryPanel) galleryPanel->SetActive(true);
    if (SkinManager::instance) SkinManager::instance->BgSkinStoreInit();
    if (pivoteGallery)
        if (auto* grid = pivoteGallery->GetComponent<GridLayout>()) grid->cellSize = Vec2(168, 216);
    Image* screen = galleryPanel ? galleryPanel->GetComponent<Image>() : nullptr;
    if (screen) {
        screen->sprite = nullptr;
        screen->color = gallery->galleryBGColor;
    }
    // Hides and empties the picture, so nothing from an earlier visit shows in the new gallery.
    if (galleryTexture) {
        galleryTexture->gameObject()->SetActive(false);
        galleryTexture->sprite = nullptr;
    }
    if (galleryLight) galleryLight->color = gallery->galleryLightColor;
    gallery->InitGallery();
    // Resets all the tab colours, so it comes before the album button is marked as selected.
    ApplyGalleryDefaultButtonsColors();
    if (galleryAlbumButton) galleryAlbumButton->SetBool("Selected", true);
}

void AlbumController::ExitGallery() {
    // Hidden before the callback, so the listener already finds the panel closed.
    if (galleryPanel) galleryPanel->SetActive(false);
    if (onExitGallery) onExitGallery();  // the navigation refreshes its tabs
}

void AlbumController::ApplyGalleryDefaultButtonsColors() {
    for (const auto& b : galleryButtons)
        if (b) b->color = defaultButtonsColor;
    for (const auto& g : galleryButtonsGlow)
        if (g) g->color = defaultButtonsGlowColor;
}

void AlbumController::Update_TitleManager(const std::string& title, const Color& S1, const Color& T1, const Color& T2,
                                          const Color& L1, const Color& L2) {
    if (!ManagerTitle) return;
    ManagerTitle->EditarTexto(title);
    ManagerTitle->EditarColor(S1, T1, T2, L1, L2);
}

// The first tap on a card selects it and a second tap on the same card plays it. A null card is
// ignored.
void AlbumController::PickItem(ProyectCardCS* card) {
    if (!card) return;
    SceneController* sc = sceneController.Get();
    // Cleared on each pick, so the flag of an earlier replay cannot carry over; only the replay
    // branch below sets it again.
    if (sc) sc->SetIsRepeat(false);
    if (card == cardSeleccionado.Get()) {
        if (galleryPanel) galleryPanel->SetActive(false);
        card->ReplayLevel(card->nivel);
        // Compared after ReplayLevel has run. The flag is set only when the progression's level
        // differs from the one LevelCS returns; if they are equal, or either object is absent, it
        // stays false.
        if (sc && LevelCS::Instance && progression &&
            !progression->NivelActual().Equals(LevelCS::Instance->GetUltimoUserLevel()))
            sc->SetIsRepeat(true);
        return;
    }
    if (card->cardBlocked) {
        // A blocked card also drops the current selection, so the next tap on the card chosen
        // before selects it again instead of starting it.
        cardSeleccionado = nullptr;
        return;
    }
    // Turns off the marker of each card in the grid before this card's own goes on, so only one
    // stays marked.
    if (pivoteGallery)
        for (SceneObject* c : pivoteGallery->children())
            if (auto* other = c->GetComponent<ProyectCardCS>(); other && other->selector) other->selector->SetActive(false);
    if (pedestalImage && card->projectImage) pedestalImage->sprite = card->projectImage->sprite;
    cardSeleccionado = card;
    if (card->selector) card->selector->SetActive(true);
    // A bonus slot names no design of its own: the turntable keeps what it shows.
    if (FileGalleryCS::instance && !GalleryCS::IsBonusSlot(card->nivel.LevelId()))
        FileGalleryCS::instance->AbrirGirar(card->projectName, card->grayPreview, true, "Disenos");
    if (SoundCS::instance) SoundCS::instance->PlayOneTime(SoundCS::Sound::SelectSkin);
}

void AlbumController::OnEnable() {
    // Fills the album only if its view is really showing, which requires its parents to be active
    // too.
    if (albumSV && albumSV->activeInHierarchy()) InitAlbum();
}

// Null for an index out of range, an empty slot or an object without a GalleryCS. The other
// lookups rely on this and answer with 0 or an empty string.
GalleryCS* AlbumController::Gallery(int world) const {
    if (world < 0 || world >= GalleryCount() || !galleries[world]) return nullptr;
    return galleries[world]->GetComponent<GalleryCS>();
}

int AlbumController::DesignCount(int world) const {
    const GalleryCS* g = Gallery(world);
    return g ? static_cast<int>(g->galleryProjects.size()) : 0;
}

std::string AlbumController::DesignName(const UserLevel& level) const {
    const GalleryCS* g = Gallery(level.WorldId());
    // Level ids count from zero: with 5 projects, 0 to 4 give a name and 5 gives an empty string.
    if (!g || level.LevelId() < 0 || level.LevelId() >= static_cast<int>(g->galleryProjects.size())) return {};
    return g->galleryProjects[level.LevelId()].proyectName;
}

float AlbumController::GalleryGiftIncrement(int world) const {
    const GalleryCS* g = Gallery(world);
    return g ? g->galleryGiftIncrement : 0.0f;
}

void AlbumController::InitAlbum() {
    for (int w = 0; w < GalleryCount(); ++w) {
        GalleryCS* g = Gallery(w);
        if (!g) continue;
        // Galleries that have their resources skip the set-up, so calling InitAlbum again only
        // refreshes the cards.
        if (!g->recursosCargados) g->InitGallery();
        g->RefreshIconoTarjeta();
        if (auto* face = g->GetComponent<Image>()) face->color = g->cardColor;
        if (g->borderCard) g->borderCard->color = g->borderColor;
        if (g->galleryTitle) g->galleryTitle->SetText(g->GalleryName());
        if (g->galleryDesc) g->galleryDesc->SetText(g->GalleryDescription());
    }
    // Without LevelCS the locks follow a default-made UserLevel.
    const UserLevel reached = LevelCS::Instance ? LevelCS::Instance->GetUltimoUserLevel() : UserLevel();
    SetGalleryInteractable(Vec2(static_cast<float>(reached.WorldId()), static_cast<float>(reached.LevelId())));
}

// Only x, the world, decides: with world 2 reached, galleries with index 0 to 2 are open and index
// 3 is locked.
void AlbumController::SetGalleryInteractable(const Vec2& userLevel) {
    for (int w = 0; w < GalleryCount(); ++w) {
        GalleryCS* g = Gallery(w);
        if (!g) continue;
        const bool locked = userLevel.x < static_cast<float>(g->galleryIndex);
        const float a = locked ? 0.5f : 1.0f;
        if (auto* button = g->GetComponent<Button>()) button->SetInteractable(!locked);
        // The alpha is replaced, not multiplied, so repeated calls do not fade the card further
        // and an unlocked one returns to full strength.
        if (g->iconCard) g->iconCard->color = WithAlpha(g->iconCard->color, a);
        if (g->galleryTitle) {
            g->galleryTitle->color = WithAlpha(g->galleryTitle->color, a);
            if (auto* outline = g->galleryTitle->GetComponent<Outline>())
                outline->effectColor = WithAlpha(outline->effectColor, a);
        }
        if (g->disabledImage) g->disabledImage->SetActive(locked);
        if (g->galleryDesc) g->galleryDesc->color = Color(1, 1, 1, locked ? 128.0f / 255.0f : 1.0f);
    }
}

}  // namespace vantor
