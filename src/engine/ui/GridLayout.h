// Places the active children of its object on a grid of equal cells, from the upper-left
// corner, row by row: cell size, spacing and padding in canvas units, a flexible column count
// (as many as fit the width) or a fixed one. With resizeToFit it also sets its own height to
// the rows it holds (the content of a scroll view).
#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace vantor {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component {
    VANTOR_COMPONENT(GridLayout)
public:
    enum class Constraint { Flexible, FixedColumnCount };

    GridLayout() = default;
    GridLayout(const GridLayout&) = default;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    bool resizeToFit = false;

    int columns() const;
    // Height the active children need, in canvas units.
    float preferredHeight() const;
    // Places the children now; the UI system also does so every frame before drawing.
    void Rebuild();
};

}  // namespace vantor
