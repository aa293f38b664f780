// Textures: RGBA8 pixels kept on the CPU (readable and writable), uploaded to the GPU by Apply(),
// loaded from PNG or JPEG and saved as PNG. Pixel (0, 0) is the bottom-left corner.
// RenderTexture: an offscreen colour + depth target a Camera can draw into (previews).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"

namespace vantor {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture() = default;
    // A width x height texture of transparent black; absurd sizes leave it empty with a log line.
    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From a PNG or JPEG file or its bytes; null (with a log line) when unreadable.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> FromBytes(const std::vector<uint8_t>& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    // Resizes to width x height (transparent black). False with a log line for absurd sizes.
    bool Reinitialize(int width, int height);

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    void SetPixel32(int x, int y, const Color32& c);
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32(c)); }
    // Row by row from the bottom; SetPixels32 needs exactly width x height entries.
    std::vector<Color32> GetPixels32() const;
    bool SetPixels32(const std::vector<Color32>& pixels);
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }

    // Sends the pixel changes to the GPU (now when a GL context is live, else at first use).
    void Apply();
    // Replaces size and pixels with a decoded PNG or JPEG and applies. False (texture unchanged,
    // log line) for bytes that are not an image or describe an absurd size.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;

    // The GL texture name, uploading pending changes first; 0 without a GL context.
    uint32_t glTexture();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t glId_ = 0;
    uint32_t glGeneration_ = 0;
    bool dirty_ = true;
};

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;

    // Binds the target for drawing (creating it at first use). False without a GL context.
    bool Bind();
    uint32_t glTexture() const { return glTexture_; }
    // Copies the last drawn picture into `into` (resized to fit). False without a GL context.
    bool ReadPixels(Texture& into);

private:
    void Release();
    int width_, height_;
    uint32_t framebuffer_ = 0, glTexture_ = 0, depth_ = 0;
    uint32_t glGeneration_ = 0;
};

}  // namespace vantor
