// The level gift on screen, after the victory panel: a gift box and a bar that rises by the
// level's share with its percentage; when this win fills the meter, the box shakes with a claim
// button (and "No thanks" three seconds later); claimed, the box opens on the new background
// with "Use now".
#include <string>

#include "app/game/EconomyArt.h"
#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "economy/LevelGift.h"
#include "economy/SkinManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gallery/AlbumController.h"
#include "level/SceneController.h"
#include "progression/LevelCS.h"
#include "progression/VictoryCS.h"
#include "localisation/AsignarTxt.h"
#include "shell/PanelFit.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

// Over the result panels, under the coins.
constexpr int kGiftOrder = 10;
const Color kFace(0.11f, 0.10f, 0.21f, 0.98f);
const Color kGold(1.0f, 0.85f, 0.25f, 1);
const Color kBox(0.86f, 0.22f, 0.34f, 1), kRibbon(1.0f, 0.80f, 0.22f, 1);
// The height of the bar's fill when full, in canvas units. The frame is 30 taller (450), which
// leaves 15 units free below and above a full fill.
constexpr float kBarHeight = 420;

// Rocks its object from side to side while shown: the gift that is about to open.
class GiftWobble : public Component {
    VANTOR_COMPONENT(GiftWobble)
public:
    // The scale goes back to 1 first, because hiding the box can stop the tween part-way;
    // otherwise the next showing would start from a squashed shape. Each swing makes the box 12%
    // wider and 8% lower, then returns.
    void OnEnable() override {
        gameObject()->SetLocalScale(Vec3(1));
        Tweens::Scale(gameObject(), Vec3(1.12f, 0.92f, 1), 0.35f).SetEase(Ease::InOutQuad).SetLoopPingPong();
    }
    // The ping-pong loop has no end of its own, so hiding the box has to stop it.
    void OnDisable() override { Tweens::Cancel(gameObject()); }
};

// A wrapped box: its body, the lid and the ribbon across both. The returned image covers the
// body in the box's colour and is what a meter fills from the bottom; under it the body is dim.
Image* GiftBox(SceneObject* parent, const std::string& name, float size, const Vec2& at, bool dimBody) {
    // Every measure is a share of `size`, so both boxes keep the same proportions. At 360 the body
    // is 223.2 high and centred 61.2 below the middle, so its top is at 50.4; the lid's bottom is
    // at 43.2, and the 7.2 units of overlap close the seam.
    RectTransform* root = Ui::CreateRect(parent, name, {size, size});
    root->SetAnchoredPosition(at);
    const Vec2 bodySize(size * 0.86f, size * 0.62f), bodyAt(0, -size * 0.17f);
    Image* body = EconomyArt::Panel(root->gameObject(), "Body", bodySize, dimBody ? Color(0.30f, 0.16f, 0.24f, 1) : kBox);
    body->rectTransform()->SetAnchoredPosition(bodyAt);
    // Eight units smaller than the body each way, so a rim of 4 stays visible around it.
    Image* fill = Ui::CreateImage(root->gameObject(), "BodyFill", bodySize - Vec2(8, 8), kBox);
    fill->rectTransform()->SetAnchoredPosition(bodyAt);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    // A dim body belongs to the meter, which starts empty; the other box is drawn already full.
    fill->fillAmount = dimBody ? 0 : 1;
    Image* lid = EconomyArt::Panel(root->gameObject(), "Lid", {size, size * 0.22f}, Color(0.95f, 0.30f, 0.42f, 1));
    lid->rectTransform()->SetAnchoredPosition(Vec2(0, size * 0.23f));
    Image* down = Ui::CreateImage(root->gameObject(), "Ribbon", {size * 0.16f, size * 0.84f}, kRibbon);
    down->rectTransform()->SetAnchoredPosition(Vec2(0, -size * 0.06f));
    Image* bowL = EconomyArt::Panel(root->gameObject(), "BowLeft", {size * 0.28f, size * 0.18f}, kRibbon);
    bowL->rectTransform()->SetAnchoredPosition(Vec2(-size * 0.15f, size * 0.40f));
    Image* bowR = EconomyArt::Panel(root->gameObject(), "BowRight", {size * 0.28f, size * 0.18f}, kRibbon);
    bowR->rectTransform()->SetAnchoredPosition(Vec2(size * 0.15f, size * 0.40f));
    // None of the pieces takes taps, so the drawing cannot block a button.
    for (Image* i : {body, fill, lid, down, bowL, bowR}) i->raycastTarget = false;
    return fill;
}

Button* PanelButton(SceneObject* parent, const std::string& name, const std::string& caption, const Color& color,
                    const Vec2& at) {
    Button* b = EconomyArt::RoundButton(parent, name, caption, {480, 140}, color, 58);
    b->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    return b;
}

}  // namespace

// Needs the engine, and takes the controller, skin manager and navigation as they are now, so
// these have to be in `level` before the call; each of the three may be null. The gift controller
// sits on an object of its own, outside the panel, so hiding the panel does not switch it off. Its
// way to the next level stays unset until ConnectLevelGift.
void BuildLevelGift(LevelScene& level) {
    Scene& scene = level.engine->scene();
    Canvas* canvas = Ui::CreateCanvas(scene, "Gift Canvas", kGiftOrder);
    SceneObject* root = canvas->gameObject();
    auto* gift = scene.CreateObject("LevelGift")->AddComponent<LevelGiftController>();
    level.levelGift = gift;
    gift->skinManager = level.skins;
    // The callback outlives this function, so it tests the reference at each call; with no
    // controller the answer is "not a bonus".
    Ref<SceneController> sc(level.controller);
    gift->modoBonus = [sc] { return sc && sc->IsBonus(); };

    Image* dim = Ui::CreatePanel(root, "GiftPanel", Color(0.02f, 0.02f, 0.06f, 0.7f));
    // The dim sheet takes the taps that miss the buttons, so they do not reach the screens
    // beneath.
    dim->raycastTarget = true;
    SceneObject* panel = dim->gameObject();
    gift->giftPanel = panel;
    Image* face = EconomyArt::Panel(panel, "Card", {920, 1180}, kFace);
    EconomyArt::AddOutline(face, 6, kBox);
    face->gameObject()->AddComponent<KeepInCanvas>();
    SceneObject* f = face->gameObject();
    Text* title = Ui::CreateText(f, "Title", "Gift", 96, {860, 130}, kGold);
    AsignarTxt::On(title, txtComunes::Reward);
    title->raycastTarget = false;
    EconomyArt::AddOutline(title, 4);
    title->rectTransform()->SetAnchoredPosition(Vec2(0, 480));

    // The meter: the box with its bar beside it.
    RectTransform* meter = Ui::CreateRect(f, "Meter", {820, 560});
    meter->SetAnchoredPosition(Vec2(0, 90));
    gift->giftUI = meter->gameObject();
    Image* box = GiftBox(meter->gameObject(), "Box", 360, {-150, 0}, true);
    auto* bar = meter->gameObject()->AddComponent<GiftController>();
    bar->maxHeight = kBarHeight;
    Image* frame = EconomyArt::Panel(meter->gameObject(), "BarFrame", {130, kBarHeight + 30}, Color(0.05f, 0.05f, 0.10f, 1));
    frame->raycastTarget = false;
    frame->rectTransform()->SetAnchoredPosition(Vec2(230, -20));
    Image* fill = Ui::CreateImage(frame->gameObject(), "Fill", {100, 0}, kGold);
    fill->raycastTarget = false;
    RectTransform* fr = fill->rectTransform();
    // Anchor and pivot are both at the bottom centre, so a change of height moves only the top
    // edge and the fill rises from a fixed foot.
    fr->SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
    fr->SetPivot(Vec2(0.5f, 0));
    fr->SetAnchoredPosition(Vec2(0, 15));
    bar->giftRelleno = fr;
    Image* cap = EconomyArt::Panel(frame->gameObject(), "Top", {150, 26}, Color(0.35f, 0.35f, 0.45f, 1));
    cap->raycastTarget = false;
    // 420 / 2 + 15 = 225, half the frame's height, so the cap straddles its top edge.
    cap->rectTransform()->SetAnchoredPosition(Vec2(0, kBarHeight / 2 + 15));
    bar->techoRelleno = cap;
    // The same controller holds the bar and the box's fill, so one meter can drive both.
    bar->imageToFill = box;
    Text* percent = Ui::CreateText(meter->gameObject(), "Percent", "0%", 70, {300, 90}, Color::white());
    percent->raycastTarget = false;
    EconomyArt::AddOutline(percent, 3);
    percent->rectTransform()->SetAnchoredPosition(Vec2(-150, -240));
    bar->txtPercent = percent;
    gift->giftController = bar;

    // This win fills the meter: the box shakes, bigger.
    Image* full = GiftBox(f, "FullGift", 480, {0, 90}, false);
    // GiftBox returns the fill, not the box. The wobble and the show/hide handle belong on its
    // parent, or the lid and ribbon would stay behind.
    SceneObject* fullRoot = full->gameObject()->parent();
    fullRoot->AddComponent<GiftWobble>();
    gift->giftEnterAnim = fullRoot;

    // The opened gift: the background it grants, framed, under its heading.
    RectTransform* opened = Ui::CreateRect(f, "OpenedGift", {820, 700});
    opened->SetAnchoredPosition(Vec2(0, 60));
    gift->giftAnimation = opened->gameObject();
    Text* heading = Ui::CreateText(opened->gameObject(), "NewBackground", "New background!", 64, {800, 90}, kGold);
    AsignarTxt::On(heading, txtMain::NewBG);
    heading->raycastTarget = false;
    EconomyArt::AddOutline(heading, 3);
    heading->rectTransform()->SetAnchoredPosition(Vec2(0, 300));
    Image* picFrame = EconomyArt::Panel(opened->gameObject(), "Frame", {330, 570}, kGold);
    picFrame->raycastTarget = false;
    picFrame->rectTransform()->SetAnchoredPosition(Vec2(0, -50));
    Image* picture = Ui::CreateImage(picFrame->gameObject(), "Background", {300, 540});
    picture->raycastTarget = false;
    // The picture gets no sprite here; the skin manager is handed the image for the background
    // won.
    if (level.skins) level.skins->rewardPanel = picture;

    // Two button slots, 160 apart for buttons 140 high, so 20 units lie between them. "Next" and
    // "No thanks" share the lower one, "Claim" and "Use now" the upper one, so two buttons of the
    // same slot must not be shown together.
    const Vec2 lower(0, -430), upper(0, -270);
    Button* next = PanelButton(f, "Next", "Next", Color(0.22f, 0.72f, 0.38f, 1), lower);
    AsignarTxt::On(next->GetComponentInChildren<Text>(), txtComunes::Next);
    Button* claim = PanelButton(f, "Claim", "Claim", Color(1.0f, 0.55f, 0.12f, 1), upper);
    AsignarTxt::On(claim->GetComponentInChildren<Text>(), txtComunes::Claim);
    Button* noThanks = PanelButton(f, "NoThanks", "No thanks", Color(0.30f, 0.30f, 0.42f, 1), lower);
    AsignarTxt::On(noThanks->GetComponentInChildren<Text>(), txtMain::NoThanks);
    Button* use = PanelButton(f, "UseNow", "Use now", Color(0.22f, 0.72f, 0.38f, 1), upper);
    AsignarTxt::On(use->GetComponentInChildren<Text>(), txtMain::UseNow);
    gift->nextBTN = next->gameObject();
    gift->claimBTN = claim->gameObject();
    gift->noThanksBTN = noThanks->gameObject();
    gift->useSkinBtn = use->gameObject();
    Ref<LevelGiftController> ref(gift);
    Ref<SkinManager> skins(level.skins);
    // The common way out for three of the buttons: the panel is hidden before the next level is
    // asked for. Until ConnectLevelGift sets `siguienteNivel`, it only closes the panel.
    const auto goOn = [ref] {
        if (!ref) return;
        if (ref->giftPanel) ref->giftPanel->SetActive(false);
        if (ref->siguienteNivel) ref->siguienteNivel();
    };
    next->onClick.AddListener(goOn);
    noThanks->onClick.AddListener(goOn);
    // Claiming does not go through `goOn`, so this handler leaves the panel open for the opened
    // gift.
    claim->onClick.AddListener([ref] {
        if (ref) ref->ClaimGift();
    });
    // The background is picked before the level moves on. Without a skin manager the button still
    // goes on, so the player is not stuck here.
    use->onClick.AddListener([skins, goOn] {
        if (skins) skins->PickLastBG();
        goOn();
    });
    level.giftNext = next;
    level.giftClaim = claim;
    level.giftUseNow = use;
    if (level.navigation) level.navigation->UIPanels.push_back(panel);
    panel->SetActive(false);
}

// Call it after BuildLevelGift and once the victory panel, progression and album are in `level`:
// their values are copied into the callbacks, and later changes to `level` do not reach them.
// Without a gift it does nothing.
void ConnectLevelGift(LevelScene& level) {
    LevelGiftController* gift = level.levelGift;
    if (!gift) return;
    Ref<SceneController> sc(level.controller);
    const bool progression = level.progressionPlay;
    // Catalogue play goes to the next level; a single design is played again.
    gift->siguienteNivel = [sc, progression] {
        if (!sc) return;
        if (progression)
            sc->ButtonClickNextLevel();
        else
            sc->ButtonClickPlayAgain();
    };
    // Stays null when there is no victory panel or it has no VictoryCS, and then no hook is set.
    if (auto* victory = level.victoryPanel ? level.victoryPanel->GetComponent<VictoryCS>() : nullptr) {
        Ref<LevelGiftController> ref(gift);
        Ref<LevelCS> played(level.progression);
        // Outside catalogue play the album is left null on purpose, so the hook below keeps the
        // controller's own `giftIncrement`.
        Ref<AlbumController> album(progression ? level.album : nullptr);
        victory->levelGift = [ref, played, album] {
            if (!ref) return;
            // One level is worth its gallery's share of the gift.
            if (played && album) ref->giftIncrement = album->GalleryGiftIncrement(played->NivelActual().WorldId());
            // Comes after the increment is set, so that the update counts this win at its own
            // gallery's share.
            ref->UpdateGiftStatus();
        };
    }
}

}  // namespace vantor
