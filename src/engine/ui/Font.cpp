/*
 * Reads a font through stb_truetype and turns glyphs into atlas pixels the first time they are
 * asked for. GetGlyph answers from its cache or measures the glyph, finds room in the current row,
 * grows or clears the atlas when there is none, and writes the coverage into alpha. New pixels
 * only set a flag, so CommitAtlas has to run after the lookups. Growing and clearing change
 * texture coordinates, which callers notice through the generation counters.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Log.h"
#include "engine/platform/Resources.h"

namespace vantor {

// The vertical metrics are in font units and are scaled for each requested size. stbtt_fontinfo
// keeps pointing into the file's bytes, so data_ has to stay unchanged for as long as this is
// used.
struct Font::Info {
    stbtt_fontinfo info;
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
constexpr int kAtlasSize = 1024;  // the width, and the largest height
// The start's texts take about a hundred rows, a few levels and screens some two hundred and fifty.
constexpr int kFirstAtlasHeight = 256;
uint64_t g_atlasChanges = 0;

// White everywhere, transparent: the glyphs are in the alpha channel.
void FillClearWhite(uint8_t* pix, size_t bytes) {
    static const uint8_t kClearWhite[4] = {255, 255, 255, 0};
    if (bytes < 4) return;
    // One pixel, then doubling copies.
    std::memcpy(pix, kClearWhite, 4);
    // Each pass copies the filled start right behind itself, so source and target do not overlap.
    // For 20 bytes the copies are 4, 8 and a last one cut to 4.
    for (size_t done = 4; done < bytes; done *= 2) std::memcpy(pix + done, pix, std::min(done, bytes - done));
}
}  // namespace

uint64_t Font::AtlasChanges() { return g_atlasChanges; }

void Font::NewGeneration() {
    ++generation_;
    ++g_atlasChanges;
}

// Defined here because unique_ptr needs the complete Info to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = Resources::ReadFile(path);
    if (!bytes) {
        Log::Warning("Missing font: " + path);
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Font> f(new Font());
    f->data_ = std::move(*bytes);
    f->info_ = std::make_unique<Info>();
    // An empty file is turned away before stb_truetype reads any bytes.
    const int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->info, f->data_.data(), offset)) {
        Log::Warning("Not a font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->info, &f->info_->ascent, &f->info_->descent, &f->info_->lineGap);
    f->atlasHeight_ = kFirstAtlasHeight;
    f->atlas_ = std::make_shared<Texture>(kAtlasSize, f->atlasHeight_);
    f->atlas_->name = "font atlas";
    f->ClearAtlas();
    return f;
}

std::shared_ptr<Font> Font::Default() {
    // A failed load is kept as well: later calls return the same null without trying again.
    static std::shared_ptr<Font> font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

float Font::Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info_->info, static_cast<float>(std::max(pixelSize, 1)));
}

float Font::Ascent(int px) const { return info_->ascent * Scale(px); }
// The font's descent is normally negative, below the baseline, hence the sign change here and the
// subtraction in LineHeight.
float Font::Descent(int px) const { return -info_->descent * Scale(px); }
float Font::LineHeight(int px) const { return (info_->ascent - info_->descent + info_->lineGap) * Scale(px); }

float Font::Kerning(uint32_t a, uint32_t b, int px) const {
    return stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(a), static_cast<int>(b)) * Scale(px);
}

// Emptying the map ends the life of every Glyph reference handed out by GetGlyph.
void Font::ClearAtlas() {
    glyphs_.clear();
    FillClearWhite(atlas_->data(), static_cast<size_t>(kAtlasSize) * atlasHeight_ * 4);
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    NewGeneration();
    atlasChanged_ = true;
}

bool Font::GrowAtlas() {
    const int oldHeight = atlasHeight_, height = atlasHeight_ * 2;
    const size_t rowBytes = static_cast<size_t>(kAtlasSize) * 4;
    // The old pixels are copied out first because the fill below overwrites them.
    const std::vector<uint8_t> packed(atlas_->data(), atlas_->data() + rowBytes * oldHeight);
    if (!atlas_->Reinitialize(kAtlasSize, height)) return false;
    atlasHeight_ = height;
    // Glyphs are packed from the top edge and the texture's rows run bottom-up: the packed rows
    // stay at the top, the new ones come below them.
    FillClearWhite(atlas_->data(), rowBytes * (height - oldHeight));
    std::memcpy(atlas_->data() + rowBytes * (height - oldHeight), packed.data(), packed.size());
    const float shift = static_cast<float>(height - oldHeight);
    for (auto& [key, g] : glyphs_) {
        if (g.width == 0) continue;
        // Back to rows, up by the added height, and normalised again: going from 256 to 512 rows,
        // 0.5 is row 128, then row 384, then 0.75.
        g.uvMin.y = (g.uvMin.y * oldHeight + shift) / height;
        g.uvMax.y = (g.uvMax.y * oldHeight + shift) / height;
    }
    NewGeneration();
    atlasChanged_ = true;
    return true;
}

// The returned reference stays valid while other glyphs are added, and growth corrects its
// coordinates in place; coordinates copied out earlier are not corrected.
const Font::Glyph& Font::GetGlyph(uint32_t cp, int px) {
    px = std::clamp(px, 1, 512);
    // The size fills the upper 32 bits and the code point the lower ones, so each size of a
    // character has its own entry.
    const uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float scale = Scale(px);
    int glyph = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(cp));
    Glyph g;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_->info, glyph, &adv, &lsb);
    g.advance = adv * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Blanks, and glyphs too large for the atlas, skip the drawing but are still cached with their
    // advance and zero size.
    if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
        // The extra 1 keeps a clear pixel between neighbours. With the pen at 1000, a glyph 30
        // wide needs 1031 and starts a new row.
        if (penX_ + w + 1 > kAtlasSize) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        while (penY_ + h + 1 > atlasHeight_ && atlasHeight_ < kAtlasSize)
            if (!GrowAtlas()) break;
        if (penY_ + h + 1 > atlasHeight_) {
            ClearAtlas();  // full: start over; texts lay themselves out again
            return GetGlyph(cp, px);
        }
        scratch_.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&info_->info, scratch_.data(), w, h, w, scale, scale, glyph);
        // Packed top-down; the texture's rows run bottom-up.
        uint8_t* pix = atlas_->data();
        for (int y = 0; y < h; ++y) {
            // With 256 rows and penY_ at 1, the glyph's top line goes to texture row 254.
            const size_t row = static_cast<size_t>(atlasHeight_ - 1 - (penY_ + y)) * kAtlasSize;
            for (int x = 0; x < w; ++x) pix[(row + penX_ + x) * 4 + 3] = scratch_[y * w + x];
        }
        g.x0 = x0;
        g.y0 = y0;
        g.width = w;
        g.height = h;
        // The same flip in coordinates: for 256 rows, penY_ 1 and a height of 20, y runs from
        // 235/256 to 255/256.
        g.uvMin = Vec2(float(penX_) / kAtlasSize, float(atlasHeight_ - penY_ - h) / atlasHeight_);
        g.uvMax = Vec2(float(penX_ + w) / kAtlasSize, float(atlasHeight_ - penY_) / atlasHeight_);
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
        atlasChanged_ = true;
    }
    return glyphs_.emplace(key, g).first->second;
}

void Font::CommitAtlas() {
    if (!atlasChanged_) return;
    atlasChanged_ = false;
    atlas_->Apply();
}

// Needs i < s.size(). The lead byte gives the number of following bytes, and each adds six bits:
// E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that does not fit is left unread, so it starts the next code point and a
        // cut-off sequence does not swallow the character after it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace vantor
