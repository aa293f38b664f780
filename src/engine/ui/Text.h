// Text labels drawn with a TrueType font: size in canvas units, alignment in the rectangle,
// colour, word wrapping and auto-shrink (best fit: the largest size between minSize and maxSize
// that fits the rectangle). RichText adds a colour gradient over the four corners of the text.
// Glyphs are rasterised at the label's size in screen pixels and placed on whole pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace vantor {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
    VANTOR_COMPONENT(Text)
public:
    Text();
    Text(const Text& o);

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // Breaks lines at spaces to fit the width (otherwise only at new lines).
    bool wrap() const { return wrap_; }
    void SetWrap(bool w);
    // Auto-shrink to fit.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    // Shrink to fit: the font size while the text fits, else the largest size down to
    // `smallestShare` of it that fits (best fit, when on, decides instead).
    void SetShrinkToFit(float smallestShare);
    float shrinkToFit() const { return shrinkShare_; }
    int minSize() const { return minSize_; }
    int maxSize() const { return maxSize_; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);

    // The size used after best fit, in canvas units.
    int resolvedFontSize();
    // Whether the text, laid out at that size, stays inside the rectangle.
    bool fits();
    // The laid-out text's width and height, in canvas units.
    Vec2 laidOutSize();
    // Where its glyphs are drawn, in screen pixels (an empty rectangle for no glyphs).
    Rect glyphScreenRect();
    // Size of the text on one line per new line at fontSize, in canvas units.
    float preferredWidth();
    float preferredHeight();
    int lineCount();
    // Screen point just after the last glyph, on its baseline.
    Vec2 EndOfTextScreenPoint();
    // The caret before the code point at a byte offset of text() (the end for offsets past
    // it): its screen rectangle, one pixel wide and as tall as the font's line.
    Rect CaretScreenRect(size_t byteOffset);

    void Populate(DrawList& dl, const Vec2& offset, const Color* replace) override;

    // When set, no label draws any part of its text outside its rectangle (a check of the
    // screens: a picture drawn with and without it differs only where a text runs out of its box).
    static bool clipToBox;

protected:
    // Colour of a vertex at (u, v) over the text's bounds, 0,0 lower-left.
    virtual Color VertexColor(const Color& base, float u, float v) const;

private:
    struct Quad {
        Vec2 p0, p1;  // pixels from the rectangle's lower-left corner: lower-left, upper-right
        Vec2 uvMin, uvMax;
    };
    struct Layout {
        std::vector<Quad> quads;
        float width = 0, height = 0;  // pixels
        int lines = 0;
        Vec2 end{0};
        std::vector<Vec2> stops;  // pen before each code point, then the end
        float ascent = 0, descent = 0;
    };
    // Lays out at an em size in pixels in a box of `box` pixels; true when it fits.
    bool LayoutAt(int pixelSize, const Vec2& box, Layout& out);
    void Refresh();
    float RasterScale() const;

    std::string text_;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;
    float shrinkShare_ = 0;  // 0: off
    float lineSpacing_ = 1;
    std::shared_ptr<Font> font_;

    // Cache of the last layout and what it was made for.
    Layout layout_;
    bool dirty_ = true;
    Vec2 cachedBox_{-1};
    float cachedScale_ = -1;
    uint64_t cachedGeneration_ = 0;
    int resolvedSize_ = 0;
    bool fits_ = true;
    Rect bounds_;  // glyph bounds in layout pixels
    std::vector<uint32_t> codepoints_;
    std::vector<size_t> byteOffsets_;
};

// Colours of the four corners of a text.
struct VertexGradient {
    Color topLeft = Color::white(), topRight = Color::white(), bottomLeft = Color::white(),
          bottomRight = Color::white();
    VertexGradient() = default;
    VertexGradient(const Color& tl, const Color& tr, const Color& bl, const Color& br)
        : topLeft(tl), topRight(tr), bottomLeft(bl), bottomRight(br) {}
    // Bilinear blend; (0,0) is the lower-left corner, (1,1) the upper-right.
    Color At(float u, float v) const;
};

class RichText : public Text {
    VANTOR_COMPONENT(RichText)
public:
    RichText() = default;
    RichText(const RichText&) = default;

    bool enableVertexGradient = true;
    VertexGradient colorGradient;

protected:
    Color VertexColor(const Color& base, float u, float v) const override;
};

}  // namespace vantor
