// Design files from outside: the cipher's Base64 and padding, the '|' pieces and the preview
// picture's header check, decoding and scaling, the design-text check and the front view drawn
// for files without one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "tools/DesignFile.h"
#include "tools/Funciones.h"
#include "tools/PreviewImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vantor::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    using namespace vantor;

    // As a design file.
    if (const auto text = DesignFile::Decipher(input, "Rupo7K")) {
        (void)DesignFile::PreviewOf(*text.value);
        if (Funciones::Cifrado(*text.value, "Rupo7K").empty()) __builtin_trap();
    }
    // As a deciphered design text.
    (void)DesignFile::PreviewOf(input);
    if (const auto shown = DesignFile::PreviewOf(input, 35, 37)) {
        const Picture& p = *shown.value;
        if (p.width > 35 || p.height > 37 || p.rgba.size() != static_cast<size_t>(p.width) * p.height * 4) __builtin_trap();
    }
    if (DesignFile::PreviewOf(input) && !DesignFile::PreviewInfo(input)) __builtin_trap();
    (void)DesignFile::CheckDesignText(input);
    const Picture view = DesignFile::DrawFrontView(input, 32);
    if (view.rgba.size() != 32u * 32u * 4u) __builtin_trap();
    // As a picture file, and inserted as a design's preview. With the system image library, whether
    // a damaged picture decodes has been seen to differ from one try to the next in a long run, so
    // the preview read back must be whole when it decodes, not agree with the first try.
    if (const auto picture = PreviewImage::Decode(input)) {
        if (picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4) __builtin_trap();
        if (const auto back = DesignFile::PreviewOf(DesignFile::WithPreview("main;1,1,1;0;0,0,0", input)))
            if (back.value->rgba.size() != static_cast<size_t>(back.value->width) * back.value->height * 4)
                __builtin_trap();
    }
    return 0;
}
