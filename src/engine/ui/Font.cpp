#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Log.h"
#include "engine/platform/Resources.h"

namespace vantor {

struct Font::Info {
    stbtt_fontinfo info;
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
constexpr int kAtlasSize = 1024;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = Resources::ReadFile(path);
    if (!bytes) {
        Log::Warning("Missing font: " + path);
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->data_ = std::move(*bytes);
    f->info_ = std::make_unique<Info>();
    const int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->info, f->data_.data(), offset)) {
        Log::Warning("Not a font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->info, &f->info_->ascent, &f->info_->descent, &f->info_->lineGap);
    f->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
    f->atlas_->name = "font atlas";
    f->ClearAtlas();
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

float Font::Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info_->info, static_cast<float>(std::max(pixelSize, 1)));
}

float Font::Ascent(int px) const { return info_->ascent * Scale(px); }
float Font::Descent(int px) const { return -info_->descent * Scale(px); }
float Font::LineHeight(int px) const { return (info_->ascent - info_->descent + info_->lineGap) * Scale(px); }

float Font::Kerning(uint32_t a, uint32_t b, int px) const {
    return stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(a), static_cast<int>(b)) * Scale(px);
}

void Font::ClearAtlas() {
    glyphs_.clear();
    // White everywhere; the glyphs are in the alpha channel.
    static const uint8_t kClearWhite[4] = {255, 255, 255, 0};
    uint8_t* pix = atlas_->data();
    const size_t n = static_cast<size_t>(kAtlasSize) * kAtlasSize * 4;
    // One pixel, then doubling copies: the atlas is 4 MB and cleared at every start.
    std::memcpy(pix, kClearWhite, 4);
    for (size_t done = 4; done < n; done *= 2) std::memcpy(pix + done, pix, std::min(done, n - done));
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++generation_;
    atlasChanged_ = true;
}

const Font::Glyph& Font::GetGlyph(uint32_t cp, int px) {
    px = std::clamp(px, 1, 512);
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
    if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
        if (penX_ + w + 1 > kAtlasSize) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 > kAtlasSize) {
            ClearAtlas();  // full: start over; texts lay themselves out again
            return GetGlyph(cp, px);
        }
        scratch_.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&info_->info, scratch_.data(), w, h, w, scale, scale, glyph);
        // Packed top-down; the texture's rows run bottom-up.
        uint8_t* pix = atlas_->data();
        for (int y = 0; y < h; ++y) {
            const size_t row = static_cast<size_t>(kAtlasSize - 1 - (penY_ + y)) * kAtlasSize;
            for (int x = 0; x < w; ++x) pix[(row + penX_ + x) * 4 + 3] = scratch_[y * w + x];
        }
        g.x0 = x0;
        g.y0 = y0;
        g.width = w;
        g.height = h;
        g.uvMin = Vec2(penX_, kAtlasSize - penY_ - h) / float(kAtlasSize);
        g.uvMax = Vec2(penX_ + w, kAtlasSize - penY_) / float(kAtlasSize);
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
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace vantor
