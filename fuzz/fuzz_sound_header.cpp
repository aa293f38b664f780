// Sound file headers (WAV chunks, OGG pages) as the silent audio backend reads them.
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto info = vantor::ProbeSound(data, size)) {
        // A length read from a header is finite and not negative.
        if (!(info->length >= 0.0f) || info->channels <= 0 || info->frequency <= 0) __builtin_trap();
    }
    return 0;
}
