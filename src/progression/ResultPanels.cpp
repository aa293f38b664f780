/*
 * Drives the panels shown after a bonus or special level and when a gallery is unlocked.
 * ResultPanels forwards each request to a panel reference, and a request whose panel is not wired
 * does nothing beyond, for the unlocked panel, a warning. The bonus panel opens through two
 * chained delayed calls, so its buttons appear in stages, while the special panel opens at once.
 */
#include "progression/ResultPanels.h"

#include <string>

#include "core/Log.h"
#include "design/FileGalleryCS.h"

namespace vantor {

namespace {
void Show(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- bonus victory

// Delayed calls rather than a routine: the panel's own object is hidden until it opens, and a
// hidden object runs no routines.
void VictoryBonusPanel::SetActive(bool enable, int PozoMonedasPremio, bool canPlayAgain) {
    Ref<VictoryBonusPanel> self(this);
    // The callback holds a Ref instead of a bare `this` and tests it, since the panel may be gone
    // when the delay ends.
    Invoke("OpenBonusPanel", kOpenDelay, [self, enable, PozoMonedasPremio, canPlayAgain] {
        if (self) self->Open(enable, PozoMonedasPremio, canPlayAgain);
    });
}

void VictoryBonusPanel::Open(bool enable, int pot, bool canPlayAgain) {
    gameObject()->SetActive(enable);
    SetMountCointWinned(pot);
    // Hidden again on each opening, because the button may still be showing from an earlier one.
    Show(btnNoThanks, false);
    Ref<VictoryBonusPanel> self(this);
    Invoke("ShowNoThanks", kNoThanksDelay, [self] {
        if (self) Show(self->btnNoThanks, true);
    });
    Show(btnPlayAgain, canPlayAgain);
    Show(bntMultiplicarx3, !canPlayAgain);
}

void VictoryBonusPanel::SetMountCointWinned(int mount) {
    if (txtMounCoint) txtMounCoint->SetText(std::to_string(mount));
}

void VictoryBonusPanel::ApagarBotones() {
    // Without this, a "no thanks" still waiting out its 3 seconds would reappear after the buttons
    // were hidden.
    CancelInvoke("ShowNoThanks");
    Show(btnNoThanks, false);
    Show(btnPlayAgain, false);
    Show(bntMultiplicarx3, false);
}

// ---------------------------------------------------------------- special victory

void VictorySpecialPanel::SetMountLevelTexts(int mount) {
    if (txtMounCurrentLevel) txtMounCurrentLevel->SetText(std::to_string(mount));
    if (txtMounCompletedLevel) txtMounCompletedLevel->SetText(std::to_string(mount));
    // Winning level 4 shows 4, 4 and 5.
    if (txtMounUpgradedLevel) txtMounUpgradedLevel->SetText(std::to_string(mount + 1));
}

void VictorySpecialPanel::OnEnable() {
    if (FileGalleryCS::instance) FileGalleryCS::instance->SetActivePivotes(true);
}

// ---------------------------------------------------------------- the level's way to them

void ResultPanels::OpenBonusVictory(int pot, bool canPlayAgain) {
    if (bonus) bonus->SetActive(true, pot, canPlayAgain);
}

void ResultPanels::ShowBonusPot(int pot) {
    if (bonus) bonus->SetMountCointWinned(pot);
}

void ResultPanels::CloseBonusButtons() {
    if (bonus) bonus->ApagarBotones();
}

void ResultPanels::CloseBonusVictory() {
    if (bonus) bonus->gameObject()->SetActive(false);
}

void ResultPanels::OpenSpecialVictory(int level) {
    if (!special) return;
    special->gameObject()->SetActive(true);
    special->SetMountLevelTexts(level);
}

void ResultPanels::CloseSpecialVictory() {
    if (special) special->gameObject()->SetActive(false);
}

void ResultPanels::OpenGalleryUnlocked(int finished) {
    if (!unlockedPanel) {
        Log::Warning("No gallery-unlocked panel to show gallery " + std::to_string(finished + 1));
        return;
    }
    // The cards are filled before the panel shows, so it never appears with the previous gallery's
    // content.
    if (fillGalleryUnlocked) fillGalleryUnlocked(finished);
    unlockedPanel->SetActive(true);
}

}  // namespace vantor
