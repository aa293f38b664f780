/*
 * Turns PNG or JPEG bytes held in memory into RGBA pixels, and pixels back into PNG bytes, through
 * the stb image libraries. Decode goes from cheap checks to costly work: signature, byte count,
 * the size in the header, then the pixels. A refusal at one of these steps ends in an empty
 * optional with the reason passed to SetError. EncodePng runs the other way, with stb handing its
 * output to AppendBytes.
 */
#include "tools/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace vantor::ImageCodec {
namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// The write callback for stb: context is the string whose address EncodePng passes in, and
// appending keeps whatever earlier calls delivered.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool LooksLikePngOrJpeg(std::string_view bytes) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
    const auto startsWith = [&](const unsigned char* magic, size_t n) {
        // The length test comes first, so memcmp never reads past the end of a short input.
        return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
    };
    return startsWith(kPng, sizeof kPng) || startsWith(kJpeg, sizeof kJpeg);
}

std::optional<Picture> Decode(std::string_view bytes, std::string* error) {
    if (!LooksLikePngOrJpeg(bytes)) {
        SetError(error, "the preview is not a PNG or JPEG image");
        return std::nullopt;
    }
    // stb takes the length as an int, so this must come before the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        SetError(error, "the preview image is too large");
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        SetError(error, std::string("the preview image is damaged (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        SetError(error, "the preview image claims a size of " + std::to_string(w) + " x " + std::to_string(h) +
                            " (at most " + std::to_string(kMaxSide) + " a side)");
        return std::nullopt;
    }
    // The final 4 asks for four channels whatever the file holds; channels receives the file's own
    // count and must not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        SetError(error, std::string("the preview image does not decode (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    Picture picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return picture;
}

std::string EncodePng(const Picture& picture) {
    std::string out;
    // stb reads width x height x 4 bytes without knowing the vector's length: a 2 x 2 picture must
    // hold exactly 16.
    if (picture.empty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return out;
    if (!stbi_write_png_to_func(AppendBytes, &out, picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4))
        out.clear();
    return out;
}

}  // namespace vantor::ImageCodec
