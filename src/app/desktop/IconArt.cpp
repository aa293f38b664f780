// The game's icon, drawn in code at any size: a block of red cubes on a dark rounded square with
// a bomb's glow. The build draws it for the desktop's icon folders (vantor-icon); the game gives
// its window a small one.
#include "app/desktop/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using vantor::Color32;

struct V {
    float x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// One face of the block: origin and two edges, split into a 3 x 3 grid of cube faces.
struct Face {
    V o, e1, e2;
    Rgb colour;
};

// The colour of a point of the unit square (y down), or nothing outside the icon.
bool Shade(float x, float y, Rgb& out, float& alpha) {
    // The rounded square.
    const float r = 0.20f, m = 0.03f;
    const float qx = std::max(std::abs(x - 0.5f) - (0.5f - m - r), 0.0f);
    const float qy = std::max(std::abs(y - 0.5f) - (0.5f - m - r), 0.0f);
    if (std::sqrt(qx * qx + qy * qy) > r) return false;
    out = Mix(Rgb{0.20f, 0.12f, 0.40f}, Rgb{0.06f, 0.04f, 0.15f}, y);
    alpha = 1;

    // The block: an isometric cube of 3 x 3 x 3 cubes.
    const V c{0.5f, 0.56f};
    const float s = 0.33f, h = s * 0.8660254f;
    const V ur{c.x + h, c.y - s / 2}, bottom{c.x, c.y + s}, ul{c.x - h, c.y - s / 2};
    const std::array<Face, 3> faces = {{
        {c, ul - c, ur - c, {0.99f, 0.45f, 0.47f}},  // top
        {c, ul - c, bottom - c, {0.86f, 0.17f, 0.25f}},  // left
        {c, ur - c, bottom - c, {0.60f, 0.09f, 0.19f}},  // right
    }};
    for (const Face& f : faces) {
        const V p{x - f.o.x, y - f.o.y};
        const float det = f.e1.x * f.e2.y - f.e1.y * f.e2.x;
        const float u = (p.x * f.e2.y - p.y * f.e2.x) / det, v = (f.e1.x * p.y - f.e1.y * p.x) / det;
        if (u < 0 || v < 0 || u > 1 || v > 1) continue;
        // Seams between cubes and a dark rim round the block.
        const float gu = std::abs(u * 3 - std::round(u * 3)), gv = std::abs(v * 3 - std::round(v * 3));
        const bool rim = u > 0.97f || v > 0.97f;
        out = (gu < 0.06f || gv < 0.06f || rim) ? Rgb{0.30f, 0.03f, 0.09f} : f.colour;
        // A glint on the top face.
        if (&f == &faces[0] && u > 0.70f && u < 0.92f && v > 0.70f && v < 0.92f && gu >= 0.06f && gv >= 0.06f)
            out = Mix(out, Rgb{1, 0.93f, 0.80f}, 0.55f);
        return true;
    }
    // The bomb's glow above the block.
    const float dx = x - 0.80f, dy = y - 0.20f, d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.085f) out = Mix(Rgb{1.0f, 0.86f, 0.30f}, Rgb{1.0f, 0.55f, 0.10f}, d / 0.085f);
    return true;
}

}  // namespace

namespace vantor {

std::unique_ptr<Texture> DrawGameIcon(int n) {
    auto tex = std::make_unique<Texture>(n, n);
    constexpr int kSamples = 4;  // per side, for smooth edges
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            Rgb sum{0, 0, 0};
            float cover = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / n, y = (py + (sy + 0.5f) / kSamples) / n;
                    Rgb c;
                    float a = 0;
                    if (!Shade(x, y, c, a)) continue;
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    cover += a;
                }
            const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            const float k = cover > 0 ? 1.0f / cover : 0;
            // Rows from the top of the picture; the texture counts from the bottom.
            tex->SetPixel32(px, n - 1 - py,
                           Color32(byte(sum.r * k), byte(sum.g * k), byte(sum.b * k),
                                   byte(cover / (kSamples * kSamples))));
        }
    return tex;
}

}  // namespace vantor

