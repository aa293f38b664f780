// Numbers typed into the tuning inputs, read back in the current number format.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/NumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantor;
    if (size == 0) return 0;
    NumberFormat::SetDecimalSeparator((data[0] & 1) ? ',' : '.');
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (const auto v = NumberFormat::ParseFloat(text)) {
        // What is shown reads back as the same value.
        if (NumberFormat::ParseFloat(NumberFormat::Float(*v)) != *v) __builtin_trap();
        if (NumberFormat::Fixed(*v, 1).empty()) __builtin_trap();
    }
    if (size >= 5) {
        float f;
        std::memcpy(&f, data + 1, sizeof f);
        const std::string shown = NumberFormat::Fixed(f, data[0] % 10);
        if (std::isfinite(f) && !NumberFormat::ParseFloat(shown)) __builtin_trap();
    }
    return 0;
}
