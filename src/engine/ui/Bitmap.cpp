/*
 * Keeps a picture's RGBA bytes in main memory, filled with one colour or decoded from file bytes,
 * and reads or writes single pixels by their offset in row order. When a bitmap that has a texture
 * dies, the release hook is told.
 */
#include "engine/ui/Bitmap.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "core/Log.h"

namespace vantor {

void (*Bitmap::onRelease)(uint32_t) = nullptr;

// The size is clamped before the buffer is sized from it, so a negative width or height gives an
// empty bitmap.
Bitmap::Bitmap(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Bitmap::~Bitmap() {
    if (gpu.texture && onRelease) onRelease(gpu.texture);
}

std::shared_ptr<Bitmap> Bitmap::Decode(const std::vector<uint8_t>& bytes, const std::string& what) {
    int w = 0, h = 0, n = 0;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Warning("Not a picture: " + what);
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, so the result is w * h * 4 bytes, just
    // what the copy below takes.
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        Log::Warning("Not a picture: " + what + " (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto bmp = std::make_shared<Bitmap>(w, h);
    std::memcpy(bmp->pixels_.data(), data, bmp->pixels_.size());
    stbi_image_free(data);
    return bmp;
}

Color32 Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    // In a bitmap 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace vantor
