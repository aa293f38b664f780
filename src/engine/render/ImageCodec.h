// PNG and JPEG decoding and PNG encoding of RGBA8 pixels (stb_image / stb_image_write).
// Pixel rows are stored bottom row first, as textures and the GL framebuffer hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

namespace ImageCodec {

// Largest width or height accepted from a file or for a new texture.
constexpr int kMaxDimension = 8192;

// Decodes PNG or JPEG bytes into RGBA8, bottom row first. False with a log line for bytes that
// are not a readable image or for absurd sizes.
bool Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);
// Encodes RGBA8 pixels (bottom row first) as PNG; empty on failure.
std::vector<uint8_t> EncodePNG(const uint8_t* rgba, int width, int height);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace ImageCodec

}  // namespace vantor
