// The galleries of the game, one row each (see Galleries.h).
#include "app/game/Galleries.h"


namespace vantor {

namespace {

// Turns 0-255 channels into the 0-1 range with full alpha: Rgb(255, 120, 60) becomes about (1,
// 0.47, 0.24). Values are not clamped, so keep them within 0 to 255.
constexpr Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

// Values are matched to GalleryRow's fields by position alone. The nine colours share one type, so
// swapping two still compiles and only shows on screen; a field added in the middle of the struct
// means editing every row. With 0.2 per finished level, five levels add up to 1.
const GalleryRow kStandard[] = {
    {"Disenos/galeria0/", txtGalerias::galeriaNameFood, txtGalerias::galeriaDescriptFood, "Food",
     "Fruit, sweets and fast food: don't play hungry.",
     Rgb(70, 20, 20), Rgb(255, 220, 90), Rgb(255, 120, 60), Rgb(255, 245, 215), Rgb(255, 190, 140),
     Rgb(230, 80, 70), Rgb(255, 215, 120), Rgb(255, 180, 140), Rgb(90, 30, 30), 0.2f, "comida", 12},
    {"Disenos/galeria1/", txtGalerias::galeriaNameAnimal1, txtGalerias::galeriaDescriptAnimal1, "Wild animals",
     "Creatures of the jungle, the sea and the sky.",
     Rgb(20, 50, 20), Rgb(200, 255, 120), Rgb(90, 200, 80), Rgb(235, 255, 215), Rgb(160, 230, 140),
     Rgb(70, 160, 80), Rgb(220, 250, 150), Rgb(170, 240, 150), Rgb(25, 60, 35), 0.2f, "animales", 12},
    {"Disenos/galeria2/", txtGalerias::galeriaNameVehicles, txtGalerias::galeriaDescriptVehicles, "Vehicles",
     "Cars, planes, boats and rockets to knock apart.",
     Rgb(20, 30, 70), Rgb(140, 220, 255), Rgb(70, 140, 255), Rgb(225, 245, 255), Rgb(150, 200, 255),
     Rgb(60, 110, 220), Rgb(250, 210, 90), Rgb(120, 170, 255), Rgb(28, 40, 90), 0.2f, "vehiculos", 12},
    {"Disenos/galeria3/", txtGalerias::galeriaNameCharacter, txtGalerias::galeriaDescriptCharacter, "Characters",
     "Faces and figures you'll know at a glance.",
     Rgb(45, 20, 70), Rgb(255, 200, 255), Rgb(190, 110, 255), Rgb(250, 230, 255), Rgb(210, 170, 255),
     Rgb(140, 80, 200), Rgb(255, 190, 240), Rgb(200, 150, 255), Rgb(45, 25, 80), 0.2f, "personajes", 12},
    {"Disenos/galeria4/", txtGalerias::galeriaNameBuilding, txtGalerias::galeriaDescriptBuilding, "Buildings",
     "Towers, houses and landmarks, cube by cube.",
     Rgb(60, 45, 25), Rgb(255, 235, 170), Rgb(230, 170, 80), Rgb(255, 250, 230), Rgb(240, 210, 150),
     Rgb(180, 130, 70), Rgb(250, 230, 170), Rgb(240, 200, 140), Rgb(70, 50, 30), 0.2f, "edificios", 12},
};

// The inner braces fill the nested GalleryRow, and the values after them are the special screen's
// own. The gift increment is 0, so finishing one of these designs adds nothing to the level gift.
const SpecialGalleryRow kSpecial[] = {
    {{"Especial/album0/", txtGalerias::Special, txtGalerias::Challenge, "Special", "Designs to play at your own pace, one level at a time.",
      Rgb(30, 10, 50), Rgb(255, 120, 220), Rgb(170, 80, 255), Rgb(255, 230, 255), Rgb(220, 160, 255),
      Rgb(120, 60, 170), Rgb(230, 180, 255), Rgb(210, 150, 255), Rgb(40, 20, 70), 0.0f, "especial", 12},
     "Galerias/especial_color", Rgb(255, 200, 60), Rgb(150, 80, 210), Rgb(255, 190, 255)},
};

}  // namespace

// Both functions return views of the static tables, not copies, so the spans stay valid for the
// whole run. Their length follows the array: a new row is picked up without a count to update
// here.
std::span<const GalleryRow> StandardGalleries() { return kStandard; }
std::span<const SpecialGalleryRow> SpecialGalleries() { return kSpecial; }

}  // namespace vantor
