// The galleries of the game, one row each (see Galleries.h).
#include "app/game/Galleries.h"


namespace vantor {

namespace {

constexpr Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

const GalleryRow kStandard[] = {
    {"Disenos/galeria0/", txtGalerias::galeriaNameBuilding, txtGalerias::galeriaDescriptBuilding, "Shapes",
     "Arches, crosses and towers: the first steps.",
     Rgb(40, 20, 70), Rgb(255, 214, 80), Rgb(255, 140, 40), Rgb(255, 250, 210), Rgb(255, 200, 120),
     Rgb(70, 120, 220), Rgb(250, 210, 90), Rgb(120, 170, 255), Rgb(28, 40, 90), 0.2f, "formas", 12},
    {"Disenos/galeria1/", txtGalerias::galeriaNameAnimal1, txtGalerias::galeriaDescriptAnimal1, "Things",
     "Boats, keys and cups from around the house.",
     Rgb(60, 20, 30), Rgb(140, 240, 255), Rgb(80, 160, 255), Rgb(230, 255, 255), Rgb(150, 220, 255),
     Rgb(220, 90, 60), Rgb(255, 230, 150), Rgb(255, 170, 120), Rgb(80, 30, 30), 0.2f, "cosas", 12},
};

const SpecialGalleryRow kSpecial[] = {
    {{"Especial/album0/", txtGalerias::Special, txtGalerias::Challenge, "Special", "Designs to play at your own pace, one level at a time.",
      Rgb(30, 10, 50), Rgb(255, 120, 220), Rgb(170, 80, 255), Rgb(255, 230, 255), Rgb(220, 160, 255),
      Rgb(120, 60, 170), Rgb(230, 180, 255), Rgb(210, 150, 255), Rgb(40, 20, 70), 0.0f, "formas", 12},
     "Galerias/formas_color", Rgb(255, 200, 60), Rgb(150, 80, 210), Rgb(255, 190, 255)},
};

}  // namespace

std::span<const GalleryRow> StandardGalleries() { return kStandard; }
std::span<const SpecialGalleryRow> SpecialGalleries() { return kSpecial; }

}  // namespace vantor
