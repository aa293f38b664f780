/*
 * Decodes image bytes to RGBA, encodes RGBA as PNG, and reads and writes whole files. Pixels in
 * memory start with the bottom row while stb works from the top, so both directions flip the rows.
 * Decode checks the size, header, dimensions and chunk lengths before any pixels are decoded, and
 * sets its outputs only on success.
 */
#include "engine/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>

#include "core/Log.h"

namespace vantor {

namespace ImageCodec {

namespace {

// The PNG decoder grows its buffer for compressed data by the chunk lengths the file claims, so a
// length past the end of the file could make it ask for gigabytes: check every chunk fits first.
bool PngChunksFit(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return true;  // not a PNG
    size_t at = 8;
    // A chunk has 12 bytes besides its data: length, type and checksum, four each.
    while (at + 12 <= size) {
        const size_t length = (size_t{data[at]} << 24) | (size_t{data[at + 1]} << 16) | (size_t{data[at + 2]} << 8) |
                              size_t{data[at + 3]};
        // Subtracting cannot wrap, as the loop condition ensures at + 12 <= size. With 100 bytes
        // and a chunk at 33, a length up to 55 fits.
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    // Without an IEND chunk, the last chunk must end exactly at the end of the data.
    return at == size;
}

}  // namespace

bool Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!data || size == 0 || size > 0x7fffffff) {
        Log::Warning("Image rejected: no bytes");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    const int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        Log::Warning(std::string("Image rejected: not a PNG or JPEG (") + stbi_failure_reason() + ")");
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
        Log::Warning("Image rejected: size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");
        return false;
    }
    if (!PngChunksFit(data, size)) {
        Log::Warning("Image rejected: a PNG chunk claims more bytes than the file has");
        return false;
    }
    // The 4 asks for RGBA whatever channels the file has.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning(std::string("Image rejected: ") + stbi_failure_reason());
        return false;
    }
    width = w;
    height = h;
    const size_t row = static_cast<size_t>(w) * 4;
    rgba.resize(row * h);
    // With three rows, decoded row 0 goes to row 2 in memory.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[row * (h - 1 - y)], pixels + row * y, row);
    stbi_image_free(pixels);
    return true;
}

// The encoder may deliver its output in several pieces, so each is appended.
static void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> EncodePNG(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> out;
    if (!rgba || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return out;
    const int stride = width * 4;
    // Last row first in memory order with a negative stride: the PNG is written top row first.
    const uint8_t* top = rgba + static_cast<size_t>(stride) * (height - 1);
    // A failed encode may leave partial output, so it is cleared: empty means failure.
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, top, -stride)) out.clear();
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Warning("Cannot write " + path);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing writes out buffered bytes, so a full disk may show only here; the file is closed
    // even after a short write.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) Log::Warning("Cannot write " + path);
    return ok && closed;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

}  // namespace ImageCodec

}  // namespace vantor
