// Image bytes (PNG, JPEG, or anything else) as textures load them from files and design previews.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Log.h"
#include "engine/render/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vantor::Log::SetQuiet(true), true);
    (void)quiet;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (vantor::ImageCodec::Decode(data, size, rgba, w, h)) {
        using vantor::ImageCodec::kMaxDimension;
        if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) __builtin_trap();
        if (rgba.size() != static_cast<size_t>(w) * h * 4) __builtin_trap();
        if (static_cast<size_t>(w) * h <= 4096 && vantor::ImageCodec::EncodePNG(rgba.data(), w, h).empty())
            __builtin_trap();
    }
    return 0;
}
