// The skin store over the economy scene: four bomb skins ("defaultSkin", the special "starry",
// "ruby" at 500, "ice" at 1200), cannons "defaultCanonSkin", "mortar", ..., backgrounds
// "defaultBgSkin", "bg1" .. "bg5", a cannon that wears them, a play-field backdrop and a menu
// background, and an analytics sink that records the skin events.
#pragma once

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/Analytics.h"
#include "economy/SkinManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "level/CanonController.h"

namespace vantor::testing {

// Builds a complete skin shop in a test scene and records the analytics events it sends as
// "event:skinName" strings. The fixture's constructor creates the cannon, backdrop, buttons and
// viewers, hands them to the SkinManager, and then makes the cards for bombs, cannons and
// backgrounds, keeping pointers to them in list order. No frame has run when it returns, so a test
// can still change the store; Start then sets the coins and runs the first frame. The sink is
// registered globally for the fixture's lifetime, so two fixtures must not be alive at once if
// both are to record.
class RecordingSink : public AnalyticsSink {
public:
    // An event without a skinName parameter is still recorded, with nothing after the colon. The
    // parameter must hold a string, since std::get throws on another type.
    void CustomEvent(const std::string& name, const AnalyticsParams& params) override {
        std::string value;
        for (const auto& [k, v] : params)
            if (k == "skinName") value = std::get<std::string>(v);
        events.push_back(name + ":" + value);
    }
    // Kept in order of arrival; tests compare the whole list, so an unexpected extra event fails
    // them too.
    std::vector<std::string> events;
};

// AddLabels fills this by position, so the order of the fields must match its brace list.
struct Labels {
    Text *owned, *price, *special, *inUse;
};

struct SkinFixture : testing::EconomyFixture {
    RecordingSink sink;
    SkinManager* skins = nullptr;
    CanonController* canon = nullptr;
    SceneObject* backdropObj = nullptr;
    MeshRenderer* backdrop = nullptr;
    Image* menuBackground = nullptr;
    // Tests address the cards by index: bombs[2] is "ruby", cannons[2] is "pirate" and bgs[3] is
    // "bg3". Reordering the definitions in the constructor changes what those tests buy and
    // expect.
    std::vector<SkinCS*> bombs;
    std::vector<CanonSkinCS*> cannons;
    std::vector<BgSkinCS*> bgs;

    // Bomb skins "defaultSkin", "starry" (special), "ruby" (500), "ice" (1200); cannons
    // "defaultCanonSkin", "mortar" .. ; backgrounds "defaultBgSkin", "bg1" .. "bg5".
    explicit SkinFixture(int cannonCount = 4) {
        SetAnalytics(&sink);
        Layers::Define(8, "CanonSkin");
        Scene& s = engine->scene();
        SceneObject* canonObj = s.CreateObject("Cannon");
        // Nothing in the fixture turns the cannon object on; tests read what it wears from the
        // controller's fields and from the children of Body.
        canonObj->SetActive(false);
        canon = canonObj->AddComponent<CanonController>();
        canon->Canon = s.CreateObject("Body", canonObj);
        canon->canonPosition = s.CreateObject("SkinAnchor", canon->Canon.Get());
        backdropObj = s.CreateObject("Backdrop");
        backdrop = backdropObj->AddComponent<MeshRenderer>(Mesh::Quad());
        menuBackground = Ui::CreatePanel(canvas, "MenuBackground", Color::white());

        skins = s.CreateObject("Skins")->AddComponent<SkinManager>();
        skins->canonController = canon;
        skins->pivoteSkins = Ui::CreateRect(canvas, "Bombs")->gameObject();
        skins->pivoteCanonSkins = Ui::CreateRect(canvas, "Cannons")->gameObject();
        skins->pivoteBgSkins = Ui::CreateRect(canvas, "Backgrounds")->gameObject();
        for (const char* b : {"BuyBomb", "BuyCannon", "BuyBg"}) {
            Button* btn = Ui::CreateButton(canvas, b, "", {100, 100});
            // The buy buttons start hidden, so a test that finds one shown knows that picking a
            // skin brought it up.
            btn->gameObject()->SetActive(false);
            if (std::string(b) == "BuyBomb") skins->buySkinBTN = btn->gameObject();
            if (std::string(b) == "BuyCannon") skins->buyCanonSkinBTN = btn->gameObject();
            if (std::string(b) == "BuyBg") skins->buyBgSkinBTN = btn->gameObject();
        }
        skins->skinSphere = s.CreateObject("Sphere");
        skins->skinSphere->AddComponent<MeshRenderer>(Mesh::Sphere());
        skins->VisorCanon = Ui::CreateRawImage(canvas, "CannonView", {10, 10});
        skins->skinBgViewer = Ui::CreateImage(canvas, "BgView", {10, 10});
        skins->rewardPanel = Ui::CreateImage(canvas, "Reward", {10, 10});
        // The two lists take a background in different forms: the play-field renderer gets its
        // material, the menu image gets its sprite.
        skins->GamePanels.push_back(backdrop);
        skins->CustomPanels.push_back(menuBackground);

        const struct {
            const char* name;
            float price;
            bool special;
        } bombDefs[] = {{"defaultSkin", 0, false}, {"starry", 0, true}, {"ruby", 500, false}, {"ice", 1200, false}};
        for (const auto& d : bombDefs) {
            SceneObject* card = Card(skins->pivoteSkins.Get(), d.name);
            auto* c = card->AddComponent<SkinCS>();
            const Labels l = AddLabels(card);
            c->skinName = d.name;
            c->skinPrice = d.price;
            c->specialSkin = d.special;
            // Each bomb gets a material object of its own, so comparing pointers is enough to tell
            // which skin is applied.
            c->skinMaterial = Material::Make(std::string("mat_") + d.name, ShaderKind::Lit);
            c->skinRawImage = Ui::CreateRawImage(card, "Picture", {10, 10});
            c->prevSkinRawImage = std::make_shared<Texture>(2, 2);
            c->skinSelector = Ui::CreateImage(card, "Frame", {10, 10});
            c->skinSelectorGlow = Ui::CreateImage(card, "Glow", {10, 10});
            c->gotItTXT = l.owned;
            c->priceTXT = l.price;
            c->specialTXT = l.special;
            c->equipedTXT = l.inUse;
            c->SphereGlow = s.CreateObject("SphereGlow", card);
            bombs.push_back(c);
        }
        // Five names bound cannonCount: a larger count would read past the end of the array.
        const char* cannonNames[] = {"defaultCanonSkin", "mortar", "pirate", "laser", "dragon"};
        for (int i = 0; i < cannonCount; ++i) {
            SceneObject* card = Card(skins->pivoteCanonSkins.Get(), cannonNames[i]);
            auto* c = card->AddComponent<CanonSkinCS>();
            const Labels l = AddLabels(card);
            c->canonSkinName = cannonNames[i];
            // Prices run 0, 800, 1600, 2400, so "pirate" at index 2 costs 1600.
            c->canonSkinPrice = 800.0f * i;
            SceneObject* model = s.CreateObject(std::string("Model_") + cannonNames[i], Templates());
            // CannonModel finds the worn model by this tag, which the copy under the cannon's body
            // must carry too.
            model->SetTag("Canon");
            c->canonTemplate = model;
            c->cameraCanonTexture = std::make_shared<Texture>(2, 2);
            c->lockedRawImage = std::make_shared<Texture>(2, 2);
            c->canonSkinSelector = Ui::CreateImage(card, "Frame", {10, 10});
            c->gotItTXT = l.owned;
            c->priceTXT = l.price;
            c->locked = s.CreateObject("Lock", card);
            // The order of this list is the order in which claims hand out cannons, with the
            // default first.
            skins->rewardedCanonSkins.push_back(c);
            cannons.push_back(c);
        }
        skins->maxCanonSkins = cannonCount;
        for (int i = 0; i < 6; ++i) {
            const std::string name = i == 0 ? "defaultBgSkin" : "bg" + std::to_string(i);
            SceneObject* card = Card(skins->pivoteBgSkins.Get(), name);
            auto* c = card->AddComponent<BgSkinCS>();
            const Labels l = AddLabels(card);
            c->skinName = name;
            // Prices run 0, 300, 600 and so on, so "bg3" costs 900.
            c->price = 300.0f * i;
            c->backgroundSkin.bgSprite = Sprite::Create(std::make_shared<Texture>(2, 2), name);
            c->selector = Ui::CreateImage(card, "Frame", {10, 10});
            c->icon = Ui::CreateImage(card, "Icon", {10, 10});
            c->gotItTXT = l.owned;
            c->priceTXT = l.price;
            c->useTXT = l.inUse;
            c->locked = s.CreateObject("Lock", card);
            bgs.push_back(c);
        }
    }
    ~SkinFixture() { SetAnalytics(nullptr); }

    // Made on the first call and shared by the cannon models. The parent is inactive, which keeps
    // the originals out of the active scene while copies of them are worn.
    SceneObject* Templates() {
        if (!templates_) {
            templates_ = engine->scene().CreateObject("Templates");
            templates_->SetActive(false);
        }
        return templates_;
    }
    SceneObject* Card(SceneObject* parent, const std::string& name) { return Ui::CreateRect(parent, name)->gameObject(); }
    // Makes all four labels whatever the card; the caller wires those its card type has. Bombs use
    // the four, backgrounds leave out the special one, and cannons take the owned and price
    // labels.
    Labels AddLabels(SceneObject* card) {
        return {Ui::CreateText(card, "Owned", "Owned", 20, {10, 10}), Ui::CreateText(card, "Price", "", 20, {10, 10}),
                Ui::CreateText(card, "Special", "Daily reward", 20, {10, 10}),
                Ui::CreateText(card, "InUse", "In use", 20, {10, 10})};
    }
    // Writes userCoins even when no amount is given, so a balance stored before this call is
    // overwritten. Other stored values must be set before it to be present in the first frame.
    void Start(int coins = 0) {
        store.SetInt("userCoins", coins);
        Frame();
    }
    // A null pointer counts as hidden. The check covers the object's own flag, not that of its
    // parents.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(const Ref<Text>& t) { return t && t->gameObject()->activeSelf(); }
    Button* BuyBomb() const { return skins->buySkinBTN->GetComponent<Button>(); }
    std::shared_ptr<Material> skinSphereMaterial() const { return skins->skinSphere->GetComponent<MeshRenderer>()->material; }
    // The model the cannon wears: the copy under its body.
    std::string CannonModel() const {
        // A replaced model stays among the children until the end of the frame, so those being
        // destroyed are skipped. The name is cut at "(Clone)", which turns "Model_pirate(Clone)"
        // into "Model_pirate"; a name without that suffix is returned whole, because find then
        // gives npos.
        for (SceneObject* c : canon->Canon->children())
            if (c->CompareTag("Canon") && !c->isDestroying()) return c->name().substr(0, c->name().find("(Clone)"));
        return "";
    }

private:
    // Null until the first call of Templates.
    SceneObject* templates_ = nullptr;
};

}  // namespace vantor::testing
