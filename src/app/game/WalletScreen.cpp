// The wallet on screen: a balance readout (a coin and the count on a dark pill) in the top-right
// corner of the start screen, the victory panel and the shop, with the amount of a credit ("+150")
// beside it while its coins fly and the count runs; the overlay canvas over every screen on which
// groups of coins fly, the coin group template (eight coins that burst into a ring, then fly),
// and the two flight paths, both ending on the readouts' coin.
#include <cmath>
#include <string>

#include "app/game/EconomyArt.h"
#include "app/game/EconomyScreens.h"
#include "app/game/LevelScene.h"
#include "economy/CurrencyManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiFactory.h"
#include "level/SceneController.h"
#include "localisation/AsignarTxt.h"

namespace vantor {

namespace {

// The readout's place, from the top-right corner, and its coin's place inside it.
const Vec2 kReadoutAt(-185, -68);
const Vec2 kReadoutSize(310, 96);
constexpr float kCoinX = -104;
// Over the start screen, the panels and the daily reward; under nothing.
constexpr int kOverlayOrder = 20;
constexpr int kCoinsInGroup = 8;

SceneObject* BuildCoinGroup(SceneObject* templates) {
    RectTransform* group = Ui::CreateRect(templates, "CoinGroup", {260, 260});
    auto* anim = group->gameObject()->AddComponent<CoinAnimation>();
    const SpritePtr coin = EconomyArt::Coin(64);
    for (int i = 0; i < kCoinsInGroup; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCoinsInGroup + 0.3f;
        const float r = i % 2 ? 70.0f : 105.0f;
        Image* img = Ui::CreateImage(group->gameObject(), "Coin" + std::to_string(i), {58, 58});
        img->sprite = coin;
        img->raycastTarget = false;
        img->rectTransform()->SetAnchoredPosition(Vec2(std::cos(a) * r, std::sin(a) * r));
        anim->smallCoins.push_back(img->rectTransform());
    }
    return group->gameObject();
}

// Shows the amount of the latest credit beside a readout from the moment its coins set off until
// a second after the count ends.
class WonAmount : public Component {
    VANTOR_COMPONENT(WonAmount)
public:
    WonAmount() = default;
    WonAmount(const WonAmount&) = default;

    Ref<CurrencyManager> wallet;
    // The labels shown and hidden (leaf objects, so that showing them allocates nothing).
    Ref<SceneObject> plus, amount;
    float linger = 1.0f;

    void Start() override {
        if (wallet) seen_ = wallet->CoinFlights();
    }
    void Update() override {
        if (!wallet || !plus || !amount) return;
        if (wallet->CoinFlights() != seen_) {
            seen_ = wallet->CoinFlights();
            Show(true);
            sinceCredit_ = 0;
            quiet_ = 0;
        }
        if (!amount->activeSelf()) return;
        const float dt = Time::deltaTime();
        sinceCredit_ += dt;
        // The coins are still on their way (burst and flight), or the count runs.
        const bool busy = sinceCredit_ < kFlightSeconds || wallet->Counting();
        quiet_ = busy ? 0 : quiet_ + dt;
        if (quiet_ >= linger) Show(false);
    }

private:
    void Show(bool on) {
        plus->SetActive(on);
        amount->SetActive(on);
    }

    static constexpr float kFlightSeconds = 1.1f;
    int seen_ = 0;
    float sinceCredit_ = 0, quiet_ = 0;
};

SceneObject* Marker(SceneObject* parent, const std::string& name, const Vec2& anchor, const Vec2& at) {
    RectTransform* rt = Ui::CreateRect(parent, name, {8, 8});
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(at);
    return rt->gameObject();
}

}  // namespace

Text* AddBalanceReadout(LevelScene& level, SceneObject* parent) {
    Image* pill = EconomyArt::Panel(parent, "Balance", kReadoutSize, Color(0.04f, 0.04f, 0.11f, 0.72f));
    pill->raycastTarget = false;
    EconomyArt::Place(pill, {1, 1}, kReadoutAt);
    Image* coin = Ui::CreateImage(pill->gameObject(), "BalanceCoin", {72, 72});
    coin->sprite = EconomyArt::Coin(64);
    coin->raycastTarget = false;
    coin->rectTransform()->SetAnchoredPosition(Vec2(kCoinX, 0));
    const std::string shown = level.wallet ? std::to_string(level.wallet->UserCoins()) : "0";
    Text* label = Ui::CreateText(pill->gameObject(), "BalanceValue", shown, 58, {220, 90}, Color(1.0f, 0.86f, 0.30f, 1));
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->raycastTarget = false;
    EconomyArt::AddOutline(label, 3);
    label->rectTransform()->SetAnchoredPosition(Vec2(45, 0));
    if (level.wallet) {
        level.wallet->coinsUserUI.push_back(label);
        // The credit's amount, left of the pill: a "+" and the won-amount label.
        RectTransform* won = Ui::CreateRect(pill->gameObject(), "BalanceWon", {220, 64});
        won->SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
        won->SetAnchoredPosition(Vec2(-120, 0));
        const Color gold(1.0f, 0.86f, 0.30f, 1);
        Text* plus = CodeDrivenLabel::On(Ui::CreateText(won->gameObject(), "Plus", "+", 58, {44, 72}, gold));
        plus->raycastTarget = false;
        EconomyArt::AddOutline(plus, 3);
        plus->rectTransform()->SetAnchoredPosition(Vec2(-70, 0));
        Text* amount = CodeDrivenLabel::On(Ui::CreateText(won->gameObject(), "Amount", "0", 58, {170, 72}, gold));
        amount->SetAlignment(TextAnchor::MiddleLeft);
        amount->raycastTarget = false;
        EconomyArt::AddOutline(amount, 3);
        amount->rectTransform()->SetAnchoredPosition(Vec2(40, 0));
        level.wallet->coinsWonUI.push_back(amount);
        auto* show = pill->gameObject()->AddComponent<WonAmount>();
        show->wallet = level.wallet;
        show->plus = plus->gameObject();
        show->amount = amount->gameObject();
        plus->gameObject()->SetActive(false);
        amount->gameObject()->SetActive(false);
    }
    return label;
}

void BuildWallet(LevelScene& level) {
    Scene& scene = level.engine->scene();
    Canvas* overlay = Ui::CreateCanvas(scene, "Coin Overlay", kOverlayOrder);
    SceneObject* root = overlay->gameObject();
    level.coinOverlay = root;
    SceneObject* templates = Ui::CreateRect(root, "CoinTemplates")->gameObject();
    templates->SetActive(false);

    auto* wallet = scene.CreateObject("Wallet")->AddComponent<CurrencyManager>();
    level.wallet = wallet;
    if (level.controller) level.controller->wallet = wallet;  // the bonus pot is paid through it
    wallet->coinAnimation = BuildCoinGroup(templates);
    wallet->canvasObject = root;

    SceneObject* purse = Marker(root, "BalanceCoinTarget", {1, 1}, kReadoutAt + Vec2(kCoinX, 0));
    SceneObject* middle = Marker(root, "RewardOrigin", {0.5f, 0.5f}, {0, 0});
    SceneObject* victoryPurse = Marker(root, "VictoryPurseOrigin", {0.5f, 0.5f}, {0, -60});
    wallet->trayectosAnimacion = {Trayecto(middle, purse), Trayecto(victoryPurse, purse)};

    if (level.mainCanvas) AddBalanceReadout(level, level.mainCanvas);
    if (level.victoryPanel) AddBalanceReadout(level, level.victoryPanel);
}

}  // namespace vantor
