#pragma once
// Counting the pixels in which two screenshots of one size differ.

#include <cstdlib>

#include "engine/render/Texture.h"

namespace vantor::test {

// Pixels whose red, green or blue differ by more than `tolerance` levels; a and b have one size.
inline int DifferingPixels(const Texture& a, const Texture& b, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                ++n;
        }
    return n;
}

}  // namespace vantor::test
