#include "core/Color.h"

#include <cmath>
#include <cstdio>

namespace vantor {

uint8_t FloatToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also maps NaN to 0
    if (v >= 1.0f) return 255;
    // The product is taken in float, as the colour channels are floats; nearbyint rounds half to
    // even in the default rounding mode, so a product landing exactly on k + 0.5 goes to the even k.
    const float scaled = v * 255.0f;
    return static_cast<uint8_t>(std::nearbyint(scaled));
}

Color::Color(const Color32& c) : r(ByteToFloat(c.r)), g(ByteToFloat(c.g)), b(ByteToFloat(c.b)), a(ByteToFloat(c.a)) {}

Color32::Color32(const Color& c) : r(FloatToByte(c.r)), g(FloatToByte(c.g)), b(FloatToByte(c.b)), a(FloatToByte(c.a)) {}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::string ToString(const Color32& c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%u, %u, %u, %u)", unsigned{c.r}, unsigned{c.g}, unsigned{c.b}, unsigned{c.a});
    return buf;
}

}  // namespace vantor
