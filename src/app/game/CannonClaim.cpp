// The cannon claim: every gallery the player finishes earns one cannon of the claim order for
// free. While a claim is due, the shop's cannon preview carries a "Free cannon" button over its
// lower edge; a tap grants the next cannon not yet owned, which the player then wears by tapping
// its card like any other owned cannon.
#include <string>

#include "app/game/EconomyArt.h"
#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "economy/EconomySound.h"
#include "economy/SkinManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "localisation/AsignarTxt.h"
#include "progression/LevelCS.h"

namespace vantor {

namespace {

const Color kPrize(0.56f, 0.36f, 0.96f, 1);

// Shows the claim button exactly while a claim is due: one is earned for each gallery finished
// (the furthest level reached stands in a later gallery), and a purchase in the shop may take the
// cannon a claim would have granted, so it looks every frame the preview shows.
class CannonClaim : public Component {
    VANTOR_COMPONENT(CannonClaim)
public:
    CannonClaim() = default;
    CannonClaim(const CannonClaim&) = default;

    Ref<SkinManager> skins;
    Ref<SceneObject> button;

    // The galleries finished do not change while the shop is open.
    void OnEnable() override {
        if (skins) skins->canonClaimsEarned = LevelCS::Instance ? LevelCS::Instance->GetUltimoUserLevel().WorldId() : 0;
        Refresh();
    }
    void Update() override { Refresh(); }
    void Claim() {
        if (skins && skins->ClaimNextCanonSkin()) EconomySound::PlayGiftOpening();
        Refresh();
    }

private:
    void Refresh() {
        const bool due = skins && skins->CanonClaimsDue() > 0;
        if (button && button->activeSelf() != due) button->SetActive(due);
    }
};

}  // namespace

void AddCannonClaim(LevelScene& level) {
    SkinManager* skins = level.skins;
    if (!skins || !skins->VisorCanon) return;
    RectTransform* holder = Ui::CreateRect(skins->VisorCanon->gameObject(), "CannonClaim");
    holder->Stretch();
    auto* claim = holder->gameObject()->AddComponent<CannonClaim>();
    claim->skins = skins;
    Button* b = EconomyArt::RoundButton(holder->gameObject(), "ClaimCannon", "Free cannon", {400, 110}, kPrize, 46);
    AsignarTxt::On(b->GetComponentInChildren<Text>(), "ShopClaimCannon");
    EconomyArt::Place(b, {0.5f, 0}, {0, 70});
    b->gameObject()->SetActive(false);
    claim->button = b->gameObject();
    Ref<CannonClaim> ref(claim);
    b->onClick.AddListener([ref] {
        if (ref) ref->Claim();
    });
}

}  // namespace vantor
