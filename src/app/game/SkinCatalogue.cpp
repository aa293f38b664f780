/*
 * Builds the content of the game's skins: materials and pictures for bombs, scene models and
 * pictures for cannons, and sprites for backgrounds, all computed from formulas instead of loaded
 * image files. The bomb textures are painted at once, while the skin pictures and backgrounds are
 * handed to ShownPictures as closures that run later, so those closures own or copy what they
 * read. Bomb and cannon pictures come from a small ray caster that takes a list of shapes with
 * their matrices. Cannon models are built in the scene first, then read back into such a list, and
 * the dimmed picture is derived from the normal one. A system run after each update paints the
 * waiting textures of watched renderers.
 */
#include "app/game/SkinCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ShownPictures.h"

namespace vantor {

namespace {

constexpr float kPi = 3.14159265f;

// Clamps t, so callers can pass a weight that runs past either end and still get a plain end
// colour. The forest sky uses (v - 0.2) / 0.8, which is -0.125 at v = 0.1 and gives exactly `a`.
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends. The two edges must differ, as
// their distance is the divisor. Callers that want a peak at zero take 1 - Smooth(0, width,
// distance).
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A repeatable pseudo-random number in [0, 1) for a cell.
float Hash(int x, int y, int seed = 0) {
    // The casts to unsigned make negative cells and large products wrap around, which is defined;
    // the same arithmetic on int would overflow.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    // Folding the high bits down before and after the multiplication lets them reach the low 24
    // bits, the ones kept below.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24-bit integers exactly, so the largest result is 16777215 / 16777216 and
    // stays below 1. Callers that scale it to a range rely on that.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// Smooth value noise with the period `wrap` along x (0: none), in [0, 1].
float Noise(float x, float y, int seed, int wrap = 0) {
    // Uses floor, not a bare cast, so that negative coordinates also get the cell below them and
    // fx, fy stay in the range 0 to 1.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The double modulo keeps a wrapped column non-negative: with wrap 10, column -1 becomes 9 and
    // column 10 becomes 0. The right edge of a texture then blends towards the same values as its
    // left edge, provided that wrap equals the factor on u. Rows are not wrapped.
    auto cell = [&](int cx, int cy) { return Hash(wrap ? ((cx % wrap) + wrap) % wrap : cx, cy, seed); };
    // Eased weights in place of the raw fractions, so the slope is zero at cell borders and the
    // grid doesn't show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = cell(x0, y0) + (cell(x0 + 1, y0) - cell(x0, y0)) * sx;
    const float b = cell(x0, y0 + 1) + (cell(x0 + 1, y0 + 1) - cell(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

using ShownPictures::PaintIfWaiting;
using ShownPictures::PaintLater;

using Painter = std::function<Color(float u, float v)>;

// A picture painted pixel by pixel: (u, v) in [0, 1], v up from the bottom row.
void PaintInto(Texture& tex, int w, int h, const Painter& fn) {
    tex.Reinitialize(w, h);
    // Samples at pixel centres: with w = 64 the first u is 0.5 / 64 and the last 63.5 / 64. So u
    // and v never reach 0 or 1, and painters that cast u * 8 to a cell number stay within 0 to 7.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex.SetPixel(x, y, fn((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h)));
    tex.Apply();
}

// A picture whose colour depends on the height only: a row painted once and copied across.
void PaintRowsInto(Texture& tex, int w, int h, Color (*fn)(float u, float v)) {
    tex.Reinitialize(w, h);
    for (int y = 0; y < h; ++y) {
        // Converted to Color32 once per row, so the copies across need no further conversion.
        const Color32 c(fn(0.5f, (y + 0.5f) / static_cast<float>(h)));
        for (int x = 0; x < w; ++x) tex.SetPixel32(x, y, c);
    }
    tex.Apply();
}

// Paints at once, unlike PictureLater. ShadeAt reads these pixels through GetPixel32, so bomb
// textures have to be complete before a bomb picture is painted.
std::shared_ptr<Texture> Paint(int w, int h, const Painter& fn) {
    auto tex = std::make_shared<Texture>();
    PaintInto(*tex, w, h, fn);
    return tex;
}

// Each frame: the waiting pictures the watched renderers wear, before the 3D pass draws them
// (the UI paints its own as it builds its draw list).
class PicturesWhenShown : public EngineSystem {
public:
    std::vector<Ref<MeshRenderer>> watched;
    void AfterUpdate() override {
        // Leaves before walking the list once no picture waits, so the frames after that cost one
        // check.
        if (!ShownPictures::AnyWaiting()) return;
        for (const Ref<MeshRenderer>& r : watched)
            if (r && r->material) PaintIfWaiting(r->material->mainTexture.get());
    }
};

// Turns a position on the colour circle into a fully saturated colour, keeping just the fraction
// of h. For h = 0 the three ramps give (1, 0, 0), red; for h = 1/3, h * 6 is 2 and they give (0,
// 1, 0), green.
Color Hue(float h) {
    h = h - std::floor(h);
    const float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
    const float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
    const float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
    return Color(r, g, b, 1);
}

// ---- card pictures: a small ray caster over the engine's unit shapes ----

enum class Shape { Sphere, Cylinder, Box };

// One shape for the ray caster. `world` places a unit shape (diameter or edge 1, centred on the
// origin) in the picture's space, and `inverse` must be its exact inverse: the picture is fitted
// with the first and rays are tested with the second.
struct Part {
    Shape shape;
    Mat4 world;
    Mat4 inverse;
    Color color;
    bool lit = true;
    std::shared_ptr<Texture> texture;  // spheres only, by the sphere mesh's mapping
};

// Solves |o + t * d|² = 0.25, a sphere of radius 0.5, in the shape's own space. d must not be zero
// but need not have unit length, and t counts in lengths of d. The normal comes back unnormalised,
// about 0.5 long, as the callers normalise it.
bool HitSphere(const Vec3& o, const Vec3& d, float& t, Vec3& n) {
    const float a = glm::dot(d, d), b = 2 * glm::dot(o, d), c = glm::dot(o, o) - 0.25f;
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const float s = std::sqrt(disc);
    float hit = (-b - s) / (2 * a);
    // The near root lies behind the start when the ray begins inside the sphere; the far one is
    // then the visible hit.
    if (hit < 0) hit = (-b + s) / (2 * a);
    if (hit < 0) return false;
    t = hit;
    n = o + d * t;
    return true;
}

// Tests the round side and both caps of a cylinder of radius 0.5 and height 1 along y, keeping the
// nearest hit at or ahead of the start. t is written on a hit and compared after `found` is set,
// so its incoming value doesn't matter.
bool HitCylinder(const Vec3& o, const Vec3& d, float& t, Vec3& n) {
    bool found = false;
    const float a = d.x * d.x + d.z * d.z, b = 2 * (o.x * d.x + o.z * d.z), c = o.x * o.x + o.z * o.z - 0.25f;
    // A ray nearly parallel to the axis would divide by about zero here, and it can be seen
    // through the caps alone.
    if (a > 1e-12f) {
        const float disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const float s = std::sqrt(disc);
            // Both roots are tried because the near one may fall above or below the cylinder while
            // the far one is on it, as when looking in at a slant past the rim.
            for (float hit : {(-b - s) / (2 * a), (-b + s) / (2 * a)}) {
                const float y = o.y + d.y * hit;
                if (hit >= 0 && std::fabs(y) <= 0.5f && (!found || hit < t)) {
                    t = hit;
                    n = Vec3(o.x + d.x * hit, 0, o.z + d.z * hit);
                    found = true;
                }
            }
        }
    }
    // A ray that runs level never crosses the cap planes, and d.y is the divisor.
    if (std::fabs(d.y) > 1e-12f)
        for (float cap : {-0.5f, 0.5f}) {
            const float hit = (cap - o.y) / d.y;
            const Vec3 p = o + d * hit;
            if (hit >= 0 && p.x * p.x + p.z * p.z <= 0.25f && (!found || hit < t)) {
                t = hit;
                n = Vec3(0, cap, 0);
                found = true;
            }
        }
    return found;
}

// Intersects the ray with the three pairs of faces of a unit box: t0 is the latest entry, t1 the
// earliest exit, and the ray hits if it enters before it leaves. The axis of the latest entry
// gives the face and so the normal.
bool HitBox(const Vec3& o, const Vec3& d, float& t, Vec3& n) {
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces sets no limit on t: it misses if it starts outside
        // them, otherwise this axis has no say.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > 0.5f) return false;
            continue;
        }
        float a = (-0.5f - o[i]) / d[i], b = (0.5f - o[i]) / d[i];
        // Entering through the -0.5 face gives the normal sign -1. A negative direction reverses
        // the two distances, so the swap puts the entry first and the sign becomes +1 for the +0.5
        // face.
        float s = -1;
        if (a > b) std::swap(a, b), s = 1;
        if (a > t0) t0 = a, axis = i, sign = s;
        t1 = std::min(t1, b);
    }
    if (t0 > t1 || t1 < 0 || axis < 0) return false;
    t = t0 >= 0 ? t0 : t1;
    n = Vec3(0);
    n[axis] = sign;
    return true;
}

// Colours one hit. Takes the normal twice: the local one picks the texel, so a texture turns with
// its sphere, while the world one, which must have unit length, meets the light.
Color ShadeAt(const Part& p, const Vec3& localNormal, const Vec3& worldNormal, const Vec3& light) {
    Color c = p.color;
    if (p.texture && p.shape == Shape::Sphere) {
        const Vec3 s = glm::normalize(localNormal);
        // atan2 gives -pi to pi, so u starts as -0.5 to 0.5 and the negative half is moved up by 1
        // to fill 0 to 1.
        float u = std::atan2(s.z, s.x) / (2 * kPi);
        if (u < 0) u += 1;
        // v is 0 at the bottom pole (y = -1) and 1 at the top. The clamp keeps a rounded value
        // such as 1.0000001 from making acos return NaN.
        const float v = std::acos(std::clamp(-s.y, -1.0f, 1.0f)) / kPi;
        // The clamp covers u = 1, which would otherwise give the index width(), one past the last
        // column.
        const int tx = std::clamp(static_cast<int>(u * p.texture->width()), 0, p.texture->width() - 1);
        const int ty = std::clamp(static_cast<int>(v * p.texture->height()), 0, p.texture->height() - 1);
        const Color32 t = p.texture->GetPixel32(tx, ty);
        c = Color(c.r * t.r / 255.0f, c.g * t.g / 255.0f, c.b * t.b / 255.0f, 1);
    }
    if (!p.lit) return c;
    // Brightness runs from 0.48 facing away from the light to 1.20 facing it. A channel of 0.9 can
    // thus reach 1.08, hence the cap at 1 below.
    const float k = 0.48f + 0.72f * std::max(0.0f, glm::dot(worldNormal, light));
    return Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1);
}

// An orthographic picture of the parts seen along `view`, fitted into `size` pixels.
void PictureInto(Texture& tex, const std::vector<Part>& parts, const Vec3& view, int size) {
    const Vec3 d = glm::normalize(view);
    // `view` must not point straight up or down: the cross product would then be zero and
    // normalising it would yield NaN. For a view along +z this gives right = (-1, 0, 0) and up =
    // (0, 1, 0).
    const Vec3 right = glm::normalize(glm::cross(d, Vec3(0, 1, 0)));
    const Vec3 up = glm::cross(right, d);
    // Points towards the light, which sits on the viewer's side, above and to the left.
    const Vec3 light = glm::normalize(-d * 0.6f + up * 0.9f - right * 0.4f);
    // Fit the parts' bounding corners.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Part& p : parts)
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the sides, so 0 to 7 yield all eight corners. They enclose the
            // sphere and the cylinder as well, if somewhat loosely.
            const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
            const Vec3 w = Vec3(p.world * Vec4(corner, 1));
            minX = std::min(minX, glm::dot(w, right));
            maxX = std::max(maxX, glm::dot(w, right));
            minY = std::min(minY, glm::dot(w, up));
            maxY = std::max(maxY, glm::dot(w, up));
        }
    // One extent for both directions keeps the proportions in a square picture; the longer side
    // fills it, with the factor 1.08 leaving a small margin around.
    const float extent = std::max(maxX - minX, maxY - minY) * 1.08f;
    const Vec2 centre((minX + maxX) * 0.5f, (minY + maxY) * 0.5f);
    tex.Reinitialize(size, size);
    // Samples per pixel in each direction, so 4 rays per pixel, at offsets 0.25 and 0.75. They
    // give the outline soft edges.
    constexpr int kSamples = 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color sum(0, 0, 0, 0);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px = ((x + (sx + 0.5f) / kSamples) / size - 0.5f) * extent + centre.x;
                    const float py = ((y + (sy + 0.5f) / kSamples) / size - 0.5f) * extent + centre.y;
                    // All rays run parallel along d and start 50 units back, so the parts must lie
                    // nearer than that to the model's origin. The cannon parts reach less than 10
                    // units.
                    const Vec3 origin = right * px + up * py - d * 50.0f;
                    float best = 1e30f;
                    Color hit(0, 0, 0, 0);
                    for (const Part& p : parts) {
                        // The origin is moved as a point (w = 1) and the direction as a vector (w
                        // = 0). The direction is left unnormalised on purpose of the depth test: t
                        // then means the same world distance for each part, whatever its scale,
                        // and can be compared with `best`.
                        const Vec3 o = Vec3(p.inverse * Vec4(origin, 1)), dl = Vec3(p.inverse * Vec4(d, 0));
                        float t = 0;
                        Vec3 n;
                        const bool ok = p.shape == Shape::Sphere     ? HitSphere(o, dl, t, n)
                                        : p.shape == Shape::Cylinder ? HitCylinder(o, dl, t, n)
                                                                     : HitBox(o, dl, t, n);
                        if (!ok || t >= best) continue;
                        best = t;
                        // Normals need the transposed inverse, since under uneven scales such as
                        // (3.4, 2.4, 3.4) the plain matrix would tilt them off the surface. The
                        // translation ends up in the fourth component, which the Vec3 drops.
                        const Vec3 wn = glm::normalize(Vec3(glm::transpose(p.inverse) * Vec4(n, 0)));
                        hit = ShadeAt(p, n, wn, light);
                    }
                    sum = Color(sum.r + hit.r * hit.a, sum.g + hit.g * hit.a, sum.b + hit.b * hit.a, sum.a + hit.a);
                }
            const float a = sum.a / (kSamples * kSamples);
            // Colour is averaged over the samples that hit, while alpha is averaged over all four.
            // With three hits of four the pixel keeps the full colour at alpha 0.75, with no dark
            // fringe from the empty sample. The check also avoids dividing by zero where nothing
            // was hit.
            const Color c = sum.a > 0 ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a) : Color(0, 0, 0, 0);
            tex.SetPixel(x, y, c);
        }
    tex.Apply();
}

// The closure holds its own copy of the parts and, through them, shared ownership of their
// textures, because it may run long after the caller's vector is gone.
std::shared_ptr<Texture> PictureLater(std::vector<Part> parts, const Vec3& view, int size) {
    return PaintLater([parts = std::move(parts), view, size](Texture& t) { PictureInto(t, parts, view, size); });
}

// A darker, greyer copy of `src` (painting it first if it waits).
std::shared_ptr<Texture> DimmedLater(std::shared_ptr<Texture> src) {
    return PaintLater([src = std::move(src)](Texture& tex) {
        // Must come first: the size and pixels read below are there only after `src` has been
        // painted. The closure shares ownership of `src`, so it is still alive by then.
        PaintIfWaiting(src.get());
        tex.Reinitialize(src->width(), src->height());
        for (int y = 0; y < src->height(); ++y)
            for (int x = 0; x < src->width(); ++x) {
                const Color32 c = src->GetPixel32(x, y);
                // Weighted brightness of the pixel. The result is 60% this grey and 40% the own
                // colour, scaled to 0.45, with a little blue added: pure red (255, 0, 0) has grey
                // 0.3 and becomes about (0.26, 0.08, 0.13). Alpha stays, so the outline matches.
                const float grey = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) / 255.0f;
                const float k = 0.45f;
                tex.SetPixel(x, y, Color((grey * 0.6f + c.r / 255.0f * 0.4f) * k, (grey * 0.6f + c.g / 255.0f * 0.4f) * k,
                                         (grey * 0.6f + c.b / 255.0f * 0.4f) * k + 0.05f, c.a / 255.0f));
            }
        tex.Apply();
    });
}

// The parts of a model: every renderer under it with a built-in shape.
std::vector<Part> PartsOf(const SceneObject* model) {
    std::vector<Part> parts;
    // Parts are measured relative to the model's root, so where the templates stand in the scene
    // doesn't change the picture.
    const Mat4 toModel = glm::inverse(model->localToWorldMatrix());
    // A std::function rather than `auto`, because the lambda calls itself to go down the tree. The
    // root is visited too, not just its children.
    std::function<void(const SceneObject*)> walk = [&](const SceneObject* o) {
        if (auto* r = o->GetComponent<MeshRenderer>()) {
            Part p;
            // Anything that is neither the sphere nor the cylinder mesh is treated as a box, so a
            // model with another mesh would be pictured by its unit cube.
            p.shape = r->mesh == Mesh::Sphere() ? Shape::Sphere : r->mesh == Mesh::Cylinder() ? Shape::Cylinder : Shape::Box;
            p.world = toModel * o->localToWorldMatrix();
            p.inverse = glm::inverse(p.world);
            // Multiplies the renderer's colour by the material's. A renderer without material
            // counts as white and lit.
            const Color m = r->material ? r->material->color : Color::white();
            p.color = Color(r->color.r * m.r, r->color.g * m.g, r->color.b * m.b, 1);
            p.lit = !r->material || r->material->shader == ShaderKind::Lit;
            if (r->material) p.texture = r->material->mainTexture;
            parts.push_back(p);
        }
        for (const SceneObject* c : o->children()) walk(c);
    };
    walk(model);
    return parts;
}

// ---- bomb skins ----

std::shared_ptr<Texture> Stars() {
    return Paint(128, 64, [](float u, float v) {
        const Color base = Mix(Color(0.20f, 0.10f, 0.55f, 1), Color(0.45f, 0.22f, 0.85f, 1), v);
        const float gx = u * 16, gy = v * 8;
        const int cx = static_cast<int>(gx), cy = static_cast<int>(gy);
        const float ox = 0.3f + 0.4f * Hash(cx, cy, 7), oy = 0.3f + 0.4f * Hash(cx, cy, 8);
        const float d = std::hypot(gx - cx - ox, (gy - cy - oy));
        const float r = Hash(cx, cy, 9) < 0.5f ? 0.16f : 0.24f;
        return d < r ? Mix(Color(1, 0.95f, 0.55f, 1), Color::white(), Hash(cx, cy, 3)) : base;
    });
}

// Seven flat bands from bottom to top. The factor 0.85 ends the hue at 6/7 * 0.85, about 0.73, a
// violet, before the circle comes back round to red.
std::shared_ptr<Texture> Rainbow() {
    return Paint(64, 64, [](float, float v) { return Hue(std::floor(v * 7) / 7.0f * 0.85f); });
}

std::shared_ptr<Texture> Candy() {
    return Paint(128, 64, [](float u, float v) {
        // The whole number 8 on u makes the stripes meet where the texture closes round the
        // sphere; the v term slants them.
        const float s = u * 8 + v * 3;
        return s - std::floor(s) < 0.5f ? Color(0.30f, 0.92f, 0.62f, 1) : Color(0.97f, 0.99f, 0.98f, 1);
    });
}

std::shared_ptr<Texture> Ice() {
    return Paint(128, 64, [](float u, float v) {
        // Each wrap equals its factor on u (10 and 24), which lets the noise close without a seam.
        // Change them together.
        const float n = Noise(u * 10, v * 6, 21, 10) * 0.6f + Noise(u * 24, v * 14, 22, 24) * 0.4f;
        // Cracks follow the line where the noise passes 0.5: full white there, fading out once n
        // is 0.05 away.
        const float crack = 1 - Smooth(0.0f, 0.05f, std::fabs(n - 0.5f));
        return Mix(Mix(Color(0.55f, 0.82f, 1.0f, 1), Color(0.85f, 0.96f, 1.0f, 1), n), Color::white(), crack);
    });
}

std::shared_ptr<Texture> Lava() {
    return Paint(128, 64, [](float u, float v) {
        // Weights add up to 1, so n stays within 0 to 1 like the noise itself and veins can be
        // placed by a fixed level, here 0.52.
        const float n = Noise(u * 8, v * 5, 31, 8) * 0.65f + Noise(u * 20, v * 12, 32, 20) * 0.35f;
        const float vein = 1 - Smooth(0.0f, 0.07f, std::fabs(n - 0.52f));
        return Mix(Color(0.20f, 0.09f, 0.07f, 1), Color(1.0f, 0.62f, 0.12f, 1), vein);
    });
}

std::shared_ptr<Texture> Checker() {
    return Paint(64, 32, [](float u, float v) {
        // Odd and even sums of column and row alternate. Eight columns, an even number, keep the
        // alternation where the texture closes round the sphere.
        const int c = static_cast<int>(u * 8) + static_cast<int>(v * 4);
        return c % 2 ? Color(0.08f, 0.08f, 0.10f, 1) : Color(0.96f, 0.96f, 0.96f, 1);
    });
}

std::shared_ptr<Texture> NeonBand() {
    // 8 pixels wide, as the colour depends on the height alone.
    return Paint(8, 64, [](float, float v) {
        return std::fabs(v - 0.5f) < 0.07f ? Color(1, 1, 1, 1) : Color(1, 0.25f, 0.86f, 1);
    });
}

// Pictures the material on a tilted ball. Colour and shading are copied now, so a later change to
// the material's colour won't appear; the texture is shared.
std::shared_ptr<Texture> BombPicture(const std::shared_ptr<Material>& material) {
    Part p;
    p.shape = Shape::Sphere;
    p.world = math::TRS(Vec3(0), math::Euler(15, 35, 0), Vec3(1));
    p.inverse = glm::inverse(p.world);
    p.color = material->color;
    p.lit = material->shader == ShaderKind::Lit;
    p.texture = material->mainTexture;
    return PictureLater({p}, Vec3(0, -0.25f, 1), 160);
}

// ---- cannon models ----

struct PartDef {
    Shape shape;
    Vec3 position, euler, scale;
    Color color;
    bool lit = true;
};

// Creates the model under `templates` as one tagged root with a child per row. The root carries
// the "Canon" tag, the parts don't.
SceneObject* BuildModel(Scene& scene, SceneObject* templates, const std::string& name, const std::vector<PartDef>& defs) {
    // Both materials are created on the first call and shared by all models, so each part's colour
    // goes to its renderer. Changing a colour on one of these materials would tint all cannons.
    static const auto lit = Material::Make("CanonMetal", ShaderKind::Lit);
    static const auto glow = Material::Make("CanonGlow", ShaderKind::Unlit);
    SceneObject* root = scene.CreateObject("CanonSkin_" + name, templates);
    root->SetTag("Canon");
    int i = 0;
    for (const PartDef& d : defs) {
        SceneObject* part = scene.CreateObject("Part" + std::to_string(i++), root);
        part->SetLocalPosition(d.position);
        part->SetLocalRotation(math::Euler(d.euler));
        part->SetLocalScale(d.scale);
        const auto mesh = d.shape == Shape::Sphere ? Mesh::Sphere() : d.shape == Shape::Cylinder ? Mesh::Cylinder() : Mesh::Cube();
        part->AddComponent<MeshRenderer>(mesh, d.lit ? lit : glow, d.color);
    }
    return root;
}

// Barrels are cylinders turned onto +z.
const Vec3 kAlongZ(90, 0, 0);

// A plain function that ignores u, so it fits the function pointer PaintRowsInto takes.
Color Dusk(float, float v) { return Mix(Color(0.34f, 0.24f, 0.42f, 1), Color(0.07f, 0.10f, 0.22f, 1), v); }

}  // namespace

// Looks for an existing system before adding one, so repeated calls extend a single list. Null
// renderers are skipped; one passed twice is listed twice.
void WatchForShownPictures(Engine& engine, const std::vector<MeshRenderer*>& watched) {
    auto* system = engine.GetSystem<PicturesWhenShown>();
    if (!system) system = engine.AddSystem(std::make_unique<PicturesWhenShown>());
    for (MeshRenderer* r : watched)
        if (r) system->watched.emplace_back(r);
}

std::vector<BombSkinContent> MakeBombSkins() {
    // Textured skins pass white as colour, since the texture is multiplied by it and would
    // otherwise be tinted.
    auto make = [](const char* name, ShaderKind shader, const Color& color, std::shared_ptr<Texture> tex) {
        auto m = Material::Make(name, shader, color);
        m->mainTexture = std::move(tex);
        return m;
    };
    std::vector<BombSkinContent> skins = {
        {"defaultSkin", "Classic", 0, false, make("BombClassic", ShaderKind::Lit, Color(1.0f, 0.84f, 0.18f, 1), nullptr), nullptr},
        {"skinEstrellas", "Starry", 0, true, make("BombStarry", ShaderKind::Lit, Color::white(), Stars()), nullptr},
        {"skinArcoiris", "Rainbow", 0, true, make("BombRainbow", ShaderKind::Lit, Color::white(), Rainbow()), nullptr},
        {"skinRubi", "Ruby", 300, false, make("BombRuby", ShaderKind::Lit, Color(0.92f, 0.10f, 0.20f, 1), nullptr), nullptr},
        {"skinMenta", "Mint", 600, false, make("BombMint", ShaderKind::Lit, Color::white(), Candy()), nullptr},
        {"skinHielo", "Ice", 1000, false, make("BombIce", ShaderKind::Lit, Color::white(), Ice()), nullptr},
        {"skinLava", "Lava", 1500, false, make("BombLava", ShaderKind::Lit, Color::white(), Lava()), nullptr},
        {"skinAjedrez", "Checker", 2200, false, make("BombChecker", ShaderKind::Lit, Color::white(), Checker()), nullptr},
        {"skinNeon", "Neon", 3000, false, make("BombNeon", ShaderKind::Unlit, Color::white(), NeonBand()), nullptr},
    };
    // Runs after the table is complete because a picture is made from its skin's finished
    // material; until then the picture field is null.
    for (BombSkinContent& s : skins) s.picture = BombPicture(s.material);
    return skins;
}

// Builds the models in the scene right away but leaves the pictures waiting. The order inside the
// loop matters: the picture needs the model's parts, and the locked picture needs the picture.
std::vector<CannonSkinContent> MakeCannonSkins(Scene& scene, SceneObject* templates) {
    const Color iron(0.30f, 0.32f, 0.38f, 1), dark(0.18f, 0.19f, 0.23f, 1), orange(0.95f, 0.62f, 0.15f, 1);
    const Color bronze(0.82f, 0.55f, 0.24f, 1), bronzeDark(0.55f, 0.34f, 0.14f, 1);
    const Color wood(0.55f, 0.34f, 0.16f, 1), woodDark(0.32f, 0.19f, 0.09f, 1), black(0.12f, 0.12f, 0.14f, 1),
        gold(0.98f, 0.76f, 0.18f, 1);
    const Color white(0.93f, 0.95f, 0.99f, 1), cyan(0.25f, 0.95f, 1.0f, 1);
    const Color red(0.80f, 0.12f, 0.10f, 1), flame(1.0f, 0.55f, 0.10f, 1);
    struct Def {
        const char* name;
        const char* title;
        float price;
        std::vector<PartDef> parts;
    };
    // Barrels point along +z. Later rows overlap earlier ones on purpose of shape: the dragon's
    // crest is boxes turned 45 degrees and sunk halfway into the barrel, whose top is at y = 0.2 +
    // 1.3 = 1.5, so that just their upper edges stand out.
    const Def defs[] = {
        {"defaultCanonSkin", "Classic", 0,
         {{Shape::Sphere, {0, 0, 0}, {0, 0, 0}, {3.4f, 2.4f, 3.4f}, iron},
          {Shape::Cylinder, {0, 0, 1.6f}, kAlongZ, {2.6f, 4.4f, 2.6f}, dark},
          {Shape::Cylinder, {0, 0, 3.7f}, kAlongZ, {3.1f, 0.6f, 3.1f}, orange}}},
        {"canonMortero", "Mortar", 800,
         {{Shape::Cylinder, {0, -1.1f, 0}, {0, 0, 0}, {4.6f, 0.9f, 4.6f}, dark},
          {Shape::Sphere, {0, 0, 0}, {0, 0, 0}, {3.4f, 2.8f, 3.4f}, bronze},
          {Shape::Cylinder, {0, 0.1f, 1.3f}, kAlongZ, {3.5f, 2.8f, 3.5f}, bronze},
          {Shape::Cylinder, {0, 0.1f, 2.8f}, kAlongZ, {4.2f, 0.6f, 4.2f}, bronzeDark},
          {Shape::Cylinder, {-1.9f, 0, 0}, {0, 0, 90}, {1.0f, 0.8f, 1.0f}, bronzeDark},
          {Shape::Cylinder, {1.9f, 0, 0}, {0, 0, 90}, {1.0f, 0.8f, 1.0f}, bronzeDark}}},
        {"canonPirata", "Pirate", 1800,
         {{Shape::Box, {0, -1.3f, 0.2f}, {0, 0, 0}, {3.4f, 1.4f, 4.8f}, wood},
          {Shape::Cylinder, {-1.9f, -1.8f, -1.3f}, {0, 0, 90}, {1.9f, 0.5f, 1.9f}, woodDark},
          {Shape::Cylinder, {1.9f, -1.8f, -1.3f}, {0, 0, 90}, {1.9f, 0.5f, 1.9f}, woodDark},
          {Shape::Cylinder, {-1.9f, -1.8f, 1.6f}, {0, 0, 90}, {1.9f, 0.5f, 1.9f}, woodDark},
          {Shape::Cylinder, {1.9f, -1.8f, 1.6f}, {0, 0, 90}, {1.9f, 0.5f, 1.9f}, woodDark},
          {Shape::Cylinder, {0, 0.1f, 1.6f}, kAlongZ, {2.2f, 6.0f, 2.2f}, black},
          {Shape::Sphere, {0, 0.1f, -1.5f}, {0, 0, 0}, {2.0f, 2.0f, 2.0f}, black},
          {Shape::Cylinder, {0, 0.1f, 0.2f}, kAlongZ, {2.6f, 0.4f, 2.6f}, gold},
          {Shape::Cylinder, {0, 0.1f, 4.4f}, kAlongZ, {2.7f, 0.5f, 2.7f}, gold}}},
        {"canonLaser", "Laser", 3500,
         {{Shape::Sphere, {0, 0, 0}, {0, 0, 0}, {3.0f, 2.2f, 3.2f}, white},
          {Shape::Box, {-1.6f, 0, -0.3f}, {0, 0, 0}, {0.35f, 2.0f, 2.4f}, white},
          {Shape::Box, {1.6f, 0, -0.3f}, {0, 0, 0}, {0.35f, 2.0f, 2.4f}, white},
          {Shape::Cylinder, {0, 0, 2.8f}, kAlongZ, {1.2f, 6.0f, 1.2f}, Color(0.70f, 0.74f, 0.80f, 1)},
          {Shape::Cylinder, {0, 0, 1.5f}, kAlongZ, {1.9f, 0.3f, 1.9f}, cyan, false},
          {Shape::Cylinder, {0, 0, 3.0f}, kAlongZ, {1.9f, 0.3f, 1.9f}, cyan, false},
          {Shape::Cylinder, {0, 0, 4.5f}, kAlongZ, {1.9f, 0.3f, 1.9f}, cyan, false},
          {Shape::Sphere, {0, 0, 5.9f}, {0, 0, 0}, {1.3f, 1.3f, 1.3f}, cyan, false}}},
        {"canonDragon", "Dragon", 5000,
         {{Shape::Sphere, {0, 0, 0}, {0, 0, 0}, {3.6f, 2.8f, 3.9f}, red},
          {Shape::Cylinder, {0, 0.2f, 2.0f}, kAlongZ, {2.6f, 4.6f, 2.6f}, red},
          {Shape::Box, {0, 1.5f, -0.9f}, {45, 0, 0}, {0.5f, 1.0f, 1.0f}, gold},
          {Shape::Box, {0, 1.55f, 0.4f}, {45, 0, 0}, {0.5f, 1.1f, 1.1f}, gold},
          {Shape::Box, {0, 1.5f, 1.7f}, {45, 0, 0}, {0.5f, 1.0f, 1.0f}, gold},
          {Shape::Box, {0, 1.4f, 3.0f}, {45, 0, 0}, {0.5f, 0.9f, 0.9f}, gold},
          {Shape::Cylinder, {0, 0.2f, 4.3f}, kAlongZ, {3.3f, 0.8f, 3.3f}, gold},
          {Shape::Cylinder, {0, 0.2f, 4.75f}, kAlongZ, {2.3f, 0.2f, 2.3f}, flame, false}}},
    };
    std::vector<CannonSkinContent> out;
    for (const Def& d : defs) {
        CannonSkinContent c;
        c.name = d.name;
        c.title = d.title;
        c.price = d.price;
        c.model = BuildModel(scene, templates, d.name, d.parts);
        // The parts are read now and kept as a copy, so moving or destroying the model later
        // leaves the picture as it is. The view runs towards -x, -y and -z, showing the muzzle
        // from above and to the side.
        c.picture = PictureLater(PartsOf(c.model), Vec3(-1.0f, -0.55f, -0.45f), 192);
        c.lockedPicture = DimmedLater(c.picture);
        out.push_back(std::move(c));
    }
    return out;
}

// ---- backgrounds ----

std::vector<BackgroundContent> MakeBackgrounds() {
    constexpr int kW = 360, kH = 640;
    // Height over width, about 1.78. Painters multiply vertical distances by it, as u and v both
    // run 0 to 1 over unequal sides and circles would come out stretched.
    constexpr float kAspect = static_cast<float>(kH) / kW;
    // Brightness of a star at this point, 0 for none. A cell covers 3 by 3 pixels and holds a star
    // if its hash is at most `density`, so 0.05 fills about one in twenty. The centre pixel gets
    // the full value, its direct neighbours 1 - 0.333 * 2.5, about 0.17, and the diagonal ones
    // nothing.
    auto stars = [](float u, float v, int seed, float density) {
        const int cx = static_cast<int>(u * 120), cy = static_cast<int>(v * 120 * kAspect);
        const float h = Hash(cx, cy, seed);
        if (h > density) return 0.0f;
        const float fx = u * 120 - cx - 0.5f, fy = v * 120 * kAspect - cy - 0.5f;
        return std::max(0.0f, 1 - std::hypot(fx, fy) * 2.5f) * (0.5f + Hash(cx, cy, seed + 1) * 0.5f);
    };
    // Moves the painter into the closure, as the painting may happen after MakeBackgrounds has
    // returned.
    auto sprite = [](Painter fn, const std::string& name) {
        return ShownPictures::SpriteLater(kW, kH, [fn = std::move(fn)](Texture& t) { PaintInto(t, kW, kH, fn); }, name);
    };
    std::vector<BackgroundContent> out;
    out.push_back({"defaultBgSkin", "Dusk", 0,
                   {ShownPictures::SpriteLater(kW, kH, [](Texture& t) { PaintRowsInto(t, kW, kH, Dusk); }, "dusk"), Vec3(1)}});

    out.push_back({"bgAmanecer", "Sunrise", 400,
                   {sprite(
                                 [](float u, float v) {
                                     Color c = v < 0.45f ? Mix(Color(1.0f, 0.58f, 0.30f, 1), Color(0.98f, 0.52f, 0.58f, 1), v / 0.45f)
                                                         : Mix(Color(0.98f, 0.52f, 0.58f, 1), Color(0.32f, 0.50f, 0.86f, 1), (v - 0.45f) / 0.55f);
                                     // Distance from the sun's centre in units of the picture's
                                     // width. The glow fades to nothing at 0.55 and the disc ends
                                     // at 0.17.
                                     const float d = std::hypot(u - 0.5f, (v - 0.30f) * kAspect);
                                     c = Mix(c, Color(1.0f, 0.86f, 0.55f, 1), std::max(0.0f, 1 - d / 0.55f) * 0.45f);
                                     if (d < 0.17f) c = Mix(Color(1.0f, 0.97f, 0.80f, 1), Color(1.0f, 0.88f, 0.45f, 1), d / 0.17f);
                                     // Land is painted after the sky and the nearer hills last,
                                     // each overwriting what lies behind, so this order decides
                                     // what hides what.
                                     const float hill = 0.20f + 0.05f * std::sin(u * 7.0f + 1.0f) + 0.03f * std::sin(u * 17.0f);
                                     if (v < hill) c = Mix(Color(0.36f, 0.20f, 0.42f, 1), Color(0.50f, 0.28f, 0.50f, 1), v / hill);
                                     const float near = 0.10f + 0.04f * std::sin(u * 5.0f + 3.0f);
                                     if (v < near) c = Color(0.24f, 0.13f, 0.30f, 1);
                                     return c;
                                 },
                           "sunrise"),
                    Vec3(1)}});

    out.push_back({"bgOceano", "Deep sea", 700,
                   {sprite(
                                 [](float u, float v) {
                                     Color c = Mix(Color(0.02f, 0.07f, 0.20f, 1), Color(0.08f, 0.42f, 0.62f, 1), v * v);
                                     const float ray = std::sin((u - v * 0.35f) * 22.0f) * 0.5f + 0.5f;
                                     // The sixth power narrows the wave to thin rays: a ray of 0.5
                                     // drops to 1/64. The factor v lets them fade with depth.
                                     c = Mix(c, Color(0.45f, 0.80f, 0.90f, 1), std::pow(ray, 6.0f) * v * 0.45f);
                                     for (int i = 0; i < 26; ++i) {
                                         // Position and size depend on the bubble's number alone,
                                         // so each pixel sees the same 26 bubbles. All are tested
                                         // for every pixel, some six million tests for the
                                         // picture.
                                         const float bx = Hash(i, 1, 41), by = Hash(i, 2, 41), br = 0.008f + 0.02f * Hash(i, 3, 41);
                                         const float d = std::hypot(u - bx, (v - by) * kAspect);
                                         // Draws the rim, a ring about 2.5 pixels wide. The next
                                         // test adds a faint highlight inside the left half.
                                         if (std::fabs(d - br) < 0.0035f) c = Mix(c, Color(0.75f, 0.95f, 1.0f, 1), 0.8f);
                                         if (d < br * 0.45f && d > br * 0.2f && u < bx) c = Mix(c, Color::white(), 0.35f);
                                     }
                                     const float sand = 0.07f + 0.02f * std::sin(u * 9.0f);
                                     if (v < sand) c = Mix(Color(0.55f, 0.48f, 0.30f, 1), Color(0.35f, 0.34f, 0.28f, 1), v / sand);
                                     return c;
                                 },
                           "ocean"),
                    Vec3(1)}});

    out.push_back({"bgBosque", "Forest", 1000,
                   {sprite(
                                 [](float u, float v) {
                                     Color c = Mix(Color(0.86f, 0.93f, 0.78f, 1), Color(0.42f, 0.72f, 0.72f, 1), (v - 0.2f) / 0.8f);
                                     // Paints one row of trees over `c`, one tree per cell of
                                     // `width`. Everything under `base` is filled, so a row drawn
                                     // later covers the feet of the one behind.
                                     auto pines = [&](float base, float height, float width, int seed, const Color& col) {
                                         const float cell = u / width;
                                         const int i = static_cast<int>(std::floor(cell));
                                         // Varies each tree's height between 0.7 and 1.3 times
                                         // `height`; the hash uses the cell number, so it is the
                                         // same across the whole tree.
                                         const float h = height * (0.7f + 0.6f * Hash(i, 0, seed));
                                         const float x = std::fabs(cell - i - 0.5f) * 2;  // 0 centre, 1 edge of the cell
                                         const float y = (v - base) / h;                 // 0 foot, 1 tip
                                         // Three tiers of branches, each wider at its foot.
                                         const float tier = y * 3 - std::floor(y * 3);
                                         // The half-width shrinks towards the tip and, within each
                                         // third, to 55% before jumping back out. Just below y =
                                         // 1/3 it is 0.67 * 0.55, about 0.37, and just above it
                                         // 0.67.
                                         if (v < base || (y < 1 && x < (1 - y) * (1 - 0.45f * tier))) c = col;
                                     };
                                     pines(0.24f, 0.16f, 0.16f, 51, Color(0.18f, 0.42f, 0.34f, 1));
                                     pines(0.13f, 0.20f, 0.22f, 52, Color(0.09f, 0.27f, 0.19f, 1));
                                     if (v < 0.08f) c = Color(0.07f, 0.19f, 0.12f, 1);
                                     return c;
                                 },
                           "forest"),
                    Vec3(1)}});

    out.push_back({"bgEspacio", "Space", 1400,
                   {sprite(
                                 [stars](float u, float v) {
                                     Color c = Mix(Color(0.03f, 0.02f, 0.07f, 1), Color(0.09f, 0.04f, 0.16f, 1), v);
                                     const float haze = Noise(u * 4, v * 7, 61) * Noise(u * 9, v * 14, 62);
                                     c = Mix(c, Color(0.45f, 0.18f, 0.55f, 1), haze * 0.55f);
                                     c = Mix(c, Color::white(), stars(u, v, 63, 0.05f));
                                     const float px = u - 0.74f, py = (v - 0.80f) * kAspect;
                                     const float d = std::hypot(px, py);
                                     const bool front = py < 0;
                                     // Stretching py by 3.2 turns the circle test into a flat
                                     // ellipse, and the ring is the band between 0.17 and 0.24 of
                                     // it.
                                     const float ring = std::hypot(px, py * 3.2f);
                                     const bool onRing = ring > 0.17f && ring < 0.24f;
                                     if (onRing && !front && d < 0.12f) return c;
                                     if (d < 0.12f) {
                                         const float band = std::sin((py + px * 0.3f) * 60.0f) * 0.5f + 0.5f;
                                         c = Mix(Color(0.92f, 0.62f, 0.35f, 1), Color(0.75f, 0.40f, 0.25f, 1), band);
                                         // Shade grows to the right: d + px is 0 at the planet's
                                         // left edge and centre and 0.24 at its right edge, past
                                         // the 0.12 where the darkening is full.
                                         c = Mix(c, Color(0.10f, 0.05f, 0.10f, 1), Smooth(0.0f, 0.12f, d + px) * 0.6f);
                                     }
                                     // The lower half of the ring passes over the planet, the
                                     // upper half is drawn only outside the disc.
                                     if (onRing && (front || d >= 0.12f)) c = Mix(c, Color(0.85f, 0.78f, 0.65f, 1), 0.75f);
                                     return c;
                                 },
                           "space"),
                    Vec3(1)}});

    out.push_back({"bgDesierto", "Desert", 1800,
                   {sprite(
                                 [](float u, float v) {
                                     Color c = Mix(Color(0.99f, 0.86f, 0.64f, 1), Color(0.33f, 0.62f, 0.93f, 1), (v - 0.25f) / 0.75f);
                                     const float d = std::hypot(u - 0.22f, (v - 0.70f) * kAspect);
                                     if (d < 0.07f) c = Color(1.0f, 0.98f, 0.88f, 1);
                                     const Color sands[] = {Color(0.94f, 0.74f, 0.45f, 1), Color(0.86f, 0.62f, 0.35f, 1),
                                                            Color(0.76f, 0.50f, 0.28f, 1)};
                                     // From the farthest dune to the nearest, with base heights
                                     // 0.30, 0.21 and 0.12, so each overwrites the foot of the one
                                     // before. The darker tone is reached 1/6 below the crest.
                                     for (int i = 0; i < 3; ++i) {
                                         const float base = 0.30f - i * 0.09f;
                                         const float dune = base + 0.04f * std::sin(u * (4.0f + i * 2.3f) + i * 1.7f);
                                         if (v < dune) c = Mix(sands[i], Color(sands[i].r * 0.8f, sands[i].g * 0.75f, sands[i].b * 0.7f, 1),
                                                               (dune - v) * 6);
                                     }
                                     return c;
                                 },
                           "desert"),
                    Vec3(1)}});

    out.push_back({"bgAurora", "Aurora", 2500,
                   {sprite(
                                 [stars](float u, float v) {
                                     Color c = Mix(Color(0.03f, 0.06f, 0.14f, 1), Color(0.02f, 0.03f, 0.09f, 1), v);
                                     c = Mix(c, Color::white(), stars(u, v, 71, 0.04f) * 0.9f);
                                     for (int i = 0; i < 2; ++i) {
                                         const float curve = 0.62f + i * 0.12f + 0.06f * std::sin(u * (5.5f + i) + i * 2.0f);
                                         const float above = v - curve;
                                         if (above > -0.02f && above < 0.22f) {
                                             // The second coordinate is fixed for each curtain, so
                                             // the noise changes along u alone and forms upright
                                             // streaks between 0.6 and 1 in strength.
                                             const float streak = 0.6f + 0.4f * Noise(u * 40, i * 3.0f, 72 + i);
                                             // Rises from 0 to 1 over the 0.02 below the curve,
                                             // then falls back to 0 at 0.22 above it, so neither
                                             // edge of the curtain is a hard line.
                                             const float fade = above < 0 ? (above + 0.02f) / 0.02f : 1 - above / 0.22f;
                                             const Color col = i == 0 ? Color(0.25f, 1.0f, 0.62f, 1) : Color(0.62f, 0.35f, 1.0f, 1);
                                             c = Mix(c, col, fade * streak * 0.75f);
                                         }
                                     }
                                     // The absolute value folds the wave into rounded peaks with
                                     // sharp valleys. The ridge comes last and hides any stars
                                     // behind it.
                                     const float ridge = 0.16f + 0.06f * std::fabs(std::sin(u * 4.2f + 0.5f)) + 0.02f * std::sin(u * 23.0f);
                                     if (v < ridge) c = Color(0.04f, 0.05f, 0.09f, 1);
                                     return c;
                                 },
                           "aurora"),
                    Vec3(1)}});
    return out;
}

}  // namespace vantor
