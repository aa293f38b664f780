// The daily reward on screen: a panel over the start screen with the five day cards (days 1 to 4
// paying coins, day 5 a bomb skin behind a padlock until its day), the claim button and the
// doubled claim after a video; and the panel that shows a skin just won with its "Use now".
#include <string>

#include "app/game/EconomyArt.h"
#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyReward.h"
#include "economy/SkinManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"
#include "services/RewardedAdsButton.h"
#include "shell/PanelFit.h"
#include "shell/UIController.h"

namespace vantor {

namespace {

// Over the start screen and the shop, under the coins that fly to the balance.
constexpr int kDailyOrder = 12;
// Face colour shared by the reward card and the card of a skin just won, so a change here alters
// both.
const Color kPanelFace(0.11f, 0.10f, 0.21f, 0.98f);
const Color kGold(1.0f, 0.85f, 0.25f, 1);

// Builds a caption that never takes a tap, so a touch on it goes to whatever lies behind. The
// position is an offset from the text's anchor in its parent, and each label gets its own 2-unit
// outline.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, int size, const Vec2& box,
            const Color& color, const Vec2& at) {
    Text* t = Ui::CreateText(parent, name, text, size, box, color);
    t->raycastTarget = false;
    t->rectTransform()->SetAnchoredPosition(at);
    EconomyArt::AddOutline(t, 2);
    return t;
}

// A padlock drawn from rounded shapes: the shackle as a ring of four bars, and the body.
SceneObject* Padlock(SceneObject* parent) {
    // The parts hang from one empty rect, so a caller can move or hide the whole padlock through
    // the returned object. The side bars stand at x = -38 and 38 and are 22 wide, so their outer
    // edges lie at -49 and 49, exactly the span of the 98-wide top bar. The body reaches up to y =
    // 20 while the side bars start at y = 0, and that overlap leaves no gap between them.
    RectTransform* root = Ui::CreateRect(parent, "Padlock", {160, 180});
    const Color metal(0.78f, 0.80f, 0.88f, 1), body(0.98f, 0.72f, 0.18f, 1);
    Image* left = EconomyArt::Panel(root->gameObject(), "ShackleLeft", {22, 80}, metal);
    left->rectTransform()->SetAnchoredPosition(Vec2(-38, 40));
    Image* right = EconomyArt::Panel(root->gameObject(), "ShackleRight", {22, 80}, metal);
    right->rectTransform()->SetAnchoredPosition(Vec2(38, 40));
    Image* top = EconomyArt::Panel(root->gameObject(), "ShackleTop", {98, 22}, metal);
    top->rectTransform()->SetAnchoredPosition(Vec2(0, 74));
    Image* box = EconomyArt::Panel(root->gameObject(), "Body", {130, 100}, body);
    box->rectTransform()->SetAnchoredPosition(Vec2(0, -30));
    Image* hole = EconomyArt::Panel(root->gameObject(), "Keyhole", {18, 40}, Color(0.25f, 0.16f, 0.05f, 1));
    hole->rectTransform()->SetAnchoredPosition(Vec2(0, -30));
    for (Image* i : {left, right, top, box, hole}) i->raycastTarget = false;
    return root->gameObject();
}

// Makes the part that the five cards share and wires its images and caption into the DayReward
// component; the caller adds the prize afterwards. The index counts from 0, while the object's
// name and first caption count from 1, so index 0 gives "Day1" and "Day 1".
DayReward* DayCard(SceneObject* parent, int index, const Vec2& size, const Vec2& at) {
    Image* back = EconomyArt::Panel(parent, "Day" + std::to_string(index + 1), size, Color::white());
    back->raycastTarget = false;
    back->rectTransform()->SetAnchoredPosition(at);
    SceneObject* card = back->gameObject();
    auto* day = card->AddComponent<DayReward>();
    day->fondo = back;
    Image* badge = EconomyArt::Panel(card, "Badge", {size.x - 30, 64}, Color::white());
    badge->raycastTarget = false;
    // On a 340-high card this puts the badge's centre at y = 120. Being 64 high, it ends at 152,
    // 18 units below the card's top edge at 170.
    badge->rectTransform()->SetAnchoredPosition(Vec2(0, size.y / 2 - 50));
    day->day = badge;
    // The reward writes the caption: the "Day" text and the day's number in its cycle.
    day->textDay = CodeDrivenLabel::On(Label(badge->gameObject(), "Caption", "Day " + std::to_string(index + 1), 40,
                                             {size.x - 40, 60}, Color::white(), {0, 0}));
    return day;
}

// Days 1-4: a coin and the amount.
void CoinPrize(DayReward* day, const Vec2& size) {
    Image* coin = Ui::CreateImage(day->gameObject(), "Coin", {110, 110});
    coin->sprite = EconomyArt::Coin(128);
    coin->raycastTarget = false;
    coin->rectTransform()->SetAnchoredPosition(Vec2(0, -10));
    // The amount is copied into the text once, at this call, so recompensa must already hold its
    // final value. Changing the field later does not change this label.
    Label(day->gameObject(), "Amount", std::to_string(day->recompensa), 48, {size.x - 20, 60}, kGold,
          {0, -size.y / 2 + 45});
}

}  // namespace

// Builds both panels hidden and hands their objects to the DailyReward component, which works on
// them through those pointers. The wallet, skins and navigation pointers are copied from the level
// here, so they must be set before this call; a later change in the level does not reach the
// reward.
void BuildDailyReward(LevelScene& level) {
    Scene& scene = level.engine->scene();
    Canvas* canvas = Ui::CreateCanvas(scene, "Daily Reward Canvas", kDailyOrder);
    SceneObject* root = canvas->gameObject();
    // The component lives on its own object, outside the canvas, so hiding a panel does not
    // deactivate the object that runs the reward.
    auto* reward = scene.CreateObject("DailyReward")->AddComponent<DailyReward>();
    level.dailyReward = reward;
    reward->currencyManager = level.wallet;
    reward->skinManager = level.skins;
    reward->navigation = level.navigation;
    // The controller is optional: without one the reward is still built, but nothing is linked to
    // it here.
    if (level.controller) level.controller->dailyReward = reward;

    // The reward panel: a dimmed screen that takes every tap, the card with its title, the days
    // and the two claims.
    Image* dim = Ui::CreatePanel(root, "DailyRewardPanel", Color(0.02f, 0.02f, 0.06f, 0.62f));
    dim->raycastTarget = true;
    SceneObject* panel = dim->gameObject();
    reward->panelReward = panel;
    Image* face = EconomyArt::Panel(panel, "Card", {1000, 1100}, kPanelFace);
    EconomyArt::AddOutline(face, 6, Color(1.0f, 0.62f, 0.15f, 1));
    face->gameObject()->AddComponent<KeepInCanvas>();
    SceneObject* f = face->gameObject();
    RichText* title = Ui::CreateRichText(f, "Title", "Daily reward", 92, {900, 130});
    AsignarTxt::On(title, txtMain::DailyReward);
    title->colorGradient = VertexGradient(kGold, kGold, Color(1, 0.45f, 0.15f, 1), Color(1, 0.45f, 0.15f, 1));
    EconomyArt::AddOutline(title, 4);
    title->rectTransform()->SetAnchoredPosition(Vec2(0, 455));

    const Vec2 small(290, 340), wide(600, 340);
    // Centres of the cards, measured from the middle of the face. Small cards are 290 wide and 310
    // apart, which leaves gaps of 20 and makes the first row span -455 to 455. In the second row
    // day 4 ends at -165 and the 600-wide day 5 runs from -145 to 455, so both rows share the same
    // edges. Changing a card's size means working these out again.
    const Vec2 places[5] = {{-310, 200}, {0, 200}, {310, 200}, {-310, -160}, {155, -160}};
    for (int i = 0; i < 5; ++i) {
        DayReward* day = DayCard(f, i, i == 4 ? wide : small, places[i]);
        if (i < 4) {
            CoinPrize(day, small);
        } else {
            // Set before the "Amount" label below, which turns this value into its text, "+300".
            day->recompensa = 300;  // the day-5 card pays coins beside its skin
            day->SetColor(Color(0.33f, 0.18f, 0.55f, 1), Color(1.0f, 0.62f, 0.15f, 1), Color::white());
            RawImage* picture = Ui::CreateRawImage(day->gameObject(), "Skin", {200, 200});
            picture->raycastTarget = false;
            picture->rectTransform()->SetAnchoredPosition(Vec2(-120, -20));
            day->SkinGRP = picture->gameObject();
            day->rawImage = picture;
            day->Padlock = Padlock(day->gameObject());
            // Same offset as the skin's picture, so the padlock sits centred on it; move the two
            // together.
            day->Padlock->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(-120, -20));
            Image* coin = Ui::CreateImage(day->gameObject(), "Coin", {90, 90});
            coin->sprite = EconomyArt::Coin(128);
            coin->raycastTarget = false;
            coin->rectTransform()->SetAnchoredPosition(Vec2(130, 10));
            Label(day->gameObject(), "Amount", "+" + std::to_string(day->recompensa), 48, {220, 60}, kGold, {130, -80});
        }
        // Cards are added in day order, so position i in the list is day i + 1.
        reward->buttonsRewards.push_back(day);
    }
    // Today's glow: a bright frame that the reward moves onto today's card, stretched over it.
    RectTransform* glow = Ui::CreateRect(f, "TodayGlow", {0, 0});
    // Full-stretch anchors make the frame follow the size of whichever card it is put on, and the
    // size delta adds 20 units in each direction. Over a small 290 by 340 card it measures 310 by
    // 360, and over the wide card 620 by 360.
    glow->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    glow->SetSizeDelta(Vec2(20, 20));
    const Color bright(1.0f, 0.86f, 0.30f, 1);
    // Top, bottom, left and right bars. Each stretches along its side through its anchors, so its
    // size there is 0, and the 12 gives its thickness across.
    const struct {
        Vec2 min, max, size;
    } edges[] = {{{0, 1}, {1, 1}, {0, 12}}, {{0, 0}, {1, 0}, {0, 12}}, {{0, 0}, {0, 1}, {12, 0}}, {{1, 0}, {1, 1}, {12, 0}}};
    for (const auto& e : edges) {
        Image* bar = Ui::CreateImage(glow->gameObject(), "Edge", {0, 0}, bright);
        bar->raycastTarget = false;
        bar->rectTransform()->SetAnchors(e.min, e.max);
        bar->rectTransform()->SetSizeDelta(e.size);
        bar->rectTransform()->SetAnchoredPosition(Vec2(0, 0));
    }
    reward->currentGlow = glow->gameObject();

    // The button callbacks keep this reference instead of the raw pointer and test it before use,
    // so a tap does nothing when the reward is gone.
    Ref<DailyReward> ref(reward);
    Button* claim = EconomyArt::RoundButton(f, "Claim", "Claim", {420, 140}, Color(0.22f, 0.72f, 0.38f, 1), 58);
    AsignarTxt::On(claim->GetComponentInChildren<Text>(), txtComunes::Claim);
    claim->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(-230, -430));
    claim->onClick.AddListener([ref] {
        if (ref) ref->Claim();
    });
    Button* doubled = EconomyArt::RoundButton(f, "Claimx2", "Claim x2", {420, 140}, Color(0.20f, 0.58f, 0.95f, 1), 58);
    AsignarTxt::On(doubled->GetComponentInChildren<Text>(), txtMain::Claimx2);
    doubled->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(230, -430));
    // The doubled claim has no click listener of its own here. It is paid from the video's
    // OnFinish, so a tap alone does not call Claimx2.
    auto* video = doubled->gameObject()->AddComponent<RewardedAdsButton>();
    video->OnFinish.AddListener([ref] {
        if (ref) ref->Claimx2();
    });
    reward->btnClaimx2 = doubled->gameObject();
    level.dailyClaim = claim;
    level.dailyClaimx2 = doubled;
    // Hidden only once everything is in place; the reward shows it later through panelReward.
    panel->SetActive(false);

    // The skin just won, with the way to wear it at once.
    Image* wonDim = Ui::CreatePanel(root, "YouWonPanel", Color(0.02f, 0.02f, 0.06f, 0.7f));
    // Takes the taps outside the card as well, so the controls behind cannot be pressed while a
    // won skin is shown.
    wonDim->raycastTarget = true;
    SceneObject* won = wonDim->gameObject();
    reward->panelYouWon = won;
    Image* wonFace = EconomyArt::Panel(won, "Card", {860, 900}, kPanelFace);
    EconomyArt::AddOutline(wonFace, 6, Color(0.55f, 0.45f, 1.0f, 1));
    wonFace->gameObject()->AddComponent<KeepInCanvas>();
    Text* heading = Label(wonFace->gameObject(), "Heading", "You won!", 96, {800, 130}, kGold, {0, 330});
    AsignarTxt::On(heading, txtMain::YouWon);
    RawImage* picture = Ui::CreateRawImage(wonFace->gameObject(), "Skin", {380, 380});
    picture->raycastTarget = false;
    picture->rectTransform()->SetAnchoredPosition(Vec2(0, 40));
    // Left without a texture here: the picture depends on the skin won, so the reward gets the
    // image itself to fill in.
    reward->imageYouWon = picture;
    Button* use = EconomyArt::RoundButton(wonFace->gameObject(), "UseNow", "Use now", {460, 140},
                                          Color(0.22f, 0.72f, 0.38f, 1), 58);
    AsignarTxt::On(use->GetComponentInChildren<Text>(), txtMain::UseNow);
    use->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, -300));
    // Calls IrAEquipar first, then closes the won panel and the reward panel beneath it, so the
    // player is not left on the day cards. Each panel is tested on its own, and a missing one does
    // not stop the other from closing.
    use->onClick.AddListener([ref] {
        if (!ref) return;
        ref->IrAEquipar();
        if (ref->panelYouWon) ref->panelYouWon->SetActive(false);
        if (ref->panelReward) ref->panelReward->SetActive(false);
    });
    level.dailyUseNow = use;
    won->SetActive(false);
}

}  // namespace vantor
