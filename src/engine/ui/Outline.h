// An outline effect for the graphic on the same object: the graphic drawn four more times
// underneath, shifted by +-distance in x and y (canvas units), in the effect colour.
#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "engine/scene/Component.h"

namespace vantor {

class Outline : public Component {
    VANTOR_COMPONENT(Outline)
public:
    Outline() = default;
    Outline(const Outline&) = default;

    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the outline fades with its graphic
};

}  // namespace vantor
