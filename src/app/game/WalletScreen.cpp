// The wallet on screen: a balance readout (a coin and the count on a dark pill) in the top-right
// corner of the start screen and of the victory panel, the overlay canvas over every screen on
// which groups of coins fly, the coin group template (eight coins that burst into a ring, then
// fly), and the two flight paths, both ending on the readouts' coin.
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
#include "engine/ui/UiFactory.h"
#include "level/SceneController.h"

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
    if (level.wallet) level.wallet->coinsUserUI.push_back(label);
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
