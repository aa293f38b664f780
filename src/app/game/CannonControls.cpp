// The cannon's controls on the game screen, in the bottom band beside the cannon: the bomb-type
// button (its picture is the type being fired: a cannonball or a sticky bomb), the
// disintegrating type's switch, the button that detonates every stuck bomb at once, and the
// charge bar with its blocked indicator. A tap on one of them does not also fire.
#include <cmath>
#include <memory>
#include <string>

#include "app/game/LevelScene.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/CanonController.h"
#include "localisation/AsignarTxt.h"

namespace vantor {

namespace {

constexpr int kIcon = 96;
constexpr float kButton = 150;
// The buttons' centres from the screen's side: room for a caption 280 units wide (the Spanish
// and Portuguese "bomb type").
constexpr float kSide = 140;
// Every button stays below this height (canvas units): a tap below it aims at it anyway, so the
// buttons never stand where a tap would aim somewhere no other tap can.
constexpr float kAimLine = 450;

// A round icon drawn in code: `paint` gives the colour at a point of the unit disc (x, y in
// [-1, 1]), transparent outside it.
template <class Paint>
SpritePtr DiscSprite(const std::string& name, Paint paint) {
    auto tex = std::make_shared<Texture>(kIcon, kIcon);
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            const float u = (x + 0.5f) / kIcon * 2 - 1, v = (y + 0.5f) / kIcon * 2 - 1;
            tex->SetPixel32(x, y, std::hypot(u, v) < 0.96f ? paint(u, v) : Color32(0, 0, 0, 0));
        }
    tex->Apply();
    return Sprite::Create(tex, name);
}

// Light from the upper left on a ball of `base`.
Color32 Shade(Color32 base, float u, float v) {
    const float light = std::clamp(0.55f + 0.45f * (-u * 0.5f + v * 0.6f) + 0.3f * (1 - std::hypot(u, v)), 0.25f, 1.3f);
    auto ch = [light](uint8_t c) { return static_cast<uint8_t>(std::clamp(c * light, 0.0f, 255.0f)); };
    return Color32(ch(base.r), ch(base.g), ch(base.b), 255);
}

SpritePtr CannonballSprite() {
    return DiscSprite("canonball", [](float u, float v) { return Shade(Color32(70, 72, 84, 255), u, v); });
}

// A green ball with glue drops around it.
SpritePtr StickySprite() {
    return DiscSprite("sticky", [](float u, float v) {
        const float r = std::hypot(u, v);
        const float a = std::atan2(v, u);
        const bool drop = r > 0.72f && std::cos(a * 6) > 0.35f;
        if (r > 0.72f && !drop) return Color32(0, 0, 0, 0);
        return Shade(Color32(90, 200, 70, 255), u, v);
    });
}

// A ring of loose grains: the cube it catches crumbles away.
SpritePtr DisintegrateSprite() {
    return DiscSprite("disintegrate", [](float u, float v) {
        const float r = std::hypot(u, v);
        const int gx = static_cast<int>((u + 1) * 6), gy = static_cast<int>((v + 1) * 6);
        const bool grain = ((gx + gy) % 2 == 0) && r > 0.35f;
        return grain ? Color32(150, 120, 255, 255) : Color32(40, 30, 80, 255);
    });
}

// A star burst: every stuck bomb goes off.
SpritePtr BurstSprite() {
    return DiscSprite("burst", [](float u, float v) {
        const float r = std::hypot(u, v);
        const float a = std::atan2(v, u);
        const float spike = 0.45f + 0.4f * std::pow(std::abs(std::cos(a * 4)), 3.0f);
        if (r < spike) return r < 0.3f ? Color32(255, 245, 180, 255) : Color32(255, 150, 30, 255);
        return Color32(120, 30, 20, 255);
    });
}

// Centred at `position` from the anchor.
void Place(Component* c, const Vec2& anchor, const Vec2& position, const Vec2& size) {
    c->gameObject()->GetComponent<RectTransform>()->Place(anchor, Vec2(0.5f), position, size);
}

// A round button with its picture and a caption under it.
Button* IconButton(SceneObject* parent, const std::string& name, const std::string& caption, const std::string& id,
                   const SpritePtr& icon, const Vec2& anchor, const Vec2& at, Image** picture = nullptr) {
    Button* b = Ui::CreateButton(parent, name, "", Vec2(kButton, kButton), Color(0.08f, 0.08f, 0.16f, 0.75f));
    Place(b, anchor, at, Vec2(kButton, kButton));
    if (Text* t = b->GetComponentInChildren<Text>()) t->gameObject()->SetActive(false);
    Image* image = Ui::CreateImage(b->gameObject(), "Icon", Vec2(kButton - 30, kButton - 30));
    image->sprite = icon;
    image->raycastTarget = false;
    Text* label = AsignarTxt::On(Ui::CreateText(b->gameObject(), "Caption", caption, 32, Vec2(260, 50),
                                                Color(0.92f, 0.93f, 1, 1)),
                                 id);
    label->raycastTarget = false;
    auto* o = label->gameObject()->AddComponent<Outline>();
    o->effectColor = Color(0.05f, 0.04f, 0.10f, 0.9f);
    label->rectTransform()->SetAnchoredPosition(Vec2(0, -kButton / 2 - 26));
    if (picture) *picture = image;
    return b;
}

}  // namespace

void BuildCannonControls(LevelScene& level) {
    CanonController* canon = level.canon;
    SceneObject* root = level.gameCanvas;
    canon->canonballSprite = CannonballSprite();
    canon->stickySprite = StickySprite();

    Image* bulletImage = nullptr;
    Button* type = IconButton(root, "BombType", "Bomb type", "CannonBombType", canon->canonballSprite, Vec2(0, 0),
                              Vec2(kSide, 130), &bulletImage);
    canon->botonBulletImage = bulletImage;
    Button* disintegrate = IconButton(root, "Disintegrate", "Dissolve", "CannonDissolve", DisintegrateSprite(),
                                      Vec2(0, 0), Vec2(kSide, kAimLine - 20 - kButton / 2));
    Button* blastAll = IconButton(root, "BlastAll", "Blast all", "CannonBlastAll", BurstSprite(), Vec2(1, 0),
                                  Vec2(-kSide, 130));
    // The dissolve switch shows whether it is on.
    Image* disintegrateFrame = disintegrate->GetComponent<Image>();
    Ref<CanonController> canonRef(canon);
    Ref<Image> frameRef(disintegrateFrame);
    auto showType = [canonRef, frameRef] {
        if (!canonRef || !frameRef) return;
        const bool on = canonRef->cannonTipo == cannonType::desintegrar;
        frameRef->color = on ? Color(0.45f, 0.30f, 0.95f, 0.95f) : Color(0.08f, 0.08f, 0.16f, 0.75f);
    };
    type->onClick.AddListener([canonRef, showType] {
        if (canonRef) canonRef->StickyCannonType();
        showType();
    });
    disintegrate->onClick.AddListener([canonRef, showType] {
        if (canonRef) canonRef->DesintegraCannonType();
        showType();
    });
    blastAll->onClick.AddListener([canonRef] {
        if (canonRef) canonRef->ExploteAllStickyBombs();
    });

    // The charge bar under the cannon: a filled image over a dark frame.
    constexpr float kBarWidth = 420, kBarHeight = 26;
    Image* frame = Ui::CreateImage(root, "FireBar", Vec2(kBarWidth, kBarHeight), Color(0.10f, 0.09f, 0.18f, 0.85f));
    Place(frame, Vec2(0.5f, 0), Vec2(0, 36), Vec2(kBarWidth, kBarHeight));
    frame->raycastTarget = false;
    Image* fill = Ui::CreateImage(frame->gameObject(), "FireBar_fill", Vec2(kBarWidth - 8, kBarHeight - 8),
                                  Color(1.0f, 0.62f, 0.15f, 1));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 1;
    fill->raycastTarget = false;
    canon->FireBar_fill = fill;
    Text* blocked = AsignarTxt::On(Ui::CreateText(frame->gameObject(), "Blocked", "Blocked", 30, Vec2(300, 40),
                                                  Color(1, 0.4f, 0.35f, 1)),
                                   "CannonBlocked");
    blocked->raycastTarget = false;
    blocked->rectTransform()->SetAnchoredPosition(Vec2(0, 36));
    blocked->gameObject()->SetActive(false);
    canon->IndicadaBloqueo = blocked->gameObject();
}

}  // namespace vantor
