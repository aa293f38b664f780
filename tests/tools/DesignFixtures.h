// Design files for the tools' tests: a small design text, a preview picture of one colour and
// the enciphered file made from them.
#pragma once

#include <string>

#include "tools/DesignFile.h"
#include "tools/Funciones.h"
#include "tools/PreviewImage.h"

namespace vantor::testing {

inline const std::string kDesignText =
    "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|cube;0,0,0;0,0,255,255;1,0,0|"
    "cube;2,2,2;0,0,0,0;1,1,0|cube;0,0,0;255,255,0,255;0,0,0|child_end";

inline Picture SolidPicture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.reserve(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
    return p;
}

inline std::string SolidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    return PreviewImage::EncodePng(SolidPicture(w, h, r, g, b));
}

// The enciphered design-file text of a design text with a preview of one colour.
inline std::string DesignFileText(const std::string& design = kDesignText, uint8_t red = 10,
                                  const std::string& passphrase = "Rupo7K") {
    return Funciones::Cifrado(DesignFile::WithPreview(design, SolidPng(7, 5, red, 20, 30)), passphrase);
}

// A PNG file whose header claims a size, with no pixel data behind it.
inline std::string PngClaiming(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5);
    png += std::string("\0\0\0\0", 4);
    return png;
}

}  // namespace vantor::testing
