/*
 * Gives design cards their open, locked or selected look and sends their taps to the album that
 * owns the selection. Awake ties the card's button to PickItem, which forwards to the standard or
 * the special album. The galleries call the enable and block methods while building, and the
 * cardBlocked flag these leave behind records whether the card can be chosen.
 */
#include "gallery/ProyectCardCS.h"

#include "gallery/AlbumController.h"
#include "gallery/AlbumSpecialController.h"
#include "engine/ui/Button.h"

namespace vantor {

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
void ShowImage(const Ref<Image>& i, bool shown) {
    if (i) i->gameObject()->SetActive(shown);
}
template <typename Card>
void BindButton(Card* card) {
    auto* button = card->gameObject()->template GetComponent<Button>();
    if (!button) return;
    // The listener holds a Ref and tests it on each click, so a click that arrives after the card
    // is gone does nothing.
    Ref<Card> self(card);
    button->onClick.AddListener([self] {
        if (self) self->PickItem();
    });
}
}  // namespace

void ProyectCardCS::Awake() { BindButton(this); }
void ProyectCardSpecialCS::Awake() { BindButton(this); }

// A copy of the card template points at its own pictures and overlays.
void ProyectCardCS::OnCloned(const CloneMap& map) {
    // A new reference to a child of the card needs a line here too, or copies would go on pointing
    // at the template's child.
    projectImage = map.Map(projectImage.Get());
    cardImage = map.Map(cardImage.Get());
    bonusGlow = map.Map(bonusGlow.Get());
    blockedProject = map.Map(blockedProject.Get());
    selector = map.Map(selector.Get());
}

void ProyectCardSpecialCS::OnCloned(const CloneMap& map) {
    projectImage = map.Map(projectImage.Get());
    imageTop = map.Map(imageTop.Get());
    cardImage = map.Map(cardImage.Get());
    levelTop = map.Map(levelTop.Get());
    blockedProject = map.Map(blockedProject.Get());
    selector = map.Map(selector.Get());
}

void ProyectCardCS::PickItem() {
    if (AlbumController::instance) AlbumController::instance->PickItem(this);
}

void ProyectCardCS::EnableItem() {
    ShowImage(projectImage, true);
    Show(blockedProject, false);
    if (cardImage) cardImage->color = Color::white();
    if (auto* own = GetComponent<Image>(); own && BgBlue) own->sprite = BgBlue;
    cardBlocked = false;
}

// Sets the same things as EnableItem, the other way round. The gallery enables a card before
// blocking it, so anything added to one belongs in the other.
void ProyectCardCS::BlockItem() {
    ShowImage(projectImage, false);
    Show(blockedProject, true);
    if (cardImage) cardImage->color = blockedColor;
    if (auto* own = GetComponent<Image>(); own && BgGray) own->sprite = BgGray;
    cardBlocked = true;
}

void ProyectCardCS::EnableItemBonus() {
    const AlbumController* album = AlbumController::instance;
    ShowImage(projectImage, true);
    if (projectImage && album) projectImage->sprite = album->spriteBonusIcono;
    Show(blockedProject, false);
    if (cardImage) {
        cardImage->color = Color::white();
        if (album && album->spriteBonusBtn) cardImage->sprite = album->spriteBonusBtn;
    }
    cardBlocked = false;
}

void ProyectCardCS::BlockItemBonus() {
    const AlbumController* album = AlbumController::instance;
    ShowImage(projectImage, false);
    Show(blockedProject, true);
    // A locked bonus keeps its own button picture and a white tint instead of blockedColor; the
    // overlay and the hidden icon mark it as locked.
    if (cardImage) {
        cardImage->color = Color::white();
        if (album && album->spriteBonusBtn) cardImage->sprite = album->spriteBonusBtn;
    }
    Show(bonusGlow, true);
    cardBlocked = true;
}

void ProyectCardCS::ReplayLevel(const UserLevel& level) {
    AlbumController* album = AlbumController::instance;
    // The level is set before the main screen is opened. Each step is skipped on its own if its
    // collaborator is not wired.
    if (album && album->progression) album->progression->SetNivelActual(level);
    if (album && album->navigation) album->navigation->GoToMain();
}

void ProyectCardSpecialCS::PickItem() {
    if (AlbumSpecialController::instance) AlbumSpecialController::instance->PickItem(this);
}

void ProyectCardSpecialCS::EnableItem(int level) {
    ShowImage(projectImage, true);
    Show(blockedProject, false);
    desingLVL = level;
    cardBlocked = false;
    // Level 1 means not yet advanced: the card gets the grey background and blockedColor but can
    // still be chosen. At level 3, for example, it gets BgBlue and deselectedColor.
    const bool fresh = level == 1;
    if (auto* own = GetComponent<Image>()) {
        if (const SpritePtr& bg = fresh ? BgGray : BgBlue) own->sprite = bg;
    }
    if (imageTop) imageTop->color = fresh ? blockedColor : deselectedColor;
}

// Removes the selected look by running EnableItem again with the level it stored, so EnableItem
// must have run once before.
void ProyectCardSpecialCS::RestartItem() {
    Show(selector, false);
    EnableItem(desingLVL);
}

}  // namespace vantor
