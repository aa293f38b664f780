// A mono 16-bit PCM WAV of silence, for tests that need a clip of a known length.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor::testing {

inline std::vector<uint8_t> SilentWav(float seconds, uint32_t rate = 8000) {
    std::vector<uint8_t> b;
    const auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    b.insert(b.end(), samples * 2, 0);
    return b;
}

}  // namespace vantor::testing
