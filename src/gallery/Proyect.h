// One design of a gallery (`Proyect`) and the two pictures of a gallery card's icon
// (`GaleriaSpriteCard`): plain values filled by the catalogue and the scene.
#pragma once

#include <string>

#include "core/UserLevel.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class Proyect {
public:
    Proyect() = default;
    Proyect(SpritePtr sprite, std::string name, UserLevel level)
        : proyectSprite(std::move(sprite)), proyectName(std::move(name)), nivel(level) {}

    // The thumbnail; empty for a bonus slot, or when the picture did not decode.
    SpritePtr proyectSprite;
    // The design's resource name, or "Bonus[5]" / "Bonus[11]" for a bonus slot.
    std::string proyectName;
    UserLevel nivel;

    static std::string BonusName(int position) { return "Bonus[" + std::to_string(position) + "]"; }
};

class GaleriaSpriteCard {
public:
    GaleriaSpriteCard() = default;
    GaleriaSpriteCard(SpritePtr gris, SpritePtr color) : spriteGris(std::move(gris)), spriteColor(std::move(color)) {}

    const SpritePtr& SpriteGris() const { return spriteGris; }
    const SpritePtr& SpriteColor() const { return spriteColor; }

    SpritePtr spriteGris;   // shown while the gallery is not finished
    SpritePtr spriteColor;  // shown once it is
};

}  // namespace vantor
