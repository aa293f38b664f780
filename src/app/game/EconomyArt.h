// Pictures the economy screens draw in code: the coin, rounded panels for cards and buttons, and
// small layout helpers those screens share.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/Math.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class Button;
class Component;
class Image;
class SceneObject;
class Text;

namespace EconomyArt {

// A gold coin with a darker rim and a bright stamp, `size` pixels across.
SpritePtr Coin(int size = 64);
// A white rounded rectangle for sliced images (corners of `radius` pixels).
SpritePtr Rounded(int radius = 24);
// A white disc with a soft edge (glows).
SpritePtr Disc(int size = 64);

// The shape and colours of a padlock drawn on a 64-pixel square (y grows upwards): a body with a
// keyhole and an arc of shackle above it.
struct PadlockLook {
    float bodyInset = 10;      // the body spans x in (inset, 64 - inset)
    float bodyBase = 4;        // and y in (base, 36)
    float shackleCentre = 36;  // the shackle's arc: its centre's height and its radii
    float shackleInner = 11;
    float shackleOuter = 18;
    float slotBase = 11;       // the keyhole's slot runs from here up to its round
    Color body = Color::white();
    Color hole = Color(0, 0, 0, 1);
    Color shackle = Color::white();
};
// A new padlock sprite (callers keep their own).
SpritePtr Padlock(const PadlockLook& look, const std::string& name);

// A rounded image of a plain colour.
Image* Panel(SceneObject* parent, const std::string& name, const Vec2& size, const Color& color);
// A rounded button with a white caption.
Button* RoundButton(SceneObject* parent, const std::string& name, const std::string& caption, const Vec2& size,
                    const Color& color, int fontSize = 0);
// Places a UI object by an anchor of its parent (min = max).
void Place(Component* c, const Vec2& anchor, const Vec2& position);
void AddOutline(Component* c, float distance, const Color& color = Color(0.05f, 0.04f, 0.10f, 0.9f));

}  // namespace EconomyArt
}  // namespace vantor
