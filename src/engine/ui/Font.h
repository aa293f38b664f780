// A TrueType font rasterised on demand into one glyph atlas (a Texture the drawing backend
// uploads). Sizes are em sizes in whole pixels, so glyphs are drawn at their true size: crisp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "engine/render/Texture.h"

namespace vantor {

class Font {
public:
    // Null and a log line when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans, loaded once.
    static std::shared_ptr<Font> Default();
    ~Font();

    struct Glyph {
        float advance = 0;          // pixels
        int x0 = 0, y0 = 0;         // bitmap box relative to the pen on the baseline, y down
        int width = 0, height = 0;  // bitmap size; 0 for blanks
        Vec2 uvMin{0}, uvMax{0};    // in the atlas: lower-left and upper-right corners
    };
    // The glyph of a code point at an em size in pixels (the missing-glyph box when absent).
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(uint32_t a, uint32_t b, int pixelSize) const;
    float Ascent(int pixelSize) const;   // above the baseline, positive
    float Descent(int pixelSize) const;  // below the baseline, positive
    float LineHeight(int pixelSize) const;

    // The glyph atlas: as wide as it can be, and as tall as its glyphs need (it doubles when a
    // glyph finds no room, up to square, and is cleared when full at that size).
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Marks new glyphs for upload (once per layout rather than once per glyph).
    void CommitAtlas();
    // Bumps when the atlas grows or is cleared to make room; cached glyph coordinates are stale then.
    uint64_t generation() const { return generation_; }
    // Bumps with the generation of any font: a draw list built across a bump holds stale glyphs.
    static uint64_t AtlasChanges();

private:
    Font() = default;
    void ClearAtlas();
    // Doubles the atlas's height, keeping its glyphs (their coordinates move).
    bool GrowAtlas();
    void NewGeneration();
    float Scale(int pixelSize) const;

    std::vector<uint8_t> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::shared_ptr<Texture> atlas_;
    bool atlasChanged_ = false;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint8_t> scratch_;
    int atlasHeight_ = 0;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    uint64_t generation_ = 1;
};

// Decodes one code point of UTF-8 at `i` and advances it; bad bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i);

}  // namespace vantor
