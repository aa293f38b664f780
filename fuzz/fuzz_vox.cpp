// Arbitrary bytes read as a voxel editor's .vox file, and every model found turned into a
// design text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "design/VoxModel.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = vox::Read(bytes, &error);
    if (!file) return 0;
    for (size_t i = 0; i <= file->models.size(); ++i) vox::ToDesign(*file, i, &error);
    return 0;
}
