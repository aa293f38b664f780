// The skin shop: a "Shop" button in the start screen's corner opens a screen with three tabs
// (bombs, cannons, backgrounds). Each tab shows a large preview of the selected skin (for bombs
// a sphere wearing it, turning before its own camera), its name and state, the buy button with
// its price, and the family's cards (picture, name, price or "Owned" / "In use"). A tap on a card
// selects it and, when it is owned, equips it. The shop's backdrop is the current background.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game/EconomyArt.h"
#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "app/game/SkinCatalogue.h"
#include "core/Log.h"
#include "economy/CurrencyManager.h"
#include "economy/SkinManager.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/CanonController.h"
#include "localisation/AsignarTxt.h"
#include "localisation/ControladorIdioma.h"
#include "shell/PanelFit.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

// Above the start screen and the settings, under the coin overlay.
constexpr int kShopOrder = 6;
// Layers: cannon skin models (the cannon puts them there) and the skin preview's stage.
constexpr int kCanonSkinLayer = 8;
constexpr int kPreviewLayer = 9;
// The preview stage stands far below the level, out of the level camera's view.
const Vec3 kStageAt(0, -600, 0);
const Vec2 kCell(238, 300);

const Color kFace(0.10f, 0.10f, 0.19f, 0.94f);
const Color kTabOn(1.0f, 0.55f, 0.12f, 1);
const Color kTabOff(0.22f, 0.23f, 0.36f, 1);
const Color kBuy(0.20f, 0.68f, 0.32f, 1);
const Color kOwned(0.45f, 0.90f, 0.55f, 1);
const Color kInUse(1.0f, 0.82f, 0.28f, 1);
const Color kSpecial(0.78f, 0.62f, 1.0f, 1);

enum class Tab { Bombs = 0, Cannons = 1, Backgrounds = 2 };

// A padlock: a rounded body under a shackle.
SpritePtr Padlock() {
    static const SpritePtr cached = EconomyArt::Padlock(
        {12, 6, 38, 12, 19, 12, Color(1.0f, 0.80f, 0.25f, 1), Color(0.35f, 0.28f, 0.10f, 1), Color(0.85f, 0.86f, 0.92f, 1)},
        "padlock");
    return cached;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size, const Vec2& box,
            const Color& color, float y) {
    Text* t = Ui::CreateText(parent, name, text, size, box, color);
    t->raycastTarget = false;
    t->rectTransform()->SetAnchoredPosition(Vec2(0, y));
    EconomyArt::AddOutline(t, 2);
    return t;
}

// A price: a coin and the number, in one label whose object the card hides as one.
Text* PriceLabel(SceneObject* parent, const std::string& name, float y, int size) {
    Text* t = Label(parent, name, "0", size, {150, 50}, Color(1.0f, 0.88f, 0.35f, 1), y);
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->rectTransform()->SetAnchoredPosition(Vec2(22, y));
    Image* coin = Ui::CreateImage(t->gameObject(), "Coin", {size * 1.1f, size * 1.1f});
    coin->sprite = EconomyArt::Coin(64);
    coin->raycastTarget = false;
    auto* rt = coin->rectTransform();
    rt->SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    rt->SetAnchoredPosition(Vec2(-size * 0.75f, 0));
    return t;
}

// The parts every card has: a glow behind it, a frame (the selection colour), a face, the
// picture, the name and the state labels.
struct CardParts {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    Image *frame = nullptr, *glow = nullptr;
    SceneObject* picture = nullptr;
    Text *price = nullptr, *owned = nullptr, *inUse = nullptr, *special = nullptr;
    SceneObject* lock = nullptr;
    SceneObject* pictureGlow = nullptr;
};

CardParts BuildCard(SceneObject* grid, const std::string& name, const std::string& title, bool rawPicture) {
    CardParts p;
    RectTransform* cell = Ui::CreateRect(grid, name, kCell);
    p.root = cell->gameObject();
    Image* glow = EconomyArt::Panel(p.root, "Glow", kCell + Vec2(22, 22), kInUse);
    glow->raycastTarget = false;
    glow->color.a = 0.55f;
    glow->gameObject()->SetActive(false);
    p.glow = glow;
    Image* frame = EconomyArt::Panel(p.root, "Frame", kCell, Color(0.3f, 0.3f, 0.4f, 1));
    p.frame = frame;
    p.button = frame->gameObject()->AddComponent<Button>();
    p.button->targetGraphic = frame;
    Image* face = EconomyArt::Panel(frame->gameObject(), "Face", kCell - Vec2(12, 12), kFace);
    face->raycastTarget = false;
    Image* halo = Ui::CreateImage(frame->gameObject(), "PictureGlow", {200, 200}, Color(1, 0.9f, 0.6f, 0.30f));
    halo->sprite = EconomyArt::Disc(64);
    halo->raycastTarget = false;
    halo->rectTransform()->SetAnchoredPosition(Vec2(0, 40));
    p.pictureGlow = halo->gameObject();
    if (rawPicture) {
        RawImage* pic = Ui::CreateRawImage(frame->gameObject(), "Picture", {170, 170});
        pic->raycastTarget = false;
        pic->rectTransform()->SetAnchoredPosition(Vec2(0, 40));
        p.picture = pic->gameObject();
    } else {
        Image* pic = Ui::CreateImage(frame->gameObject(), "Picture", {112, 190});
        pic->raycastTarget = false;
        pic->preserveAspect = false;
        pic->rectTransform()->SetAnchoredPosition(Vec2(0, 40));
        p.picture = pic->gameObject();
    }
    Image* lock = Ui::CreateImage(frame->gameObject(), "Locked", {64, 64});
    lock->sprite = Padlock();
    lock->raycastTarget = false;
    lock->rectTransform()->SetAnchoredPosition(Vec2(70, 105));
    p.lock = lock->gameObject();
    // A skin's name has the text id of the skin.
    Text* titleLabel = AsignarTxt::On(Label(frame->gameObject(), "Name", title, 34, {224, 46}, Color::white(), -75), name);
    titleLabel->SetBestFit(true, 20, 34);
    p.price = PriceLabel(frame->gameObject(), "Price", -120, 34);
    p.owned = AsignarTxt::On(Label(frame->gameObject(), "Owned", "Owned", 32, {224, 46}, kOwned, -120), txtStore::GotIt);
    p.inUse = AsignarTxt::On(Label(frame->gameObject(), "InUse", "In use", 32, {224, 46}, kInUse, -120), txtStore::Equipped);
    p.special = AsignarTxt::On(Label(frame->gameObject(), "Special", "Daily reward", 28, {224, 46}, kSpecial, -120),
                               txtMain::DailyReward);
    p.special->SetBestFit(true, 18, 28);
    return p;
}

struct TabParts {
    Button* tab = nullptr;
    SceneObject* page = nullptr;     // the tab's cards
    SceneObject* preview = nullptr;  // the tab's preview picture
    SceneObject* grid = nullptr;
    Button* buy = nullptr;
};

// The shop's controller: tabs, the selected skin's caption, the buy buttons' visibility, and
// opening and closing (the preview turning only while open).
class ShopView : public Component {
    VANTOR_COMPONENT(ShopView)
public:
    Ref<SkinManager> skins;
    Ref<UIController> navigation;
    Ref<SceneObject> stage;  // the preview stage
    TabParts tabs[3];
    Ref<Text> selectedName, selectedState;
    Tab tab = Tab::Bombs;

    // Through the navigation, which hides the level and the other screens and starts the
    // preview's turning; OnEnable then refreshes what the shop shows.
    void Open() {
        Log::Info("Shop open");
        if (navigation)
            navigation->GoToSkinStore();
        else
            gameObject()->SetActive(true);
    }
    void Close() {
        if (navigation)
            navigation->GoToMain();
        else
            gameObject()->SetActive(false);
    }
    void OnEnable() override {
        if (skins) {
            // The balance may have changed since the buy buttons were set.
            if (SkinCS* s = skins->skinSelected.Get(); s && !s->skinAdquired && !s->specialSkin)
                skins->InitBuyButton(skins->buySkinBTN.Get(), s->skinPrice);
            if (CanonSkinCS* c = skins->canonSkinSelected.Get(); c && !c->skinAdquired)
                skins->InitBuyButton(skins->buyCanonSkinBTN.Get(), c->canonSkinPrice);
            if (BgSkinCS* b = skins->bgSkinSelected.Get(); b && !b->SkinAdquired())
                skins->InitBuyButton(skins->buyBgSkinBTN.Get(), b->price);
        }
        Show(tab);
    }
    void OnDisable() override {
        if (stage) stage->SetActive(false);
    }
    void Show(Tab t) {
        tab = t;
        for (int i = 0; i < 3; ++i) {
            const bool on = i == static_cast<int>(t);
            if (tabs[i].page) tabs[i].page->SetActive(on);
            if (tabs[i].preview) tabs[i].preview->SetActive(on);
            if (auto* img = tabs[i].tab ? tabs[i].tab->gameObject()->GetComponent<Image>() : nullptr)
                img->color = on ? kTabOn : kTabOff;
        }
        if (stage) stage->SetActive(t == Tab::Bombs && gameObject()->activeInHierarchy());
        Refresh();
    }
    // Caption of the selected skin, and which buy button shows.
    void Refresh() {
        if (!skins) return;
        std::string name, state;
        Color stateColor = Color::white();
        auto describe = [&](bool owned, bool inUse, bool special, float price) {
            if (inUse) {
                state = ControladorIdioma::ObtenerTexto(TextId(txtStore::Equipped), "In use");
                stateColor = kInUse;
            } else if (owned) {
                state = ControladorIdioma::ObtenerTexto("ShopOwnedHint", "Owned: tap its card to use it");
                stateColor = kOwned;
            } else if (special) {
                state = ControladorIdioma::ObtenerTexto("ShopDailyPrize", "A prize of the daily reward");
                stateColor = kSpecial;
            } else {
                const int balance = CurrencyManager::Instance() ? CurrencyManager::Instance()->UserCoins() : 0;
                state = price <= static_cast<float>(balance)
                            ? ControladorIdioma::ObtenerTexto("ShopForSale", "For sale")
                            : ControladorIdioma::ObtenerTexto("ShopNotEnoughCoins", "Not enough coins yet");
                stateColor = Color(0.85f, 0.86f, 0.95f, 1);
            }
        };
        switch (tab) {
            case Tab::Bombs:
                if (SkinCS* s = skins->skinSelected.Get()) {
                    name = CardTitle(s->gameObject());
                    describe(s->skinAdquired, s->inUse, s->specialSkin, s->skinPrice);
                }
                break;
            case Tab::Cannons:
                if (CanonSkinCS* c = skins->canonSkinSelected.Get()) {
                    name = CardTitle(c->gameObject());
                    describe(c->skinAdquired, c->canonSkinName == skins->actualCanonSkin, false, c->canonSkinPrice);
                }
                break;
            case Tab::Backgrounds:
                if (BgSkinCS* b = skins->bgSkinSelected.Get()) {
                    name = CardTitle(b->gameObject());
                    describe(b->SkinAdquired(), b->InUse(), false, b->price);
                }
                break;
        }
        // Cannon cards carry no in-use label of their own: the one worn says so here.
        for (CanonSkinCS* c : skins->CanonCards()) {
            SceneObject* inUse = c->gameObject()->Find("Frame/InUse");
            const bool worn = c->skinAdquired && c->canonSkinName == skins->actualCanonSkin;
            if (inUse) inUse->SetActive(worn);
            if (c->gotItTXT) c->gotItTXT->gameObject()->SetActive(c->skinAdquired && !worn);
        }
        if (selectedName) selectedName->SetText(name);
        if (selectedState) {
            selectedState->SetText(state);
            selectedState->color = stateColor;
        }
    }

private:
    static std::string CardTitle(SceneObject* card) {
        SceneObject* label = card ? card->Find("Frame/Name") : nullptr;
        Text* t = label ? label->GetComponent<Text>() : nullptr;
        return t ? t->text() : std::string();
    }
};

void PlaceTop(Component* c, float x, float y) { EconomyArt::Place(c, {0.5f, 1}, {x, -y}); }

RectTransform* RectOf(Component* c) { return c ? c->gameObject()->GetComponent<RectTransform>() : nullptr; }

// Where the shop's parts stand for the canvas's shape. Upright: the tabs under the title, the
// preview panel (picture left, caption and buy button right) and the cards filling the rest of
// the height. Lying (a landscape window): the preview as a column on the left (picture above
// its caption and buy button) and the tabs over the cards on the right, both under the title.
// The canvas holds at least 1080 x 1920 units upright and 1920 x 1080 lying.
struct ShopLayout {
    Ref<RectTransform> panel, sphere, cannon, background, name, state;
    Ref<RectTransform> tabs[3], buys[3], cards[3];

    void Arrange(const Vec2& canvas) {
        if (!panel) return;
        if (canvas.x > canvas.y)
            Lying(canvas);
        else
            Upright(canvas);
    }

private:
    static void At(RectTransform* r, const Vec2& position, const Vec2& size) {
        if (!r) return;
        r->SetSize(size);
        r->SetAnchoredPosition(position);
    }
    void Upright(const Vec2& canvas) {
        for (int i = 0; i < 3; ++i) {
            if (tabs[i]) tabs[i]->SetAnchoredPosition(Vec2(-340.0f + 340.0f * i, -190));
            At(buys[i].Get(), Vec2(250, -180), Vec2(400, 120));
            // The cards from under the preview panel down to the bottom edge.
            if (cards[i]) {
                const float height = std::max(300.0f, canvas.y - 920);
                cards[i]->Place(Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, 20 + height / 2), Vec2(1040, height));
            }
        }
        panel->SetSize(Vec2(1010, 620));
        panel->SetAnchoredPosition(Vec2(0, -560));
        At(sphere.Get(), Vec2(-225, 0), Vec2(500, 500));
        At(cannon.Get(), Vec2(-225, 0), Vec2(500, 500));
        At(background.Get(), Vec2(-225, 0), Vec2(315, 560));
        At(name.Get(), Vec2(250, 170), Vec2(470, 100));
        At(state.Get(), Vec2(250, 60), Vec2(470, 120));
    }
    void Lying(const Vec2& canvas) {
        // Preview column and cards side by side, centred across the canvas.
        constexpr float kColumn = 790, kCards = 1040, kGap = 40;
        const float left = -(kColumn + kGap + kCards) / 2;
        const float columnX = left + kColumn / 2, cardsX = left + kColumn + kGap + kCards / 2;
        const float top = 140, height = canvas.y - top - 20;
        for (int i = 0; i < 3; ++i) {
            if (tabs[i]) tabs[i]->SetAnchoredPosition(Vec2(cardsX - 340.0f + 340.0f * i, -190));
            At(buys[i].Get(), Vec2(0, -370), Vec2(400, 120));
            if (cards[i]) {
                const float h = std::max(300.0f, canvas.y - 260 - 20);
                cards[i]->Place(Vec2(0.5f, 0), Vec2(0.5f), Vec2(cardsX, 20 + h / 2), Vec2(kCards, h));
            }
        }
        // The column's parts stand from its middle; a taller canvas gives the column more room.
        const float panelHeight = std::min(height, 1000.0f);
        panel->SetSize(Vec2(kColumn, panelHeight));
        panel->SetAnchoredPosition(Vec2(columnX, -top - height / 2));
        At(sphere.Get(), Vec2(0, 210), Vec2(440, 440));
        At(cannon.Get(), Vec2(0, 210), Vec2(440, 440));
        At(background.Get(), Vec2(0, 210), Vec2(248, 440));
        At(name.Get(), Vec2(0, -85), Vec2(700, 100));
        At(state.Get(), Vec2(0, -190), Vec2(700, 120));
    }
};

// The turning sphere of the bomb preview, its own camera and the picture it draws into.
std::shared_ptr<RenderTexture> BuildPreviewStage(Scene& scene, SkinManager* skins, SceneObject*& stageOut) {
    Layers::Define(kCanonSkinLayer, "CanonSkin");
    Layers::Define(kPreviewLayer, "SkinPreview");
    SceneObject* stage = scene.CreateObject("SkinPreviewStage");
    stage->SetPosition(kStageAt);
    stage->SetLayer(kPreviewLayer);
    auto target = std::make_shared<RenderTexture>(512, 512);
    target->name = "SkinPreview";
    SceneObject* camObj = scene.CreateObject("SkinPreviewCamera", stage);
    camObj->SetLocalPosition(Vec3(0, 0.8f, -14));
    camObj->LookAt(kStageAt);
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 30;
    cam->targetTexture = target;
    cam->cullingMask = 1u << kPreviewLayer;
    cam->backgroundColor = Color(0.10f, 0.10f, 0.19f, 1);
    SceneObject* sphere = scene.CreateObject("SkinSphere", stage);
    sphere->SetLayer(kPreviewLayer);
    sphere->SetLocalScale(Vec3(5.2f));
    sphere->AddComponent<MeshRenderer>(Mesh::Sphere());
    skins->skinSphere = sphere;
    stage->SetActive(false);
    stageOut = stage;
    return target;
}

}  // namespace

void BuildShop(LevelScene& level) {
    Scene& scene = level.engine->scene();
    auto* skins = scene.CreateObject("Skins")->AddComponent<SkinManager>();
    level.skins = skins;
    skins->canonController = level.canon;

    Canvas* canvas = Ui::CreateCanvas(scene, "Shop Canvas", kShopOrder);
    SceneObject* root = canvas->gameObject();
    auto* view = root->AddComponent<ShopView>();
    view->skins = skins;
    view->navigation = level.navigation;
    level.shopCanvas = root;

    // The backdrop: the current background under a dark veil.
    Image* backdrop = Ui::CreatePanel(root, "Backdrop", Color::white());
    skins->CustomPanels.push_back(backdrop);
    Image* veil = Ui::CreatePanel(root, "Veil", Color(0.02f, 0.02f, 0.07f, 0.45f));
    veil->raycastTarget = true;  // the shop takes every tap that misses its controls

    Button* back = EconomyArt::RoundButton(root, "Back", "Back", {230, 96}, Color(0.25f, 0.27f, 0.40f, 0.95f), 44);
    AsignarTxt::On(back->GetComponentInChildren<Text>(), txtComunes::Back);
    EconomyArt::Place(back, {0, 1}, {140, -68});
    RichText* title = Ui::CreateRichText(root, "Title", "Shop", 96, {500, 120});
    AsignarTxt::On(title, txtMain::Store);
    title->colorGradient = VertexGradient(Color(1, 0.85f, 0.25f, 1), Color(1, 0.85f, 0.25f, 1), Color(1, 0.45f, 0.15f, 1),
                                          Color(1, 0.45f, 0.15f, 1));
    EconomyArt::AddOutline(title, 4);
    PlaceTop(title, 0, 68);
    AddBalanceReadout(level, root);

    // The preview panel: the selected skin large, its name and state, the buy button.
    Image* panel = EconomyArt::Panel(root, "Preview", {1010, 620}, kFace);
    PlaceTop(panel, 0, 560);
    auto layout = std::make_shared<ShopLayout>();
    layout->panel = RectOf(panel);
    SceneObject* p = panel->gameObject();
    SceneObject* stage = nullptr;
    const auto previewTarget = BuildPreviewStage(scene, skins, stage);
    view->stage = stage;
    RawImage* sphereView = Ui::CreateRawImage(p, "BombPreview", {500, 500});
    sphereView->renderTexture = previewTarget;
    sphereView->raycastTarget = false;
    sphereView->rectTransform()->SetAnchoredPosition(Vec2(-225, 0));
    RawImage* canonView = Ui::CreateRawImage(p, "CannonPreview", {500, 500});
    canonView->raycastTarget = false;
    canonView->rectTransform()->SetAnchoredPosition(Vec2(-225, 0));
    skins->VisorCanon = canonView;
    Image* bgView = Ui::CreateImage(p, "BackgroundPreview", {315, 560});
    bgView->raycastTarget = false;
    bgView->rectTransform()->SetAnchoredPosition(Vec2(-225, 0));
    skins->skinBgViewer = bgView;
    // The selected card's name and state, looked up as the selection changes.
    Text* selName = CodeDrivenLabel::On(Label(p, "SelectedName", "", 70, {470, 100}, Color::white(), 170));
    selName->rectTransform()->SetAnchoredPosition(Vec2(250, 170));
    selName->SetBestFit(true, 36, 70);
    Text* selState = CodeDrivenLabel::On(Label(p, "SelectedState", "", 38, {470, 120}, kOwned, 50));
    selState->rectTransform()->SetAnchoredPosition(Vec2(250, 60));
    selState->SetWrap(true);
    view->selectedName = selName;
    view->selectedState = selState;
    layout->sphere = RectOf(sphereView);
    layout->cannon = RectOf(canonView);
    layout->background = RectOf(bgView);
    layout->name = RectOf(selName);
    layout->state = RectOf(selState);

    // Tabs.
    const char* tabNames[3] = {"Bombs", "Cannons", "Backgrounds"};
    const std::string tabIds[3] = {std::string(TextId(txtStore::Bullet)), "ShopCannons",
                                   std::string(TextId(txtStore::Scenario))};
    for (int i = 0; i < 3; ++i) {
        Button* b = EconomyArt::RoundButton(root, std::string("Tab") + tabNames[i], tabNames[i], {326, 100}, kTabOff, 44);
        AsignarTxt::On(b->GetComponentInChildren<Text>(), tabIds[i]);
        PlaceTop(b, -340.0f + 340.0f * i, 190);
        view->tabs[i].tab = b;
        Ref<ShopView> v(view);
        b->onClick.AddListener([v, i] {
            if (v) v->Show(static_cast<Tab>(i));
        });
        // The buy button of the family, on the preview panel.
        Button* buy = EconomyArt::RoundButton(p, std::string("Buy") + tabNames[i], "0", {400, 120}, kBuy, 54);
        buy->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(250, -180));
        Text* caption = buy->GetComponentInChildren<Text>();
        caption->SetAlignment(TextAnchor::MiddleCenter);
        caption->rectTransform()->SetAnchoredPosition(Vec2(30, 0));
        Image* coin = Ui::CreateImage(buy->gameObject(), "Coin", {66, 66});
        coin->sprite = EconomyArt::Coin(64);
        coin->raycastTarget = false;
        coin->rectTransform()->SetAnchoredPosition(Vec2(-120, 0));
        AsignarTxt::On(Label(buy->gameObject(), "Hint", "Buy", 34, {400, 46}, Color(0.85f, 0.86f, 0.95f, 1), 88), "ShopBuy");
        buy->gameObject()->SetActive(false);
        view->tabs[i].buy = buy;
        // The cards, in a scrolling grid under the preview.
        ScrollView* scroll = Ui::CreateScrollView(root, std::string("Cards") + tabNames[i], {1040, 1000});
        EconomyArt::Place(scroll, {0.5f, 0}, {0, 520});
        RectTransform* content = scroll->content.Get();
        auto* grid = content->gameObject()->AddComponent<GridLayout>();
        grid->cellSize = kCell;
        grid->spacing = Vec2(16, 18);
        grid->padding = {8, 8, 10, 10};
        grid->constraint = GridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        grid->resizeToFit = true;
        view->tabs[i].page = scroll->gameObject();
        view->tabs[i].grid = content->gameObject();
        layout->tabs[i] = RectOf(b);
        layout->buys[i] = RectOf(buy);
        layout->cards[i] = RectOf(scroll);
    }
    auto* arrangement = root->AddComponent<CanvasArrangement>();
    arrangement->arrange = [layout](const Vec2& canvas) { layout->Arrange(canvas); };
    arrangement->Apply();
    view->tabs[0].preview = sphereView->gameObject();
    view->tabs[1].preview = canonView->gameObject();
    view->tabs[2].preview = bgView->gameObject();
    skins->buySkinBTN = view->tabs[0].buy->gameObject();
    skins->buyCanonSkinBTN = view->tabs[1].buy->gameObject();
    skins->buyBgSkinBTN = view->tabs[2].buy->gameObject();
    skins->pivoteSkins = view->tabs[0].grid;
    skins->pivoteCanonSkins = view->tabs[1].grid;
    skins->pivoteBgSkins = view->tabs[2].grid;
    Ref<SkinManager> store(skins);
    view->tabs[0].buy->onClick.AddListener([store] {
        if (store) store->BuySkin();
    });
    view->tabs[1].buy->onClick.AddListener([store] {
        if (store) store->BuyCanonSkin();
    });
    view->tabs[2].buy->onClick.AddListener([store] {
        if (store) store->BuyBgSkin();
    });

    // The cards of each family.
    for (const BombSkinContent& s : MakeBombSkins()) {
        CardParts c = BuildCard(view->tabs[0].grid, s.name, s.title, true);
        auto* card = c.root->AddComponent<SkinCS>();
        card->skinName = s.name;
        card->skinMaterial = s.material;
        card->skinPrice = s.price;
        card->specialSkin = s.special;
        card->skinRawImage = c.picture->GetComponent<RawImage>();
        card->prevSkinRawImage = s.picture;
        card->skinSelector = c.frame;
        card->skinSelectorGlow = c.glow;
        card->gotItTXT = c.owned;
        card->priceTXT = c.price;
        card->specialTXT = c.special;
        card->equipedTXT = c.inUse;
        card->SphereGlow = c.pictureGlow;
        c.lock->SetActive(false);
        Ref<SkinCS> ref(card);
        c.button->onClick.AddListener([ref] {
            if (ref) ref->PickSkin(true);
        });
    }
    SceneObject* modelTemplates = scene.CreateObject("CannonSkinTemplates");
    modelTemplates->SetActive(false);
    for (const CannonSkinContent& s : MakeCannonSkins(scene, modelTemplates)) {
        CardParts c = BuildCard(view->tabs[1].grid, s.name, s.title, true);
        c.picture->GetComponent<RawImage>()->texture = s.picture;
        c.pictureGlow->SetActive(false);
        c.special->gameObject()->SetActive(false);
        auto* card = c.root->AddComponent<CanonSkinCS>();
        card->canonSkinName = s.name;
        card->canonTemplate = s.model;
        card->canonSkinPrice = s.price;
        card->cameraCanonTexture = s.picture;
        card->lockedRawImage = s.lockedPicture;
        card->canonSkinSelector = c.frame;
        card->gotItTXT = c.owned;
        card->priceTXT = c.price;
        card->locked = c.lock;
        skins->rewardedCanonSkins.push_back(card);
        Ref<CanonSkinCS> ref(card);
        c.button->onClick.AddListener([ref] {
            if (ref) ref->PickSkin();
        });
    }
    skins->maxCanonSkins = static_cast<int>(skins->rewardedCanonSkins.size());
    AddCannonClaim(level);
    for (const BackgroundContent& s : MakeBackgrounds()) {
        CardParts c = BuildCard(view->tabs[2].grid, s.name, s.title, false);
        c.pictureGlow->SetActive(false);
        c.special->gameObject()->SetActive(false);
        auto* card = c.root->AddComponent<BgSkinCS>();
        card->skinName = s.name;
        card->backgroundSkin = s.skin;
        card->price = s.price;
        card->selector = c.frame;
        card->icon = c.picture->GetComponent<Image>();
        card->gotItTXT = c.owned;
        card->priceTXT = c.price;
        card->useTXT = c.inUse;
        card->locked = c.lock;
        Ref<BgSkinCS> ref(card);
        c.button->onClick.AddListener([ref] {
            if (ref) ref->PickBg(true);
        });
    }
    if (level.backdrop) skins->GamePanels.push_back(level.backdrop);
    // The pictures are painted as they first show (the backdrop wears the current background).
    WatchForShownPictures(*level.engine, {level.backdrop});

    Ref<ShopView> viewRef(view);
    skins->onChanged = [viewRef] {
        if (viewRef) viewRef->Refresh();
    };
    back->onClick.AddListener([viewRef] {
        if (viewRef) viewRef->Close();
    });
    if (UIController* nav = level.navigation) {
        nav->UIPanels.push_back(root);
        nav->skinCanvas = root;
        nav->iniciarCorAutoRot = [store] {
            if (store) store->IniciarCorAutoRot();
        };
        nav->detenerCorAutoRot = [store] {
            if (store) store->DetenerCorAutoRot();
        };
    }
    root->SetActive(false);

    // The way in: a button in the start screen's corner.
    if (level.mainCanvas) {
        Button* open = EconomyArt::RoundButton(level.mainCanvas, "ShopButton", "Shop", {260, 90},
                                               Color(1.0f, 0.55f, 0.12f, 0.95f), 40);
        AsignarTxt::On(open->GetComponentInChildren<Text>(), txtMain::Store);
        EconomyArt::Place(open, {1, 0}, {-150, 60});
        open->onClick.AddListener([viewRef] {
            if (viewRef) viewRef->Open();
        });
        level.shopButton = open;
    }
}

void OpenShop(LevelScene& level) {
    if (auto* view = level.shopCanvas ? level.shopCanvas->GetComponent<ShopView>() : nullptr) view->Open();
}

void CloseShop(LevelScene& level) {
    if (auto* view = level.shopCanvas ? level.shopCanvas->GetComponent<ShopView>() : nullptr) view->Close();
}

}  // namespace vantor
