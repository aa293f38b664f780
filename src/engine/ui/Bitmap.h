// CPU-side pixels of a UI picture (RGBA, 8 bits a channel, first row at the top) plus the slot
// where the drawing backend keeps the GPU texture it makes from them on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"

namespace vantor {

class Bitmap {
public:
    Bitmap(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Decodes PNG or JPEG bytes; null (with a log line naming `what`) when they are not a picture.
    static std::shared_ptr<Bitmap> Decode(const std::vector<uint8_t>& bytes, const std::string& what);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA bytes, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }

    Color32 GetPixel(int x, int y) const;  // y from the top; outside reads clear
    void SetPixel(int x, int y, Color32 c);
    // Pixels changed: the backend uploads them again before the next draw.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    // Nearest-pixel sampling instead of linear filtering.
    bool pointFilter = false;

    // Owned by the drawing backend: its texture name and the version it holds.
    struct Gpu {
        uint32_t texture = 0;
        uint64_t version = 0;
    };
    mutable Gpu gpu;
    // The backend sets this to hear of bitmaps that die while their texture is alive.
    static void (*onRelease)(uint32_t texture);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace vantor
