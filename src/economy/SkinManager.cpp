/*
 * Turns the stored skin settings into card looks and applies, sells and grants skins. Each list
 * initialisation reads the current name and the owned statuses, draws every card from them and
 * ends in the current card's pick method, which saves that skin and applies it to the game. The
 * pick methods find the store through the static instance and leave the picked card in the store's
 * selected reference, which the refresh and buy methods then work on. Ownership is held twice, as
 * a stored status of 1 and as the card's own flag. The pick methods branch on the flag, so it has
 * to be set before a pick.
 */
#include "economy/SkinManager.h"

#include <algorithm>
#include <cmath>

#include "core/Analytics.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/SettingsStore.h"
#include "economy/CurrencyManager.h"
#include "economy/EconomySound.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "level/CanonController.h"

namespace vantor {

// The cards hold no pointer of their own to the store. While this one is null their pick methods
// return without doing anything.
SkinManager* SkinManager::instance = nullptr;

namespace {

// The rest pose of the preview sphere: turned -200 degrees about the vertical axis.
constexpr float kRestYaw = -200.0f;

// Without a wallet the balance counts as 0, so only a price of 0 or less can still be met.
int Balance() { return CurrencyManager::Instance() ? CurrencyManager::Instance()->UserCoins() : 0; }

// Switches the label's whole scene object on or off. A reference that is not set is skipped, so a
// card may do without some of its labels.
void SetShown(const Ref<Text>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

void SetShown(const Ref<SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Collects the cards among the direct children, in child order, and passes over children without
// such a component. The list is built anew on each call, and the background indices used further
// down are positions in it.
template <class Card>
std::vector<Card*> CardsUnder(const Ref<SceneObject>& parent) {
    std::vector<Card*> out;
    if (!parent) return out;
    for (SceneObject* child : parent->children())
        if (Card* c = child->GetComponent<Card>()) out.push_back(c);
    return out;
}

}  // namespace

// ---- SkinCS ----

void SkinCS::Frame(const Color& c) {
    if (skinSelector) skinSelector->color = c;
}

void SkinCS::Show(const Ref<Text>& label, bool shown) { SetShown(label, shown); }

void SkinCS::SetPictureAlpha(float a) {
    if (skinRawImage) skinRawImage->color.a = a;
}

// Only a status of exactly 1 means owned, and the picked argument counts for nothing otherwise.
// Initialising the picked card is more than drawing: through `PickSkin` it also writes the current
// name and dresses the cannon.
void SkinCS::SkinInit(int skinStatus, int skinPicked) {
    // A card without a material keeps the picture it already has.
    if (skinMaterial && skinRawImage) skinRawImage->texture = prevSkinRawImage;
    if (priceTXT) priceTXT->SetText(NumberFormat::Float(skinPrice));
    if (skinStatus == 1) {
        // Has to come before `PickSkin` below, which would otherwise take its preview path and
        // offer an owned skin for sale.
        skinAdquired = true;
        SetShown(SphereGlow, true);
        SetPictureAlpha(1);
        if (skinPicked == 1) {
            Frame(skinSelectedColor);
            // The pick reframes all bomb cards, including those later in the list whose owned flag
            // has not been read from the settings yet. Their own initialisation follows in the
            // same loop and corrects them.
            PickSkin(false);
            Show(equipedTXT, true);
            Show(gotItTXT, false);
        } else {
            Frame(skinAdquiridoColor);
            Show(equipedTXT, false);
            Show(gotItTXT, true);
        }
        Show(priceTXT, false);
        Show(specialTXT, false);
    } else {
        SetShown(SphereGlow, false);
        SetPictureAlpha(0.5f);
        Frame(skinNoAdquiridoColor);
        skinAdquired = false;
        // The special label takes the place of the price, so an unowned card shows one or the
        // other.
        Show(specialTXT, specialSkin);
        Show(priceTXT, !specialSkin);
        Show(gotItTXT, false);
        Show(equipedTXT, false);
    }
}

// Picking an owned skin equips it: saved, put on the cannon, buy button hidden. Picking one that
// is not owned only previews it on the sphere, and nothing is saved.
void SkinCS::PickSkin(bool sonido) {
    SkinManager* store = SkinManager::instance;
    if (!store) return;
    store->ReiniciarRot();
    if (sonido) EconomySound::PlaySelect();
    const auto cards = store->BombCards();
    if (!skinAdquired) {
        // Only glows and frames are reset here. Labels and `inUse` stay as they are, so the
        // equipped card keeps its label while another skin is previewed.
        for (SkinCS* c : cards) {
            if (c->skinSelectorGlow) c->skinSelectorGlow->gameObject()->SetActive(false);
            c->Frame(c->skinAdquired ? c->skinAdquiridoColor : c->skinNoAdquiridoColor);
        }
        if (skinSelectorGlow) {
            skinSelectorGlow->gameObject()->SetActive(true);
            skinSelectorGlow->color = skinSelectedColor;
        }
        Frame(skinSelectedColor);
        // Set before the refresh, because `RefreshSampleSphere` takes the material from the
        // selected card.
        store->skinSelected = this;
        store->RefreshSampleSphere();
        // A special skin has no purchase: its button is hidden here, and `BuySkin` refuses it too.
        if (specialSkin) {
            SetShown(store->buySkinBTN, false);
        } else {
            store->InitBuyButton(store->buySkinBTN.Get(), skinPrice);
        }
        store->Changed();
        return;
    }
    // Resets this card along with the others, so its own marks must be set after the loop or they
    // would be wiped.
    for (SkinCS* c : cards) {
        if (c->skinSelectorGlow) c->skinSelectorGlow->gameObject()->SetActive(false);
        if (c->skinAdquired) {
            c->inUse = false;
            c->Frame(c->skinAdquiridoColor);
            c->Show(c->equipedTXT, false);
            c->Show(c->gotItTXT, true);
        } else {
            c->Frame(c->skinNoAdquiridoColor);
            c->Show(c->equipedTXT, false);
            c->Show(c->gotItTXT, false);
        }
    }
    inUse = true;
    Frame(skinSelectedColor);
    if (skinSelectorGlow) {
        skinSelectorGlow->color = skinSelectedColor;
        skinSelectorGlow->gameObject()->SetActive(true);
    }
    store->skinSelected = this;
    store->SaveActualSkin(this);
    // `ApplySkinMaterial` takes no argument, so the controller is given the material first.
    if (store->canonController) {
        store->canonController->skinMaterial = skinMaterial;
        store->canonController->ApplySkinMaterial();
    }
    store->RefreshSampleSphere();
    SetShown(store->buySkinBTN, false);
    Show(equipedTXT, true);
    Show(gotItTXT, false);
    if (specialSkin) Show(specialTXT, false);
    store->Changed();
}

// ---- CanonSkinCS ----

void CanonSkinCS::Frame(const Color& c) {
    if (canonSkinSelector) canonSkinSelector->color = c;
}

// There is no separate equipped label for cannons: the owned label is shown whether or not the
// cannon is picked, and only the frame colour tells them apart.
void CanonSkinCS::CanonSkinInit(int skinStatus, int skinPicked) {
    if (priceTXT) priceTXT->SetText(NumberFormat::Float(canonSkinPrice));
    if (skinStatus == 1) {
        skinAdquired = true;
        if (skinPicked == 1) {
            Frame(skinSelectedColor);
            PickSkin();
        } else {
            Frame(skinAdquiridoColor);
        }
        SetShown(gotItTXT, true);
        SetShown(priceTXT, false);
        SetShown(locked, false);
    } else {
        skinAdquired = false;
        Frame(skinNoAdquiridoColor);
        SetShown(gotItTXT, false);
        SetShown(priceTXT, true);
        SetShown(locked, true);
    }
}

// The card becomes the selection in both cases, but only an owned cannon is saved and applied. One
// that is not owned shows its locked picture in the preview and brings up the buy button.
void CanonSkinCS::PickSkin() {
    SkinManager* store = SkinManager::instance;
    if (!store) return;
    for (CanonSkinCS* c : store->CanonCards()) c->Frame(c->skinAdquired ? c->skinAdquiridoColor : c->skinNoAdquiridoColor);
    Frame(skinSelectedColor);
    store->canonSkinSelected = this;
    if (skinAdquired) {
        store->RefreshCanonVisor(cameraCanonTexture);
        store->SaveActualCanonSkin(canonSkinName);
        if (store->canonController && canonTemplate) store->canonController->ApplyCanonSkin(canonTemplate.Get());
        SetShown(store->buyCanonSkinBTN, false);
    } else {
        store->RefreshCanonVisor(lockedRawImage);
        store->InitBuyButton(store->buyCanonSkinBTN.Get(), canonSkinPrice);
    }
    store->Changed();
}

// ---- BgSkinCS ----

void BgSkinCS::Frame(const Color& c) {
    if (selector) selector->color = c;
}

// An owned card that is in use keeps its in-use label, so the owned label is switched on only when
// `inUse` is false. Taking ownership away hides both labels but leaves `inUse` itself unchanged.
void BgSkinCS::SetSkinAdquired(bool v) {
    skinAdquired = v;
    SetShown(locked, !v);
    SetShown(priceTXT, !v);
    if (!v) {
        SetShown(gotItTXT, false);
        SetShown(useTXT, false);
    } else if (!inUse) {
        SetShown(gotItTXT, true);
    }
}

// For a card that is not owned, passing false hides both labels, since the owned label also needs
// `skinAdquired`.
void BgSkinCS::SetInUse(bool v) {
    inUse = v;
    SetShown(useTXT, v);
    SetShown(gotItTXT, !v && skinAdquired);
}

// Built on the first call that finds a picture; until then the result is null and a later call
// tries again. Once made, the material does not follow a change of `bgSprite`. The returned
// reference points into the card and is valid only as long as the card lives.
const std::shared_ptr<Material>& BgSkinCS::GameMaterial() {
    if (!gameMaterial_ && backgroundSkin.bgSprite) gameMaterial_ = Material::Background(backgroundSkin.bgSprite->texture);
    return gameMaterial_;
}

void BgSkinCS::BgSkinInit(int bgStatus, int bgPicked) {
    if (icon) icon->sprite = backgroundSkin.bgSprite;
    if (priceTXT) priceTXT->SetText(NumberFormat::Float(price));
    if (bgStatus == 1) {
        SetSkinAdquired(true);
        if (bgPicked == 1) {
            Frame(skinSelectedColor);
            PickBg(false);
        } else {
            Frame(skinAdquiridoColor);
            SetInUse(false);
        }
    } else {
        // The field is written directly because `SetSkinAdquired(false)` on the next line hides
        // both labels anyway.
        inUse = false;
        SetSkinAdquired(false);
        Frame(skinNoAdquiridoColor);
    }
}

// An owned background goes into use at once in the menus and on the play field. For one that is
// not owned only the sample picture and the buy button change, and the background in use keeps its
// label and stays applied.
void BgSkinCS::PickBg(bool sonido) {
    SkinManager* store = SkinManager::instance;
    if (!store) return;
    if (sonido) EconomySound::PlaySelect();
    const auto cards = store->BgCards();
    if (skinAdquired) {
        for (BgSkinCS* c : cards) {
            if (c->skinAdquired) {
                c->SetInUse(false);
                c->Frame(c->skinAdquiridoColor);
            } else {
                c->Frame(c->skinNoAdquiridoColor);
            }
        }
        Frame(skinSelectedColor);
        // Must precede the two calls below that load pictures, as both read `bgSkinSelected` and
        // would otherwise show the previous choice.
        store->bgSkinSelected = this;
        SetInUse(true);
        store->SaveActualBGSkin(skinName);
        store->RefreshBgSpriteSample();
        store->CargarFondoEnUso();
        if (store->setFondo) store->setFondo(backgroundSkin.bgScale);
        SetShown(store->buyBgSkinBTN, false);
    } else {
        for (BgSkinCS* c : cards) c->Frame(c->skinAdquired ? c->skinAdquiridoColor : c->skinNoAdquiridoColor);
        Frame(skinSelectedColor);
        store->bgSkinSelected = this;
        store->RefreshBgSpriteSample();
        store->InitBuyButton(store->buyBgSkinBTN.Get(), price);
    }
    store->Changed();
}

// ---- SkinManager: lifecycle and lists ----

void SkinManager::Awake() { RegisterInstance(instance, *this, InstanceRule::Latest); }

void SkinManager::OnDestroy() { ReleaseInstance(instance, *this); }

void SkinManager::Start() {
    BulletSkinStoreInit();
    CanonSkinStoreInit();
    BgSkinStoreInit();
    SettingsStore& s = Settings();
    canonSkinReachead = 0;
    if (s.HasKey(canonSkinReachedString)) {
        // The key is read twice with different defaults. A readable number gives the same answer
        // both times, while a value that cannot be read falls back to 0 and then 1, and the
        // difference reveals it.
        const int a = s.GetInt(canonSkinReachedString, 0), b = s.GetInt(canonSkinReachedString, 1);
        // The count is an index into the claim order, so its top is one below `maxCanonSkins`, and
        // never below 0. With `maxCanonSkins` at 5, a stored 9 reads as 4 and a stored -2 as 0.
        const int last = std::max(0, maxCanonSkins - 1);
        if (a != b) {
            Log::Warning("Stored cannon claims are not a whole number; they read as 0");
        } else if (a < 0 || a > last) {
            canonSkinReachead = std::clamp(a, 0, last);
            Log::Warning("Stored cannon claims " + std::to_string(a) + " are out of range; they read as " +
                         std::to_string(canonSkinReachead));
        } else {
            canonSkinReachead = a;
        }
    }
}

std::vector<SkinCS*> SkinManager::BombCards() const { return CardsUnder<SkinCS>(pivoteSkins); }
std::vector<CanonSkinCS*> SkinManager::CanonCards() const { return CardsUnder<CanonSkinCS>(pivoteCanonSkins); }
std::vector<BgSkinCS*> SkinManager::BgCards() const { return CardsUnder<BgSkinCS>(pivoteBgSkins); }

// The stored name is not corrected here. When the default card exists, the list initialisation
// that follows picks it and so overwrites the unknown name.
std::string SkinManager::CurrentName(const std::string& key, const std::string& def,
                                     const std::vector<std::string>& names, const char* family) const {
    SettingsStore& s = Settings();
    if (!s.HasKey(key)) return def;
    const std::string stored = s.GetString(key, "");
    if (std::find(names.begin(), names.end(), stored) != names.end()) return stored;
    Log::Warning(std::string("The stored ") + family + " skin \"" + stored + "\" is not in the shop; the default is used");
    return def;
}

std::string SkinManager::GetActualSkin() const {
    std::vector<std::string> names;
    for (SkinCS* c : BombCards()) names.push_back(c->skinName);
    return CurrentName(prefActualSkin, defaultSkin, names, "bomb");
}

std::string SkinManager::GetActualCanonSkin() const {
    std::vector<std::string> names;
    for (CanonSkinCS* c : CanonCards()) names.push_back(c->canonSkinName);
    return CurrentName(prefActualCanonSkin, defaultCanonSkin, names, "cannon");
}

std::string SkinManager::GetActualBgSkin() const {
    std::vector<std::string> names;
    for (BgSkinCS* c : BgCards()) names.push_back(c->skinName);
    return CurrentName(prefActualBg, defaultBgSkin, names, "background");
}

void SkinManager::BulletSkinStoreInit() {
    actualSkin = GetActualSkin();
    for (SkinCS* c : BombCards()) {
        const int status = Settings().GetInt(prefPrefijo + c->skinName, 0);
        // The current skin is drawn as owned and picked whatever its stored status, and the
        // default skin is owned even with no status stored. All others go by their status. With
        // empty settings, only the card named "defaultSkin" is owned, and it is picked.
        if (c->skinName == actualSkin)
            c->SkinInit(1, 1);
        else if (c->skinName != defaultSkin)
            c->SkinInit(status, 0);
        else
            c->SkinInit(1, 0);
    }
}

void SkinManager::CanonSkinStoreInit() {
    actualCanonSkin = GetActualCanonSkin();
    for (CanonSkinCS* c : CanonCards()) {
        const int status = Settings().GetInt(prefCanonPrefijo + c->canonSkinName, 0);
        // Same three cases as for the bombs. The pick inside the current card's initialisation
        // also applies the cannon model and makes that card the selection again.
        if (c->canonSkinName == actualCanonSkin)
            c->CanonSkinInit(1, 1);
        else if (c->canonSkinName != defaultCanonSkin)
            c->CanonSkinInit(status, 0);
        else
            c->CanonSkinInit(1, 0);
    }
}

// Safe to repeat after a grant, which is how new statuses reach the cards. Each run re-picks the
// current background, so a different card that was selected before loses the selection.
void SkinManager::BgSkinStoreInit() {
    actualBgSkin = GetActualBgSkin();
    for (BgSkinCS* c : BgCards()) {
        const int status = Settings().GetInt(prefBgPrefijo + c->skinName, 0);
        if (c->skinName == actualBgSkin)
            c->BgSkinInit(1, 1);
        else if (c->skinName != defaultBgSkin)
            c->BgSkinInit(status, 0);
        else
            c->BgSkinInit(1, 0);
    }
}

BgSkinCS* SkinManager::GetBgSkinByIndex(int index) const {
    const auto cards = BgCards();
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<size_t>(index)];
}

// Gives the highest index whose stored status is 1, not the number owned: statuses 0, 1, 0, 1, 0
// give 3. It reads the settings rather than the card flags, so a default background without a
// stored status is not seen. The result is also 0 when nothing is found.
int SkinManager::GetLastOwnBg() const {
    int last = 0;
    const auto cards = BgCards();
    for (size_t i = 0; i < cards.size(); ++i)
        if (Settings().GetInt(prefBgPrefijo + cards[i]->skinName, 0) == 1) last = static_cast<int>(i);
    Log::Info("ultimo = " + std::to_string(last));
    return last;
}

// ---- buying ----

bool SkinManager::Buy(float price, const char* what) {
    // A balance equal to the price is enough. The comparison uses the full price while the payment
    // drops the fraction: a price of 250.5 needs 251 coins and takes 250.
    if (price > static_cast<float>(Balance())) {
        Log::Info("No suficientes monedas");
        return false;
    }
    // With no wallet the balance was 0, so this point is reached only for a price of 0 or less,
    // and the purchase goes through with a warning.
    if (CurrencyManager* wallet = CurrencyManager::Instance())
        wallet->SusCoins(static_cast<int>(std::trunc(price)));
    else
        Log::Warning(std::string("No wallet to pay for the ") + what);
    return true;
}

void SkinManager::BuySkin() {
    SkinCS* skin = skinSelected.Get();
    if (!skin || skin->skinAdquired || skin->specialSkin) {
        Log::Info("No bomb skin for sale is selected");
        return;
    }
    // Payment comes before any change to the card or the settings, so a refused purchase leaves
    // both as they were.
    if (!Buy(skin->skinPrice, "bomb skin")) return;
    skin->skinAdquired = true;
    AdquireSkin(skin);
    SetShown(buySkinBTN, false);
    SetShown(skin->priceTXT, false);
    SetShown(skin->gotItTXT, true);
    skin->inUse = true;
    SaveActualSkin(skin);
    // `SkinInit` already picks the skin, silently. The pick after it repeats that with the sound,
    // so `onChanged` runs twice for one purchase.
    skin->SkinInit(1, 1);
    skin->PickSkin(true);
}

void SkinManager::BuyCanonSkin() {
    CanonSkinCS* skin = canonSkinSelected.Get();
    if (!skin || skin->skinAdquired) {
        Log::Info("No cannon skin for sale is selected");
        return;
    }
    if (!Buy(skin->canonSkinPrice, "cannon skin")) return;
    skin->skinAdquired = true;
    AdquireCanonSkin(skin);
    // Passing 0 for picked only draws the owned look; the explicit pick on the next line then
    // saves and applies the cannon.
    skin->CanonSkinInit(1, 0);
    skin->PickSkin();
    SaveActualCanonSkin(skin->canonSkinName);
    SetShown(buyCanonSkinBTN, false);
    SetShown(skin->priceTXT, false);
    SetShown(skin->gotItTXT, true);
}

void SkinManager::BuyBgSkin() {
    BgSkinCS* bg = bgSkinSelected.Get();
    if (!bg || bg->skinAdquired) {
        Log::Info("No background for sale is selected");
        return;
    }
    if (!Buy(bg->price, "background")) return;
    // Ownership first, so that `PickBg` below takes its owned path and puts the background into
    // use.
    bg->SetSkinAdquired(true);
    AdquireBgSkin(bg);
    bg->PickBg(true);
    actualBgSkin = bg->skinName;
    SetStored(prefActualBg, bg->skinName);
    SetShown(buyBgSkinBTN, false);
}

// ---- granting ----

void SkinManager::RegalarSkin(SkinCS* skin) {
    // Sets the flag and the stored status only. The skin is neither selected nor equipped, and the
    // card's labels and frame wait for its next `SkinInit`.
    if (!skin) return;
    skin->skinAdquired = true;
    SetStored(prefPrefijo + skin->skinName, 1);
    Changed();
}

// Selects the background and shows it on the reward panel without putting it into use. `onChanged`
// is not called here; `RegalarEnOrden` does that once the list is read again.
void SkinManager::RegalarBgSkin(BgSkinCS* bgSkin) {
    if (!bgSkin) return;
    bgSkinSelected = bgSkin;
    bgSkin->SetSkinAdquired(true);
    if (rewardPanel) rewardPanel->sprite = bgSkin->backgroundSkin.bgSprite;
    AdquireBgSkin(bgSkin);
}

void SkinManager::RegalarEnOrden() {
    const int last = GetLastOwnBg();
    const int count = static_cast<int>(BgCards().size());
    // With 5 cards the grants stop once index 4 is owned. An empty list stops here too, as 0 is
    // not below -1. With no status stored the first grant is index 1, the second card.
    if (last >= count - 1) {
        Log::Info("ya no hay mas fondos");
        return;
    }
    RegalarBgSkin(GetBgSkinByIndex(last + 1));
    // Reads back the status just stored and re-picks the current background, so the granted one is
    // owned but not in use until it is picked, for example by `PickLastBG`.
    BgSkinStoreInit();
    Changed();
}

void SkinManager::PickLastBG() {
    BgSkinCS* last = GetBgSkinByIndex(GetLastOwnBg());
    if (!last) return;
    bgSkinSelected = last;
    last->PickBg(true);
    BgSkinStoreInit();
}

void SkinManager::ClaimCanonSkin() {
    // The counter stops at `maxCanonSkins - 1`: with 4 it goes 0, 1, 2, 3 and then stays at 3.
    // Further calls only repeat the grants below.
    if (canonSkinReachead < maxCanonSkins - 1) ++canonSkinReachead;
    SetStored(canonSkinReachedString, canonSkinReachead);
    // Grants every entry from 0 up to the counter, not just the newest, so entry 0 comes with the
    // first claim. Repeating a grant changes nothing.
    for (int i = 0; i <= canonSkinReachead && i < static_cast<int>(rewardedCanonSkins.size()); ++i)
        if (CanonSkinCS* c = rewardedCanonSkins[static_cast<size_t>(i)].Get()) {
            c->skinAdquired = true;
            SetStored(prefCanonPrefijo + c->canonSkinName, 1);
        }
    // Must follow the writes above, because the cards take their owned state from the stored
    // statuses.
    CanonSkinStoreInit();
}

int SkinManager::CanonClaimsDue() const {
    // The last claim to consider is limited by what was earned, by the maximum and by the reward
    // list. With 3 earned, a maximum of 6, 5 rewards and a counter of 1, it is 3, so entries 2 and
    // 3 are looked at. If cannon 2 is already owned, 1 is due.
    const int last = std::min(canonClaimsEarned, std::min(maxCanonSkins, static_cast<int>(rewardedCanonSkins.size())) - 1);
    int due = 0;
    for (int i = canonSkinReachead + 1; i <= last; ++i)
        if (CanonSkinCS* c = rewardedCanonSkins[static_cast<size_t>(i)].Get(); c && !c->skinAdquired) ++due;
    return due;
}

CanonSkinCS* SkinManager::ClaimNextCanonSkin() {
    // This check also keeps the loop within the earned claims: an unowned cannon exists among
    // them, and the loop returns at the first one it meets.
    if (CanonClaimsDue() == 0) return nullptr;
    while (canonSkinReachead + 1 < static_cast<int>(rewardedCanonSkins.size())) {
        CanonSkinCS* next = rewardedCanonSkins[static_cast<size_t>(canonSkinReachead + 1)].Get();
        // Has to be read before `ClaimCanonSkin`, which marks the cannon as owned. With the
        // counter at 1, cannon 2 bought and cannon 3 not, the first turn moves to 2 and goes on,
        // and the second returns cannon 3.
        const bool isNew = next && !next->skinAdquired;
        const int before = canonSkinReachead;
        ClaimCanonSkin();
        // The counter can stand still when `maxCanonSkins` is smaller than the reward list;
        // without this exit the loop would never end.
        if (canonSkinReachead == before) break;  // the end of the claim order
        if (isNew) {
            Log::Info("Cannon claimed: " + next->canonSkinName);
            Changed();
            return next;
        }
    }
    return nullptr;
}

// ---- recording ----

void SkinManager::SetStored(const std::string& key, int value) {
    Settings().SetInt(key, value);
    Settings().Flush();
}

void SkinManager::SetStored(const std::string& key, const std::string& value) {
    Settings().SetString(key, value);
    Settings().Flush();
}

void SkinManager::SaveActualSkin(SkinCS* skins) {
    if (!skins) return;
    // Clearing all cards first leaves a single bomb card marked as in use.
    for (SkinCS* c : BombCards()) c->inUse = false;
    skins->inUse = true;
    actualSkin = skins->skinName;
    SetStored(prefActualSkin, skins->skinName);
}

void SkinManager::SaveActualCanonSkin(const std::string& skinPicked) {
    actualCanonSkin = skinPicked;
    SetStored(prefActualCanonSkin, skinPicked);
}

void SkinManager::SaveActualBGSkin(const std::string& skinName) {
    actualBgSkin = skinName;
    SetStored(prefActualBg, skinName);
}

// Writes the status only. The card's flag is a separate copy that the caller has to set.
void SkinManager::AdquireSkin(SkinCS* skin) {
    if (skin) SetStored(prefPrefijo + skin->skinName, 1);
}

void SkinManager::AdquireCanonSkin(CanonSkinCS* skin) {
    if (skin) SetStored(prefCanonPrefijo + skin->canonSkinName, 1);
}

void SkinManager::AdquireBgSkin(BgSkinCS* bgSkin) {
    if (!bgSkin) return;
    // Sent for granted backgrounds as well as bought ones, since `RegalarBgSkin` also records
    // ownership through here.
    Analytics().CustomEvent("purchasedSkin", {{"skinName", bgSkin->skinName}});
    SetStored(prefBgPrefijo + bgSkin->skinName, 1);
}

// ---- showing ----

void SkinManager::InitBuyButton(SceneObject* button, float price) {
    if (!button) return;
    button->SetActive(true);
    if (Text* caption = button->GetComponentInChildren<Text>(true)) caption->SetText(NumberFormat::Float(price));
    // The same price test as in `Buy`, made once at this moment. If the balance changes while the
    // button is shown, it has to be set up again.
    if (auto* b = button->GetComponent<Button>()) b->SetInteractable(price <= static_cast<float>(Balance()));
}

void SkinManager::RefreshSampleSphere() {
    if (!skinSphere || !skinSelected) return;
    if (auto* r = skinSphere->GetComponent<MeshRenderer>()) r->material = skinSelected->skinMaterial;
}

void SkinManager::RefreshCanonVisor(const std::shared_ptr<Texture>& textura) {
    if (VisorCanon) VisorCanon->texture = textura;
}

void SkinManager::RefreshBgSpriteSample() {
    if (skinBgViewer && bgSkinSelected) skinBgViewer->sprite = bgSkinSelected->backgroundSkin.bgSprite;
}

// Applies the selected background, not the one named in `actualBgSkin`, so it belongs after a pick
// of an owned card. The play-field renderers all share the card's one material, and they keep
// their old one if the card has no picture.
void SkinManager::CargarFondoEnUso() {
    BgSkinCS* bg = bgSkinSelected.Get();
    if (!bg) return;
    for (const auto& panel : CustomPanels)
        if (panel) panel->sprite = bg->backgroundSkin.bgSprite;
    for (const auto& renderer : GamePanels)
        if (renderer && bg->GameMaterial()) renderer->material = bg->GameMaterial();
}

void SkinManager::ReiniciarRot() {
    if (skinSphere) skinSphere->SetLocalEulerAngles(Vec3(0, kRestYaw, 0));
}

void SkinManager::IniciarCorAutoRot() {
    // At most one rotation runs at a time; a second start is ignored.
    if (IsRunning(rotation_.handle)) return;
    // Set before the routine starts, because its loop tests this flag and would end at once.
    activarRotAuto = true;
    rotation_.handle = StartRoutine(RoutineRotacionAutomatica());
}

void SkinManager::DetenerCorAutoRot() {
    // The sphere returns to its rest pose even when no rotation is running.
    ReiniciarRot();
    if (IsRunning(rotation_.handle)) {
        StopRoutine(rotation_.handle);
        rotation_.handle = RoutineHandle();
        activarRotAuto = false;
    }
}

Routine SkinManager::RoutineRotacionAutomatica() {
    ReiniciarRot();
    while (activarRotAuto) {
        // Scaling by the frame time makes the speed independent of the frame rate: at 20, a frame
        // of 0.02 seconds turns the sphere by 0.4.
        if (skinSphere) skinSphere->Rotate(Vec3(0, VelRotacion * Time::deltaTime(), 0));
        co_await WaitEndOfFrame();
    }
}

void SkinManager::Changed() {
    // Also runs in the middle of a list initialisation, through the pick of the current card, when
    // later cards may not be set up yet. A handler must not start a list initialisation itself, or
    // the two would call each other without end.
    if (onChanged) onChanged();
}

}  // namespace vantor
