/*
 * Gives graphics their rectangle, hit test and final colour, and builds the shapes of Image and
 * RawImage. Both Populate methods describe their shape in the unit square, then map each point
 * twice, to a screen position and to a texture coordinate, before passing it to the DrawList.
 * Because both come from the same point, a partly filled image shows the matching part of its
 * picture instead of a squeezed one.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace vantor {

// Despite being const, this may add a component to the object. It returns null only when there is
// no object, or if adding gives none.
RectTransform* Graphic::rectTransform() const {
    SceneObject* o = gameObject();
    if (!o) return nullptr;
    if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return o->AddComponent<RectTransform>();
}

void Graphic::Awake() { rectTransform(); }

bool Graphic::HitTest(const Vec2& p) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

Color Graphic::DrawColorF(const Color* replace) const {
    // The tint's colour is dropped but its alpha still counts: an opaque replacement with alphas
    // 0.5 and 0.5 comes out at 0.25.
    if (replace) return Color(replace->r, replace->g, replace->b, replace->a * color.a * tint_.a);
    return Color(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a);
}

Color32 Graphic::DrawColor(const Color* replace) const { return Color32(DrawColorF(replace)); }

namespace {

// Maps unit-square points onto the screen quad and the texture region.
struct QuadMap {
    // Keeping edges as vectors, not as a width and height, lets a rotated rectangle map correctly.
    Vec2 origin, ex, ey;     // screen: lower-left, and the edge vectors
    Vec2 uvMin{0}, uvMax{1}; // texture: lower-left, upper-right
    Vec2 Pos(const Vec2& u) const { return origin + ex * u.x + ey * u.y; }
    Vec2 Uv(const Vec2& u) const { return uvMin + (uvMax - uvMin) * u; }
};

QuadMap MapOf(const RectTransform& rt, const Vec2& offset) {
    Vec2 c[4];
    rt.GetScreenCorners(c);
    QuadMap m;
    m.origin = c[0] + offset;
    m.ex = c[3] - c[0];
    m.ey = c[1] - c[0];
    return m;
}

}  // namespace

int Image::FillPolygon(FillMethod method, FillOrigin origin, float amount, bool clockwise, Vec2 out[7]) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0) return 0;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        float lo = 0, hi = a;
        // From the far side, an amount of 0.25 covers 0.75 to 1.
        if (origin == 1) {
            lo = 1 - a;
            hi = 1;
        }
        if (method == FillMethod::Horizontal) {
            out[0] = {lo, 0}; out[1] = {lo, 1}; out[2] = {hi, 1}; out[3] = {hi, 0};
        } else {
            out[0] = {0, lo}; out[1] = {0, hi}; out[2] = {1, hi}; out[3] = {1, lo};
        }
        return 4;
    }
    if (a >= 1) {
        out[0] = {0, 0}; out[1] = {0, 1}; out[2] = {1, 1}; out[3] = {1, 0};
        return 4;
    }
    // Radial: sweep from the origin direction, clockwise on screen unless told otherwise.
    static const Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The double remainder brings negative origins into range: -1 becomes 3.
    const Vec2 start = kStart[((origin % 4) + 4) % 4];
    const float sign = clockwise ? 1.0f : -1.0f;
    // Turns the start direction by the angle, then stretches it until its longer component is 0.5,
    // which puts the point on the square's edge. From the bottom, 45 degrees clockwise gives the
    // corner (0, 0) and 90 gives (0, 0.5).
    auto boundary = [&](float degrees) {
        const float t = glm::radians(degrees) * sign;
        const Vec2 d(start.x * std::cos(t) + start.y * std::sin(t), -start.x * std::sin(t) + start.y * std::cos(t));
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        return Vec2(0.5f) + d * (0.5f / m);
    };
    const float end = a * 360.0f;
    int n = 0;
    // The centre comes first because the triangles fan out from it; past half a turn the shape is
    // no longer convex, but this fan still covers it.
    out[n++] = Vec2(0.5f);
    out[n++] = boundary(0);
    // The square's corners lie at 45, 135, 225 and 315 degrees from any start. An amount of 0.5
    // ends at 180 and passes two, giving five points; passing all four gives the maximum of seven.
    for (float corner = 45; corner < end; corner += 90) out[n++] = boundary(corner);
    out[n++] = boundary(end);
    return n;
}

void Image::Populate(DrawList& dl, const Vec2& offset, const Color* replace) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    QuadMap m = MapOf(*rt, offset);
    const Sprite* s = activeSprite().get();
    Texture* tex = s ? s->texture.get() : nullptr;
    if (s) {
        m.uvMin = s->uvMin();
        m.uvMax = s->uvMax();
        if (preserveAspect && s->rect.height > 0) {
            const float spriteAspect = s->rect.width / s->rect.height;
            const Vec2 sz = rt->size();
            if (sz.y > 0) {
                const float rectAspect = sz.x / sz.y;
                if (rectAspect > spriteAspect) {
                    // The picture is narrowed and centred: a square sprite in a 200 by 100
                    // rectangle has f = 0.5, so it starts a quarter of the way in and takes half
                    // the width.
                    const float f = spriteAspect / rectAspect;
                    m.origin += m.ex * ((1 - f) * 0.5f);
                    m.ex *= f;
                } else if (rectAspect > 0) {
                    const float f = rectAspect / spriteAspect;
                    m.origin += m.ey * ((1 - f) * 0.5f);
                    m.ey *= f;
                }
            }
        }
    }
    const Color32 col = DrawColor(replace);
    Vec2 poly[7];
    int n = 4;
    if (type == Type::Filled) {
        n = FillPolygon(fillMethod, fillOrigin, fillAmount, fillClockwise, poly);
    } else {
        poly[0] = {0, 0}; poly[1] = {0, 1}; poly[2] = {1, 1}; poly[3] = {1, 0};
    }
    if (n == 0) return;
    Vec2 pos[7], uv[7];
    for (int i = 0; i < n; ++i) {
        pos[i] = m.Pos(poly[i]);
        uv[i] = m.Uv(poly[i]);
    }
    // A radial fill that passes one corner also has four points; AddQuad's two triangles both
    // start at point 0, so they form the same fan.
    if (n == 4)
        dl.AddQuad(pos, uv, col, tex);
    else
        dl.AddConvex(pos, uv, n, col, tex);
}

void RawImage::Populate(DrawList& dl, const Vec2& offset, const Color* replace) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    QuadMap m = MapOf(*rt, offset);
    m.uvMin = uvRect.min();
    m.uvMax = uvRect.max();
    const Vec2 unit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vec2 pos[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        pos[i] = m.Pos(unit[i]);
        uv[i] = m.Uv(unit[i]);
    }
    // A render texture takes precedence, and the plain texture is then passed as null so that it
    // cannot split commands showing the same target.
    dl.AddQuad(pos, uv, DrawColor(replace), renderTexture ? nullptr : texture.get(), renderTexture.get());
}

}  // namespace vantor
