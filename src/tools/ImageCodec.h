// Preview pictures of design files: decoding PNG and JPEG bytes into RGBA pixels, with the
// header's size checked before any decoding, and encoding pixels as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Pixels in rows from the top, four bytes (r, g, b, a) each.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

namespace ImageCodec {

// Larger sides are refused before decoding: previews are a few hundred pixels.
inline constexpr int kMaxSide = 4096;

// True when the bytes start like a PNG or a JPEG file.
bool LooksLikePngOrJpeg(std::string_view bytes);
// Nothing, with the reason in `error`, for bytes that are not PNG or JPEG, claim a size above
// kMaxSide, or do not decode.
std::optional<Picture> Decode(std::string_view bytes, std::string* error = nullptr);
// The PNG file of a picture; empty on failure.
std::string EncodePng(const Picture& picture);

}  // namespace ImageCodec
}  // namespace vantor
