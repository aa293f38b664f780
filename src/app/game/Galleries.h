// The authored values of every gallery: the rows the album's gallery cards are filled from when
// the scene is assembled. Standard galleries are the worlds of the progression in this order;
// special galleries hold the designs played freely from the special tab.
//
// Content lives in the packaged resources: the thumbnails of a gallery are the pictures of its
// `folder` (one per design, named after its design text in Disenos/ or Especial/, played in
// name order), and its card icons are Galerias/<icon>_gris and Galerias/<icon>_color.
#pragma once

#include <span>
#include <string>

#include "core/Color.h"
#include "localisation/TextIds.h"

namespace vantor {

struct GalleryRow {
    const char* folder;          // thumbnails, e.g. "Disenos/galeria0/"
    txtGalerias idName;          // text ids of the name and description
    txtGalerias idDescription;
    const char* name;            // fallback texts when the text table has none
    const char* description;
    // The decorated title: shadow, two title tones, two light tones.
    Color shadow, title1, title2, light1, light2;
    Color cardColor, borderColor;             // the gallery card and its border
    Color screenLightColor, screenBGColor;    // the gallery screen's light and background
    float giftIncrement;                      // what one finished level adds to the level gift
    const char* icon;                         // Galerias/<icon>_gris and Galerias/<icon>_color
    int listLength;                           // the most designs the gallery holds, bonus slots included
};

struct SpecialGalleryRow {
    GalleryRow gallery;                       // card colours unused: special cards have no border
    const char* background;                   // picture of the special gallery screen
    Color selectorColor;                      // the selection frame of its design cards
    Color buttonColor, buttonGlowColor;       // the screen's buttons and their glow
};

std::span<const GalleryRow> StandardGalleries();
std::span<const SpecialGalleryRow> SpecialGalleries();

}  // namespace vantor
