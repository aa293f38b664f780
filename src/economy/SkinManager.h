// Skins: the look of the bomb (a material), the cannon (a model) and the background (a picture
// behind the menus and the play field). Each family is a list of cards, the children of the
// family's parent in order; a skin is owned once bought with coins or granted by a reward, and
// one skin of each family is current and applied to the game.
//
// `SkinManager` is the one store of the three families and their settings keys ("actualSkin",
// "skin_" + name, ...; every write flushed). The cards (`SkinCS`, `CanonSkinCS`, `BgSkinCS`)
// are views of it: each list initialisation reads the store again and re-applies the current
// skin. A preview sphere wears the selected bomb skin and turns while the skin screen is open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Math.h"
#include "core/SettingsKeys.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class CanonController;
class Image;
class MeshRenderer;
class RawImage;
class Text;

// The picture of one background and the scale the play field gives it.
struct BackgroundSkin {
    SpritePtr bgSprite;
    Vec3 bgScale{1};
};

// A bomb skin card.
class SkinCS : public Component {
    VANTOR_COMPONENT(SkinCS)
public:
    SkinCS() = default;
    SkinCS(const SkinCS&) = default;

    std::string skinName;
    std::shared_ptr<Material> skinMaterial;
    float skinPrice = 0;
    Ref<RawImage> skinRawImage;
    std::shared_ptr<Texture> prevSkinRawImage;
    Ref<Image> skinSelector, skinSelectorGlow;
    Ref<Text> gotItTXT, priceTXT, specialTXT, equipedTXT;
    Ref<SceneObject> SphereGlow;
    Color skinSelectedColor{1.0f, 0.78f, 0.20f, 1}, skinAdquiridoColor{0.35f, 0.75f, 0.45f, 1},
        skinNoAdquiridoColor{0.30f, 0.30f, 0.42f, 1};
    bool skinAdquired = false, specialSkin = false, inUse = false;

    bool InUse() const { return inUse; }
    void SetInUse(bool v) { inUse = v; }
    bool SkinAdquired() const { return skinAdquired; }
    void SetSkinAdquired(bool v) { skinAdquired = v; }
    bool SpecialSkin() const { return specialSkin; }
    void SetSpecialSkin(bool v) { specialSkin = v; }

    void SkinInit(int skinStatus, int skinPicked);
    void PickSkin(bool sonido);

private:
    void Frame(const Color& c);
    void Show(const Ref<Text>& label, bool shown);
    void SetPictureAlpha(float a);
};

// A cannon skin card.
class CanonSkinCS : public Component {
    VANTOR_COMPONENT(CanonSkinCS)
public:
    CanonSkinCS() = default;
    CanonSkinCS(const CanonSkinCS&) = default;

    std::string canonSkinName;
    Ref<SceneObject> canonTemplate;
    float canonSkinPrice = 0;
    std::shared_ptr<Texture> cameraCanonTexture;  // the cannon preview when owned
    std::shared_ptr<Texture> lockedRawImage;      // the cannon preview when not owned
    Ref<Image> canonSkinSelector;
    Ref<Text> gotItTXT, priceTXT;
    Ref<SceneObject> locked;  // lock overlay of a cannon not owned
    Color skinSelectedColor{1.0f, 0.78f, 0.20f, 1}, skinAdquiridoColor{0.35f, 0.75f, 0.45f, 1},
        skinNoAdquiridoColor{0.30f, 0.30f, 0.42f, 1};
    bool skinAdquired = false;

    bool SkinAdquired() const { return skinAdquired; }
    void CanonSkinInit(int skinStatus, int skinPicked);
    void PickSkin();

private:
    void Frame(const Color& c);
};

// A background card.
class BgSkinCS : public Component {
    VANTOR_COMPONENT(BgSkinCS)
public:
    BgSkinCS() = default;
    BgSkinCS(const BgSkinCS&) = default;

    std::string skinName;
    BackgroundSkin backgroundSkin;
    float price = 0;
    Ref<Image> selector, icon;
    Ref<Text> gotItTXT, priceTXT;
    Ref<SceneObject> locked;
    Ref<Text> useTXT;
    Color skinSelectedColor{1.0f, 0.78f, 0.20f, 1}, skinAdquiridoColor{0.35f, 0.75f, 0.45f, 1},
        skinNoAdquiridoColor{0.30f, 0.30f, 0.42f, 1};
    bool skinAdquired = false, inUse = false;

    bool SkinAdquired() const { return skinAdquired; }
    // Also shows the lock exactly when not owned, and the price while not owned.
    void SetSkinAdquired(bool v);
    bool InUse() const { return inUse; }
    // Also shows the in-use label exactly when in use, the owned label exactly when not.
    void SetInUse(bool v);

    void BgSkinInit(int bgStatus, int bgPicked);
    void PickBg(bool sonido);
    // The play field's material of this picture, made once.
    const std::shared_ptr<Material>& GameMaterial();

private:
    void Frame(const Color& c);
    std::shared_ptr<Material> gameMaterial_;
};

class SkinManager : public Component {
    VANTOR_COMPONENT(SkinManager)
public:
    SkinManager() = default;
    SkinManager(const SkinManager&) = default;

    static SkinManager* instance;

    Ref<SceneObject> pivoteSkins, pivoteCanonSkins, pivoteBgSkins;
    Ref<SceneObject> buySkinBTN, buyCanonSkinBTN, buyBgSkinBTN;
    Ref<SkinCS> skinSelected;
    Ref<CanonSkinCS> canonSkinSelected;
    Ref<BgSkinCS> bgSkinSelected;
    Ref<SceneObject> skinSphere;
    Ref<Image> skinBgViewer;
    Ref<RawImage> VisorCanon;
    Ref<CanonController> canonController;
    int maxCanonSkins = 0;
    std::vector<Ref<CanonSkinCS>> rewardedCanonSkins;
    int canonSkinReachead = 0;
    std::string actualSkin, actualCanonSkin, actualBgSkin;

    std::string prefActualSkin = std::string(keys::prefActualSkin);
    std::string defaultSkin = "defaultSkin";
    std::string prefPrefijo = std::string(keys::prefSkin);
    std::string prefActualCanonSkin = std::string(keys::prefActualCanonSkin);
    std::string defaultCanonSkin = "defaultCanonSkin";
    std::string prefCanonPrefijo = std::string(keys::prefCanonSkin);
    std::string canonSkinReachedString = std::string(keys::prefCanonSkinReached);
    std::string prefActualBg = std::string(keys::prefActualBgSkin);
    std::string defaultBgSkin = "defaultBgSkin";
    std::string prefBgPrefijo = std::string(keys::prefBgSkin);

    std::vector<Ref<Image>> CustomPanels;          // menu backgrounds
    std::vector<Ref<MeshRenderer>> GamePanels;     // play-field backgrounds
    Ref<Image> rewardPanel;                        // a background just granted
    bool activarRotAuto = false;
    float VelRotacion = 20;
    // The play field's fitting of a background's scale (the screen-fitting component's SetFondo).
    std::function<void(const Vec3&)> setFondo;

    // ---- lists and queries ----
    void BulletSkinStoreInit();
    void CanonSkinStoreInit();
    void BgSkinStoreInit();
    std::string GetActualSkin() const;
    std::string GetActualCanonSkin() const;
    std::string GetActualBgSkin() const;
    BgSkinCS* GetBgSkinByIndex(int index) const;
    int GetLastOwnBg() const;
    std::vector<SkinCS*> BombCards() const;
    std::vector<CanonSkinCS*> CanonCards() const;
    std::vector<BgSkinCS*> BgCards() const;

    // ---- buying and granting ----
    void BuySkin();
    void BuyCanonSkin();
    void BuyBgSkin();
    void RegalarSkin(SkinCS* skin);
    void RegalarBgSkin(BgSkinCS* bgSkin);
    void RegalarEnOrden();
    void PickLastBG();
    void ClaimCanonSkin();
    // The cannon claims the player has earned; the screens keep it current (one for each gallery
    // finished).
    int canonClaimsEarned = 0;
    // Claims earned and not yet taken that still grant a cannon not owned.
    int CanonClaimsDue() const;
    // Takes the earned claims one by one until a cannon not yet owned is granted (a claim whose
    // cannon was bought meanwhile grants nothing by itself); that cannon, or null when none is due.
    CanonSkinCS* ClaimNextCanonSkin();

    // ---- recording ----
    void SaveActualSkin(SkinCS* skins);
    void SaveActualCanonSkin(const std::string& skinPicked);
    void SaveActualBGSkin(const std::string& skinName);
    void AdquireSkin(SkinCS* skin);
    void AdquireCanonSkin(CanonSkinCS* skin);
    void AdquireBgSkin(BgSkinCS* bgSkin);

    // ---- showing ----
    void RefreshSampleSphere();
    void RefreshCanonVisor(const std::shared_ptr<Texture>& textura);
    void RefreshBgSpriteSample();
    void CargarFondoEnUso();
    void IniciarCorAutoRot();
    void DetenerCorAutoRot();
    void ReiniciarRot();
    bool Rotating() const { return IsRunning(rotation_.handle); }

    // Shows the buy button of a family with the selected card's price, enabled when the balance
    // covers it (the bomb button's caption and state, as its button script sets them).
    void InitBuyButton(SceneObject* button, float price);
    // Called after every purchase, grant or pick: the screens refresh what they show.
    std::function<void()> onChanged;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class SkinCS;
    friend class CanonSkinCS;
    friend class BgSkinCS;
    // The stored current name of a family, or its default when none is stored or it names no card.
    std::string CurrentName(const std::string& key, const std::string& def, const std::vector<std::string>& names,
                            const char* family) const;
    bool Buy(float price, const char* what);
    void SetStored(const std::string& key, int value);
    void SetStored(const std::string& key, const std::string& value);
    void Changed();
    Routine RoutineRotacionAutomatica();

    struct RoutineSlot {
        RoutineHandle handle;
        RoutineSlot() = default;
        RoutineSlot(const RoutineSlot&) {}
        RoutineSlot& operator=(const RoutineSlot&) { return *this; }
    };
    RoutineSlot rotation_;
};

}  // namespace vantor
