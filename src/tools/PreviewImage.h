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

// The size a picture file's header claims.
struct PictureSize {
    int width = 0;
    int height = 0;
};

namespace PreviewImage {

// The budget of one picture, checked on the size its header claims before anything is decoded:
// previews are a few hundred pixels, and a small file can claim a huge picture.
inline constexpr int kMaxSide = 4096;
inline constexpr long long kMaxPixels = 2048 * 2048;

// True when the bytes start like a PNG or a JPEG file.
bool LooksLikePngOrJpeg(std::string_view bytes);
// The size the header claims, checked against the budget; nothing, with the reason in `error`,
// for bytes that are not PNG or JPEG, a damaged header or a size over the budget.
std::optional<PictureSize> Info(std::string_view bytes, std::string* error = nullptr);
// Info's checks, then the pixels; nothing, with the reason in `error`, when they do not decode.
std::optional<Picture> Decode(std::string_view bytes, std::string* error = nullptr);
// The picture scaled down (averaging the pixels each one covers) to fit within width x height,
// keeping its proportions; one that already fits comes back as it is.
Picture FitWithin(const Picture& picture, int width, int height);
// The PNG file of a picture; empty on failure.
std::string EncodePng(const Picture& picture);

// The picture as a texture and back (both keep rows from the bottom).
std::shared_ptr<Texture> ToTexture(const Picture& picture);
Picture FromTexture(const Texture& texture);

}  // namespace PreviewImage
}  // namespace vantor
