// An axis-aligned rectangle in pixels or canvas units: origin (x, y) at its lower-left corner.
#pragma once

#include "core/Math.h"

namespace vantor {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(const Vec2& mn, const Vec2& mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Inclusive of the lower-left edges, exclusive of the upper-right ones, so that tiles that
    // share an edge never both contain a point.
    bool Contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Rect Intersect(const Rect& o) const {
        const Vec2 mn = glm::max(min(), o.min()), mx = glm::min(max(), o.max());
        return MinMax(mn, glm::max(mn, mx));
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace vantor
