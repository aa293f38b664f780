// Design files (".vxd"): the Base64 text of an enciphered design text whose fifth '|'-separated
// piece is the design's preview picture (a PNG or JPEG file in Base64). Reading, making and
// writing them, without any scene: the browser and the command line share these rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/PreviewImage.h"

namespace vantor::DesignFile {

inline constexpr std::string_view kExtension = ".vxd";
// The index of the preview picture among the '|'-separated pieces of a design-file text.
inline constexpr size_t kPreviewPiece = 4;
// The settings key of the passphrase of design files, and its default.
inline constexpr std::string_view kPassphraseKey = "DesignFilePassphrase";
inline constexpr std::string_view kDefaultPassphrase = "Rupo7K";

// The passphrase from the settings store (kPassphraseKey), kDefaultPassphrase when unset.
std::string Passphrase();

// The result of an operation that may fail with a one-line reason.
template <class T>
struct Result {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// The whole file as bytes; an error for a missing or unreadable file.
Result<std::string> ReadFile(const std::string& path);
// Writes the bytes to a temporary file beside `path` and renames it over `path`, so a failed
// write leaves any existing file as it was.
Result<bool> WriteFileReplacing(const std::string& path, std::string_view bytes);

// The deciphered design text of a design file's contents.
Result<std::string> Decipher(std::string_view fileText, std::string_view passphrase);
// The preview of a deciphered design text: an error when it has fewer than five pieces or the
// picture is not a PNG or JPEG within PreviewImage's limits.
Result<Picture> PreviewOf(std::string_view designText);

// The design-file text of a design text with a preview image file (PNG or JPEG bytes). A
// picture already in the fifth piece is replaced; otherwise the picture is put in as the fifth
// piece, after empty records when the text has fewer than four. The design reader skips that
// piece, so the text still builds the same design.
std::string WithPreview(std::string_view designText, std::string_view imageFile);
// True when the fifth piece of the text holds a PNG or JPEG file.
bool HasPreview(std::string_view designText);

// Why the text does not read as a design ("record 3: ..."), or empty when it does: every
// "main" and "cube" record parses and a "main" record comes before the first cube.
std::string CheckDesignText(std::string_view designText);

// A small picture of the design seen from the front (leaf cubes in their colours, nearest in
// front); a plain grey picture when the text does not read as a design.
Picture DrawFrontView(std::string_view designText, int side = 96);

// Full paths of the files directly in `folder` with the extension (case matters), sorted by
// name. Missing folders list nothing.
std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension);

// The entry name of a file path: the file name without its last extension.
std::string EntryName(const std::string& path);

}  // namespace vantor::DesignFile
