// Preview pictures of design files: PNG or JPEG bytes to pixels, with the kind and the size the
// header claims checked before decoding, and pixels back to PNG. On the engine's image codec.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class Texture;

// Pixels as textures hold them: rows from the bottom, four bytes (r, g, b, a) each.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

namespace PreviewImage {

// Larger sides are refused before decoding: previews are a few hundred pixels.
inline constexpr int kMaxSide = 4096;

// True when the bytes start like a PNG or a JPEG file.
bool LooksLikePngOrJpeg(std::string_view bytes);
// Nothing, with the reason in `error`, for bytes that are not PNG or JPEG, claim a side above
// kMaxSide, or do not decode.
std::optional<Picture> Decode(std::string_view bytes, std::string* error = nullptr);
// The PNG file of a picture; empty on failure.
std::string EncodePng(const Picture& picture);

// The picture as a texture and back (both keep rows from the bottom).
std::shared_ptr<Texture> ToTexture(const Picture& picture);
Picture FromTexture(const Texture& texture);

}  // namespace PreviewImage
}  // namespace vantor
