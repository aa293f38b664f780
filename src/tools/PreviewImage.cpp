/*
 * Takes preview bytes through header checks to pixels, scales those down, and moves them between
 * PNG files and engine textures. Decode relies on Info for the checks that need no pixels, then
 * hands the bytes to the engine's ImageCodec and compares the result with the size Info approved.
 * FitWithin, EncodePng and the texture functions work on a Picture already in memory and keep no
 * state between calls.
 */
#include "tools/PreviewImage.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace vantor::PreviewImage {
namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

bool LooksLikePngOrJpeg(std::string_view bytes) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
    const auto startsWith = [&](const unsigned char* magic, size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
    };
    return startsWith(kPng, sizeof kPng) || startsWith(kJpeg, sizeof kJpeg);
}

// Reads the header alone, so an oversized claim is refused before memory for its pixels is needed.
// The tests run in order: the signature, the length that must fit stb's int, the header itself,
// then the budget.
std::optional<PictureSize> Info(std::string_view bytes, std::string* error) {
    if (!LooksLikePngOrJpeg(bytes)) {
        SetError(error, "the preview is not a PNG or JPEG image");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        SetError(error, "the preview image is too large");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels)) {
        SetError(error, std::string("the preview image is damaged (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    // The product is taken in long long before it is compared. Both limits matter: 4096 x 1024 is
    // 4194304 pixels, exactly the budget, and passes, while 4096 x 1025 is refused although
    // neither side is too long.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
        SetError(error, "the preview image claims a size of " + std::to_string(w) + " x " + std::to_string(h) +
                            " (at most " + std::to_string(kMaxSide) + " a side and " +
                            std::to_string(kMaxPixels / (1024 * 1024)) + " megapixels)");
        return std::nullopt;
    }
    return PictureSize{w, h};
}

std::optional<Picture> Decode(std::string_view bytes, std::string* error) {
    const auto size = Info(bytes, error);
    if (!size) return std::nullopt;
    Picture picture;
    // The decoded size must equal the one Info checked, so a picture cannot get past the budget by
    // decoding to something other than its header claimed.
    if (!ImageCodec::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture.rgba, picture.width,
                            picture.height) ||
        picture.width != size->width || picture.height != size->height) {
        SetError(error, "the preview image does not decode");
        return std::nullopt;
    }
    return picture;
}

// Shrinks by averaging blocks of source pixels and never enlarges. The rgba vector must hold width
// x height x 4 bytes, since the loops index it without a check.
Picture FitWithin(const Picture& picture, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0 || (picture.width <= width && picture.height <= height))
        return picture;
    // The tighter side decides: 800 x 400 into 200 x 200 gives min(0.25, 0.5) = 0.25, so 200 x
    // 100.
    const double scale = std::min(static_cast<double>(width) / picture.width, static_cast<double>(height) / picture.height);
    Picture out;
    // Truncation could bring a thin picture to nothing: 4000 x 2 into 200 x 200 has scale 0.05,
    // and its height of 0.1 is raised to 1.
    out.width = std::max(1, static_cast<int>(picture.width * scale));
    out.height = std::max(1, static_cast<int>(picture.height * scale));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Output row y covers source rows y0 up to but not including y1. With 5 rows shrunk to 2
        // the spans are 0 to 2 and 2 to 5, so they meet without gap or overlap. The max keeps a
        // span from being empty, which would make count zero.
        const int y0 = static_cast<int>(static_cast<long long>(y) * picture.height / out.height);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * picture.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * picture.width / out.width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * picture.width / out.width));
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &picture.rgba[(static_cast<size_t>(sy) * picture.width + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned long long count = static_cast<unsigned long long>(y1 - y0) * (x1 - x0);
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            // Adding half of count rounds to the nearest value: a sum of 7 over 4 pixels gives (7
            // + 2) / 4 = 2, where plain division would give 1.
            for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

std::string EncodePng(const Picture& picture) {
    if (picture.empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) return {};
    const auto png = ImageCodec::EncodePNG(picture.rgba.data(), picture.width, picture.height);
    return std::string(png.begin(), png.end());
}

// Returns a texture object even when the picture is empty, has the wrong number of bytes or
// Reinitialize refuses; the pixels are copied in just when all three tests pass.
std::shared_ptr<Texture> ToTexture(const Picture& picture) {
    auto texture = std::make_shared<Texture>();
    // Negative sides count as 0, as they would turn into huge values when converted to size_t.
    const size_t bytes = static_cast<size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0) * 4;
    if (!picture.empty() && picture.rgba.size() == bytes && texture->Reinitialize(picture.width, picture.height)) {
        std::memcpy(texture->data(), picture.rgba.data(), bytes);
        texture->Apply();
    }
    return texture;
}

// An empty texture gives a 0 x 0 picture, for which empty() is true.
Picture FromTexture(const Texture& texture) {
    Picture picture;
    if (texture.empty()) return picture;
    picture.width = texture.width();
    picture.height = texture.height();
    picture.rgba.assign(texture.data(), texture.data() + static_cast<size_t>(picture.width) * picture.height * 4);
    return picture;
}

}  // namespace vantor::PreviewImage
