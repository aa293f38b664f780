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

// The budget of the tools: a design file, or a design text read from disk, of more bytes is
// refused before it is read; a design text of more records is refused before it is checked.
// The largest designs are a few tens of thousands of cubes.
inline constexpr size_t kMaxFileBytes = size_t{32} << 20;
inline constexpr size_t kMaxRecords = size_t{1} << 18;

// The result of an operation that may fail with a one-line reason.
template <class T>
struct Result {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// The whole file as bytes; an error for a missing, unreadable or non-regular file, or one of
// more than maxBytes.
Result<std::string> ReadFile(const std::string& path, size_t maxBytes = kMaxFileBytes);
// Writes the bytes to a temporary file beside `path` and renames it over `path`, so a failed
// write leaves any existing file as it was.
Result<bool> WriteFileReplacing(const std::string& path, std::string_view bytes);

// The deciphered design text of a design file's contents. A text that is not UTF-8 or does not
// begin as a design text fails as a wrong passphrase does (padding alone lets some through);
// a file whose text begins well but whose end is missing is said to be cut short.
Result<std::string> Decipher(std::string_view fileText, std::string_view passphrase);
// The preview picture's size as its header claims it, within PreviewImage's budget: an error
// when the text has fewer than five pieces or the picture is not a PNG or JPEG within budget.
// Nothing is decoded.
Result<PictureSize> PreviewInfo(std::string_view designText);
// The preview of a deciphered design text, decoded; PreviewInfo's errors, or pixels that do not
// decode. With a fit size, scaled down to fit within it.
Result<Picture> PreviewOf(std::string_view designText, int fitWidth = 0, int fitHeight = 0);

// The design-file text of a design text with a preview image file (PNG or JPEG bytes). A
// picture already in the fifth piece is replaced; otherwise the picture is put in as the fifth
// piece, after empty records when the text has fewer than four. The design reader skips that
// piece, so the text still builds the same design.
std::string WithPreview(std::string_view designText, std::string_view imageFile);
// True when the fifth piece of the text holds a PNG or JPEG file.
bool HasPreview(std::string_view designText);

// Why the level's cube builder would refuse the text ("Design text error at record 3 ...:
// cell outside its grid"), or empty when it builds: the builder's own walk over the records,
// without a scene.
std::string CheckDesignText(std::string_view designText);
// True when the text begins as a design text: its first record of a known kind is a "main"
// record that parses.
bool BeginsAsDesignText(std::string_view text);

// A small picture of the design seen from the front (leaf cubes in their colours, nearest in
// front); a plain grey picture when the text does not read as a design.
Picture DrawFrontView(std::string_view designText, int side = 96);

// Full paths of the files directly in `folder` with the extension (case matters), sorted by
// name. Missing folders list nothing.
std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension);

// The entry name of a file path: the file name without its last extension.
std::string EntryName(const std::string& path);

}  // namespace vantor::DesignFile
