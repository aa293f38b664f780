// Byte colour (Color32) and float colour (Color) with the game's exact conversions.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

struct Color32;

// Four float channels, nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(const Color32& c);  // bytes / 255

    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(const Color& a, const Color& b, float t);
};

// Four bytes r, g, b, a.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c);  // clamp to [0,1], * 255, round half to even

    bool operator==(const Color32&) const = default;
};

// Clamp to [0, 1], multiply by 255 and round to nearest, ties to even.
uint8_t FloatToByte(float v);
inline float ByteToFloat(uint8_t v) { return static_cast<float>(v) / 255.0f; }

std::string ToString(const Color32& c);

}  // namespace vantor
