/*
 * Lays text out into glyph quads and caret stops, then draws the quads from the font's atlas. The
 * setters store a value and mark dirty_; the work waits for Refresh, which picks a size, runs
 * LayoutAt and caches the result with the box, scale and font generation it was made for. Populate
 * and the queries about the laid-out text call Refresh first, while the preferred sizes use a
 * layout of their own. Layout positions are pixels from the rectangle's lower-left corner,
 * converted to canvas units or screen points on the way out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vantor {

bool Text::clipToBox = false;

Text::Text() : font_(Font::Default()) {}

// Copies the settings and shares the font, but leaves the cache at its defaults, so dirty_ is true
// and the copy makes its own layout on first use. A new setting has to be added to this list or
// copies lose it.
Text::Text(const Text& o)
    : Graphic(o), text_(o.text_), fontSize_(o.fontSize_), alignment_(o.alignment_), wrap_(o.wrap_),
      bestFit_(o.bestFit_), minSize_(o.minSize_), maxSize_(o.maxSize_), shrinkShare_(o.shrinkShare_),
      lineSpacing_(o.lineSpacing_), font_(o.font_) {}

void Text::SetText(const std::string& t) {
    // Setting the same text again keeps the cached layout, so callers may do it every frame at
    // little cost.
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
}
void Text::SetFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = std::max(s, 1);
    dirty_ = true;
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    dirty_ = true;
}
void Text::SetWrap(bool w) {
    wrap_ = w;
    dirty_ = true;
}
void Text::SetBestFit(bool on, int mn, int mx) {
    bestFit_ = on;
    // Limits given in reverse are swapped: (40, 10) becomes 10 to 40.
    minSize_ = std::max(1, std::min(mn, mx));
    maxSize_ = std::max(mn, mx);
    dirty_ = true;
}
void Text::SetShrinkToFit(float smallestShare) {
    shrinkShare_ = std::clamp(smallestShare, 0.0f, 1.0f);
    dirty_ = true;
}
void Text::SetLineSpacing(float s) {
    lineSpacing_ = s;
    dirty_ = true;
}
void Text::SetFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    // Marking dirty matters here because two fonts may have equal generation numbers, which the
    // cache check in Refresh could not tell apart.
    dirty_ = true;
}

// Splits the text into lines, then places the glyphs line by line. It also rewrites codepoints_
// and byteOffsets_, whose indices match those of out.stops. Without a font the result is an empty
// layout that counts as fitting.
bool Text::LayoutAt(int px, const Vec2& box, Layout& out) {
    out.quads.clear();
    out.stops.clear();
    out.width = out.height = 0;
    out.lines = 0;
    out.end = Vec2(0);
    if (!font_) return true;
    Font& f = *font_;
    codepoints_.clear();
    byteOffsets_.clear();
    for (size_t i = 0; i < text_.size();) {
        byteOffsets_.push_back(i);
        // NextCodepoint moves i past the bytes it reads; the loop has no step of its own.
        codepoints_.push_back(NextCodepoint(text_, i));
    }
    const auto n = static_cast<int>(codepoints_.size());
    const float maxWidth = wrap_ ? box.x : std::numeric_limits<float>::infinity();
    const float lineHeight = std::round(f.LineHeight(px) * lineSpacing_);
    const float ascent = std::round(f.Ascent(px)), descent = std::round(f.Descent(px));
    out.ascent = ascent;
    out.descent = descent;
    out.stops.assign(n + 1, Vec2(0));

    // First pass: line breaks. Lines are [begin, end) ranges of code points.
    struct LineRange {
        int begin, end;
        float width;
    };
    LineRange ranges[256];
    int lineCount = 0;
    std::vector<LineRange> more;  // only texts of more than 256 lines get here
    auto pushLine = [&](int b, int e) {
        float w = 0, x = 0;
        uint32_t prev = 0;
        for (int i = b; i < e; ++i) {
            const uint32_t cp = codepoints_[i];
            // The width stops at the last character that is not a space, so trailing spaces do not
            // shift centred or right-aligned lines. With advances of 10 and no kerning, "ab " is
            // 20 wide, not 30.
            if (prev) x += f.Kerning(prev, cp, px);
            x += f.GetGlyph(cp, px).advance;
            if (cp != ' ') w = x;
            prev = cp;
        }
        const LineRange r{b, e, w};
        if (lineCount < 256)
            ranges[lineCount] = r;
        else
            more.push_back(r);
        ++lineCount;
    };
    int start = 0, lastSpace = -1;
    float x = 0;
    uint32_t prev = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            pushLine(start, i);
            start = i + 1;
            lastSpace = -1;
            x = 0;
            prev = 0;
            continue;
        }
        const Font::Glyph& g = f.GetGlyph(cp, px);
        const float adv = g.advance + (prev ? f.Kerning(prev, cp, px) : 0);
        // Spaces never cause a break and may hang over the edge. The i > start test leaves at
        // least one code point on a line; without it a glyph wider than the box would be retried
        // forever. With advances of 10, no kerning and a width of 35, the c of "ab cd" would reach
        // 40, so the lines become "ab" and "cd".
        if (cp != ' ' && x + adv > maxWidth + 0.5f && i > start) {
            if (lastSpace >= start) {
                pushLine(start, lastSpace);
                start = lastSpace + 1;
                i = lastSpace;  // the loop moves on to the first letter after the space
            } else {
                // No space on this line to break at, so the word itself is split. Stepping i back
                // makes the loop measure this code point again as the first of the new line.
                pushLine(start, i);
                start = i;
                --i;
            }
            lastSpace = -1;
            x = 0;
            prev = 0;
            continue;
        }
        if (cp == ' ') lastSpace = i;
        x += adv;
        prev = cp;
    }
    // The last line has no break after it. Empty text also gets one line here, so lineCount is at
    // least 1.
    pushLine(start, n);

    // Line spacing counts between baselines only: three lines with a step of 20, ascent 15 and
    // descent 5 make 60. Centred in a box 100 high, top is 80, leaving 20 above and below.
    const float textHeight = (lineCount - 1) * lineHeight + ascent + descent;
    float top = box.y;
    switch (alignment_) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
            top = std::round((box.y + textHeight) * 0.5f);
            break;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
            top = textHeight;
            break;
        default: break;
    }
    // Relies on TextAnchor listing left, centre and right in turn for each row: MiddleRight is 5,
    // and 5 % 3 gives 2.
    const int column = static_cast<int>(alignment_) % 3;
    float maxLine = 0;
    for (int l = 0; l < lineCount; ++l) {
        const LineRange& r = l < 256 ? ranges[l] : more[l - 256];
        maxLine = std::max(maxLine, r.width);
        float pen = 0;
        if (column == 1) pen = std::round((box.x - r.width) * 0.5f);
        if (column == 2) pen = std::round(box.x - r.width);
        const float baseline = top - ascent - l * lineHeight;
        uint32_t p = 0;
        for (int i = r.begin; i < r.end; ++i) {
            const uint32_t cp = codepoints_[i];
            if (p) pen += f.Kerning(p, cp, px);
            // Positions are rounded but pen keeps its fraction, so rounding errors do not add up
            // along the line.
            out.stops[i] = Vec2(std::round(pen), baseline);
            const Font::Glyph& g = f.GetGlyph(cp, px);
            if (g.width > 0) {
                const float gx = std::round(pen) + g.x0;
                const float gy = baseline - g.y0;
                out.quads.push_back({Vec2(gx, gy - g.height), Vec2(gx + g.width, gy), g.uvMin, g.uvMax});
            }
            pen += g.advance;
            p = cp;
        }
        out.end = Vec2(std::round(pen), baseline);
        // Gives the space or new line that ended this line a caret stop at the line's end. After a
        // split word, r.end is the next line's first code point, and the next pass overwrites this
        // stop.
        out.stops[r.end] = out.end;
    }
    out.width = maxLine;
    out.height = textHeight;
    out.lines = lineCount;
    // Half a pixel of slack absorbs rounding, matching the slack in the wrap test. A split word
    // still counts as fitting in width.
    return textHeight <= box.y + 0.5f && maxLine <= box.x + 0.5f;
}

// Walks up to the canvas whose parent has no RectTransform, passing over canvases nested inside
// other UI, and falls back to the label's own pixel scale when there is none.
float Text::RasterScale() const {
    // Glyphs are rasterised for the canvas scale, not for the label's own scale: a label that a
    // tween scales or turns is drawn from the same glyphs, stretched, instead of filling the
    // atlas with a new size every frame.
    for (const SceneObject* o = gameObject(); o; o = o->parent())
        if (o->GetComponent<Canvas>() && !(o->parent() && o->parent()->GetComponent<RectTransform>()))
            return o->lossyScale().x;
    return rectTransform()->pixelScale();
}

void Text::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float scale = RasterScale();
    const Vec2 box = rt->size() * scale;
    const uint64_t gen = font_ ? font_->generation() : 0;
    if (!dirty_ && box == cachedBox_ && scale == cachedScale_ && gen == cachedGeneration_) return;
    auto pixels = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
    int size = fontSize_;
    int smallest = minSize_, largest = maxSize_;
    if (!bestFit_ && shrinkShare_ > 0) {
        // Shrinking searches from the font size downwards: size 40 with a share of 0.5 tries 20 to
        // 40.
        largest = fontSize_;
        smallest = std::max(1, static_cast<int>(std::lround(fontSize_ * shrinkShare_)));
    }
    // A text that fits at its own size (most of them) needs no search.
    const bool search = bestFit_ || (shrinkShare_ > 0 && !LayoutAt(pixels(fontSize_), box, layout_));
    if (search) {
        // Binary search for the largest fitting size, taking it that a smaller size fits whenever
        // a larger one does. If 27 is the largest fit in 10 to 40, it tries 25, 33, 29, 27 and 28.
        // When nothing fits, size stays at the smallest.
        int lo = smallest, hi = largest;
        size = smallest;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (LayoutAt(pixels(mid), box, layout_)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Needed even after a search, whose last try may have been a size that was rejected.
    fits_ = LayoutAt(pixels(size), box, layout_);
    // A layout can grow the atlas past its room and clear it; lay out once more on the new one.
    if (font_ && font_->generation() != gen) fits_ = LayoutAt(pixels(size), box, layout_);
    if (font_) font_->CommitAtlas();
    resolvedSize_ = size;
    Vec2 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
    for (const Quad& q : layout_.quads) {
        mn = glm::min(mn, q.p0);
        mx = glm::max(mx, q.p1);
    }
    bounds_ = layout_.quads.empty() ? Rect() : Rect::MinMax(mn, mx);
    dirty_ = false;
    cachedBox_ = box;
    cachedScale_ = scale;
    // Reads the generation again instead of storing gen, so a change made by this very layout does
    // not force another one next time.
    cachedGeneration_ = font_ ? font_->generation() : 0;
}

int Text::resolvedFontSize() {
    Refresh();
    return resolvedSize_;
}

bool Text::fits() {
    Refresh();
    return fits_;
}

Vec2 Text::laidOutSize() {
    Refresh();
    // Undoes the raster scale: 120 pixels at a scale of 1.5 are 80 canvas units.
    const float k = cachedScale_ > 0 ? 1.0f / cachedScale_ : 1.0f;
    return Vec2(layout_.width, layout_.height) * k;
}

Rect Text::glyphScreenRect() {
    Refresh();
    RectTransform* rt = rectTransform();
    if (!rt || layout_.quads.empty()) return Rect();
    Vec2 c[4];
    rt->GetScreenCorners(c);
    return Rect(glm::round(c[0]).x + bounds_.x, glm::round(c[0]).y + bounds_.y, bounds_.width, bounds_.height);
}

int Text::lineCount() {
    Refresh();
    return layout_.lines;
}

// Measures at scale 1, so pixels equal canvas units, and into a local layout, so the cached one
// survives. The infinite box makes aligned positions meaningless; read just the size from l. wrap_
// is restored before returning.
float Text::preferredWidth() {
    Layout l;
    const bool w = wrap_;
    wrap_ = false;
    LayoutAt(fontSize_, Vec2(std::numeric_limits<float>::infinity()), l);
    wrap_ = w;
    return l.width;
}

float Text::preferredHeight() {
    Layout l;
    const bool w = wrap_;
    wrap_ = false;
    LayoutAt(fontSize_, Vec2(std::numeric_limits<float>::infinity()), l);
    wrap_ = w;
    return l.height;
}

Vec2 Text::EndOfTextScreenPoint() {
    Refresh();
    RectTransform* rt = rectTransform();
    Vec2 c[4];
    rt->GetScreenCorners(c);
    return glm::round(c[0]) + layout_.end;
}

Rect Text::CaretScreenRect(size_t byteOffset) {
    Refresh();
    RectTransform* rt = rectTransform();
    Vec2 c[4];
    rt->GetScreenCorners(c);
    // Finds the first code point starting at or after the offset, so an offset inside a multi-byte
    // character moves to the next one. Past the last, index equals the code point count, which
    // selects the final stop.
    size_t index = byteOffsets_.size();
    for (size_t i = 0; i < byteOffsets_.size(); ++i)
        if (byteOffsets_[i] >= byteOffset) {
            index = i;
            break;
        }
    const Vec2 stop = index < layout_.stops.size() ? layout_.stops[index] : layout_.end;
    const Vec2 p = glm::round(c[0]) + stop;
    return Rect(p.x, p.y - layout_.descent, 1, layout_.ascent + layout_.descent);
}

Color Text::VertexColor(const Color& base, float, float) const { return base; }

// A non-null replace draws the glyphs in one flat colour and skips VertexColor.
void Text::Populate(DrawList& dl, const Vec2& offset, const Color* replace) {
    if (!font_ || text_.empty()) return;
    Refresh();
    RectTransform* rt = rectTransform();
    Vec2 c[4];
    rt->GetScreenCorners(c);
    // At rest (drawn at the raster scale, unrotated) glyphs land on whole pixels; otherwise the
    // layout follows the label's full transform.
    const Mat4& m = gameObject()->localToWorldMatrix();
    const float k = cachedScale_ > 0 ? 1.0f / cachedScale_ : 1.0f;
    // Dividing out the raster scale leaves the label's own scale: on a canvas of scale 2, a label
    // scaled by 1.1 yields 1.1 and so is not at rest.
    const bool atRest = std::abs(m[0][0] * k - 1) < 1e-4f && std::abs(m[1][1] * k - 1) < 1e-4f &&
                        std::abs(m[1][0]) < 1e-6f && std::abs(m[0][1]) < 1e-6f;
    const Vec2 origin = glm::round(c[0] + offset);
    const Rect local = rt->rect();
    auto place = [&](const Vec2& p) {
        if (atRest) return origin + p;
        const Vec4 w = m * Vec4(local.x + p.x * k, local.y + p.y * k, 0, 1);
        return Vec2(w) + offset;
    };
    const Color base = DrawColorF(replace);
    Texture* atlas = font_->atlas().get();
    const bool plain = replace != nullptr;
    const Color32 flat(base);
    const bool clip = clipToBox && atRest;
    for (Quad q : layout_.quads) {
        if (clip) {
            const Vec2 lo = glm::max(q.p0, Vec2(0)), hi = glm::min(q.p1, cachedBox_);
            if (lo.x >= hi.x || lo.y >= hi.y) continue;
            const Vec2 span = q.p1 - q.p0, uvSpan = q.uvMax - q.uvMin;
            // Trims the texture coordinates in the same proportion as the quad, so the glyph is
            // cut, not squeezed. A quad from x -2 to 8 loses the first 0.2 of its span.
            const Vec2 uvLo = q.uvMin + (lo - q.p0) / span * uvSpan, uvHi = q.uvMin + (hi - q.p0) / span * uvSpan;
            q = {lo, hi, uvLo, uvHi};
        }
        // Corners run lower-left, upper-left, upper-right, lower-right; pos, uv and corner must
        // keep the same order.
        const Vec2 pos[4] = {place(q.p0), place(Vec2(q.p0.x, q.p1.y)), place(q.p1), place(Vec2(q.p1.x, q.p0.y))};
        const Vec2 uv[4] = {q.uvMin, Vec2(q.uvMin.x, q.uvMax.y), q.uvMax, Vec2(q.uvMax.x, q.uvMin.y)};
        if (plain) {
            dl.AddQuad(pos, uv, flat, atlas);
            continue;
        }
        Color32 cols[4];
        const Vec2 corner[4] = {q.p0, Vec2(q.p0.x, q.p1.y), q.p1, Vec2(q.p1.x, q.p0.y)};
        for (int i = 0; i < 4; ++i) {
            // Coordinates span the whole text, not one glyph, so a gradient runs across the label.
            // Flat bounds give 0 instead of dividing by zero.
            const float u = bounds_.width > 0 ? (corner[i].x - bounds_.x) / bounds_.width : 0;
            const float v = bounds_.height > 0 ? (corner[i].y - bounds_.y) / bounds_.height : 0;
            cols[i] = Color32(VertexColor(base, u, v));
        }
        dl.AddQuad(pos, uv, cols, atlas);
    }
}

// Blends along the bottom and top edges by u, then between them by v. With a channel at 0
// lower-left and 1 at the other corners, (0.25, 0.5) blends 0.25 and 1 into 0.625. Coordinates
// outside 0 to 1 take the edge colour.
Color VertexGradient::At(float u, float v) const {
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const Color bottom = Color::Lerp(bottomLeft, bottomRight, u);
    const Color top = Color::Lerp(topLeft, topRight, u);
    return Color::Lerp(bottom, top, v);
}

Color RichText::VertexColor(const Color& base, float u, float v) const {
    if (!enableVertexGradient) return base;
    const Color g = colorGradient.At(u, v);
    // The gradient tints the base colour, alpha included: two alphas of 0.5 give 0.25.
    return Color(base.r * g.r, base.g * g.g, base.b * g.b, base.a * g.a);
}

}  // namespace vantor
