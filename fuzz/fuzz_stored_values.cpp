// Values read back from the settings store as text: whatever a damaged or hand-edited store
// holds, a reader either refuses it or gives a value that is stored and read back the same.
// Here "NivelActual", the frontier level, stored as "gallery,design".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "progression/LevelCS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = ParseUserLevel(text);
    if (!level) return 0;
    const std::string saved = std::to_string(level->WorldId()) + "," + std::to_string(level->LevelId());
    const auto again = ParseUserLevel(saved);
    if (!again || !(*again == *level)) __builtin_trap();
    return 0;
}
