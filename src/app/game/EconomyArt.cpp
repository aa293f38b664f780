/*
 * Paints the economy screens' pictures pixel by pixel into new textures, uploads them with Apply
 * and wraps them as sprites, then dresses UI widgets with them. Coin keeps the last sprite it
 * drew, and Panel and RoundButton each keep one rounded sprite for all their widgets, while
 * Rounded, Disc and Padlock draw afresh on every call. Shared sprites are tinted through the
 * widget's colour, so changing such a sprite itself changes every widget that uses it.
 */
#include "app/game/EconomyArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace vantor::EconomyArt {

// Holds one size at a time: repeated calls with 128 draw once, but alternating between 64 and 128
// redraws on each call.
SpritePtr Coin(int size) {
    static SpritePtr cached;
    if (cached && cached->texture->width() == size) return cached;
    auto tex = std::make_shared<Texture>(size, size);
    const float c = (size - 1) * 0.5f, r = size * 0.48f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c) / r;
            Color32 px(0, 0, 0, 0);
            if (d < 1) {
                // (1 - d) * r is the distance to the rim in pixels, so only the outermost pixel
                // fades and the rest stays opaque.
                const float edge = std::clamp((1 - d) * r, 0.0f, 1.0f);  // soft outer pixel
                const bool rim = d > 0.78f;
                const bool stamp = std::abs(x - c) < size * 0.08f && std::abs(y - c) < size * 0.22f;
                const float light = 1 - 0.25f * static_cast<float>(y) / static_cast<float>(size);  // lit from above
                Color col = rim ? Color(0.84f, 0.58f, 0.08f, 1) : Color(1.0f, 0.81f, 0.19f, 1);
                if (stamp) col = Color(1.0f, 0.93f, 0.55f, 1);
                col = Color(col.r * light, col.g * light, col.b * light, edge);
                px = Color32(col);
            }
            tex->SetPixel32(x, y, px);
        }
    tex->Apply();
    cached = Sprite::Create(tex, "coin");
    return cached;
}

// The side is two corners plus 2 pixels of middle: radius 24 gives 50 pixels.
SpritePtr Rounded(int radius) {
    const int size = radius * 2 + 2;
    auto tex = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Clamping finds the nearest point of the small inner square, from 24 to 26 for radius
            // 24. Along the straight sides the distance is then plain horizontal or vertical, and
            // only the corners are cut round.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(radius),
                                        static_cast<float>(size - radius));
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(radius),
                                        static_cast<float>(size - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            tex->SetPixel(x, y, Color(1, 1, 1, a));
        }
    tex->Apply();
    auto sprite = Sprite::Create(tex, "rounded");
    // The border equals the radius, so slicing keeps the corners at their size and stretches only
    // the 2-pixel middle.
    sprite->border = Vec4(static_cast<float>(radius));
    return sprite;
}

SpritePtr Disc(int size) {
    auto tex = std::make_shared<Texture>(size, size);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c) / (size * 0.5f);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            // Squaring makes the glow fall off faster: halfway to the edge the alpha is 0.25, not
            // 0.5.
            tex->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    tex->Apply();
    return Sprite::Create(tex, "disc");
}

SpritePtr Padlock(const PadlockLook& look, const std::string& name) {
    constexpr int kS = 64;
    auto tex = std::make_shared<Texture>(kS, kS);
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const bool body = fx > look.bodyInset && fx < kS - look.bodyInset && fy > look.bodyBase && fy < 36;
            const float d = std::hypot(fx - 32, fy - look.shackleCentre);
            // Starts at 34 while the body ends at 36, so the two overlap and show no seam. The
            // shackle is painted last and wins there.
            const bool shackle = fy >= 34 && d > look.shackleInner && d < look.shackleOuter;
            const bool hole = std::hypot(fx - 32, fy - 24) < 5 || (std::abs(fx - 32) < 2.2f && fy > look.slotBase && fy < 24);
            Color c(0, 0, 0, 0);
            if (body) c = hole ? look.hole : look.body;
            if (shackle) c = look.shackle;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return Sprite::Create(tex, name);
}

Image* Panel(SceneObject* parent, const std::string& name, const Vec2& size, const Color& color) {
    static SpritePtr rounded = Rounded(24);
    Image* img = Ui::CreateImage(parent, name, size, color);
    img->sprite = rounded;
    img->type = Image::Type::Sliced;
    return img;
}

// Relies on CreateButton supplying both an Image and a child Text, since neither is tested. A
// fontSize of 0 or less keeps the size CreateButton chose.
Button* RoundButton(SceneObject* parent, const std::string& name, const std::string& caption, const Vec2& size,
                    const Color& color, int fontSize) {
    Button* b = Ui::CreateButton(parent, name, caption, size, color);
    auto* img = b->gameObject()->GetComponent<Image>();
    static SpritePtr rounded = Rounded(24);
    img->sprite = rounded;
    img->type = Image::Type::Sliced;
    Text* t = b->GetComponentInChildren<Text>();
    t->color = Color::white();
    if (fontSize > 0) t->SetFontSize(fontSize);
    AddOutline(t, 2);
    return b;
}

// Moves the anchors and position only; the object's size and pivot stay as they were.
void Place(Component* c, const Vec2& anchor, const Vec2& position) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
}

// Adds a new Outline on each call and does not look for an existing one, so call it once per
// object.
void AddOutline(Component* c, float distance, const Color& color) {
    auto* o = c->gameObject()->AddComponent<Outline>();
    o->effectColor = color;
    o->effectDistance = Vec2(distance, -distance);
}

}  // namespace vantor::EconomyArt
