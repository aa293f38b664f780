/*
 * Handles presses on a screen's buttons and sets their captions. A tab press travels from the
 * listener bound in Awake to SetActiveGlow, which either moves the glow to that tab or shows its
 * coming-soon badge for a moment. Enabling the group can send the same press through its first
 * tab, so the listeners have to be bound before that.
 */
#include "shell/ScreenButtons.h"

#include "core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/ControladorIdioma.h"

namespace vantor {

std::function<void(SceneObject*)> GroupButtons::addObjetoFugaz;

void GlowHandlerButton::OnDisable() {
    if (comingSoonImage) comingSoonImage->gameObject()->SetActive(false);
}

void GroupButtons::Awake() {
    for (const Ref<GlowHandlerButton>& entry : glowButtons) {
        if (!entry || !entry->button) continue;
        // The handler tests both references at press time, so once either is null the press does
        // nothing.
        Ref<GroupButtons> self(this);
        entry->button->onClick.AddListener([self, entry] {
            if (self && entry) self->SetActiveGlow(entry.Get());
        });
    }
}

void GroupButtons::OnEnable() {
    // This runs at each enabling, so a reopened screen starts on its first tab again, whichever
    // tab glowed before.
    if (!invokeFirstWhenEnabled || glowButtons.empty() || !glowButtons[0] || !glowButtons[0]->button) return;
    // Exactly as a press: every click handler of the first button runs.
    glowButtons[0]->button->onClick.Invoke();
}

void GroupButtons::SetActiveGlow(GlowHandlerButton* button) {
    if (!button) return;
    // This branch returns before any glow is touched, so the tab that was lit stays lit.
    if (button->comingSoon) {
        if (!button->comingSoonImage) {
            Log::Info("no hay una imagen coming soon");
            return;
        }
        SceneObject* badge = button->comingSoonImage->gameObject();
        if (addObjetoFugaz) addObjetoFugaz(badge);
        badge->SetActive(true);
        // Each press schedules its own hide; the first one due hides the badge.
        Ref<SceneObject> badgeRef(badge);
        Invoke("HideComingSoon", kComingSoonSeconds, [badgeRef] {
            if (badgeRef) badgeRef->SetActive(false);
        });
        return;
    }
    // All glows go dark before the chosen one lights, which also works for a button that is not in
    // glowButtons.
    for (const Ref<GlowHandlerButton>& entry : glowButtons)
        if (entry && entry->glowImage) entry->glowImage->gameObject()->SetActive(false);
    if (button->glowImage) button->glowImage->gameObject()->SetActive(true);
}

void TransicionPanel::SetActive(bool enable) { gameObject()->SetActive(enable); }

void GeneralBTNScript::Init(const std::string& initTXT, bool interactableBtn) {
    if (btnText) btnText->SetText(initTXT);
    if (thisBtn) thisBtn->SetInteractable(interactableBtn);
}

void AppVersion::OnEnable() {
    if (Text* label = gameObject()->GetComponent<Text>())
        label->SetText(ControladorIdioma::ObtenerTexto("Version", "Version") + ": " + DeviceInfo::AppVersion());
}

}  // namespace vantor
