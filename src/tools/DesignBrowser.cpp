/*
 * Turns design files into list entries, preview pictures and exported files. Reading goes through
 * DesignTextOf, which reads and deciphers a file, after which the preview's size or pixels are
 * taken from the text. The readers return nothing and fill `error` on failure; List stops at its
 * first failure, while the exports note a bad item and go on, stopping only when a write fails. No
 * state is kept between calls.
 */
#include "tools/DesignBrowser.h"

#include <filesystem>
#include <system_error>

#include "tools/Funciones.h"

namespace fs = std::filesystem;

namespace vantor::DesignBrowser {
namespace {

// An absolute name would replace the folder in a path join, so the exports run IsPlainName on the
// name first.
std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

// Export names come from file names; one that would leave the export folder is refused.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

namespace {

// `error` is written only on failure, so callers look at it only when nothing comes back.
std::optional<std::string> DesignTextOf(const std::string& path, const std::string& passphrase, std::string& error) {
    const auto text = DesignFile::ReadFile(path);
    if (!text) {
        error = text.error;
        return std::nullopt;
    }
    auto design = DesignFile::Decipher(*text.value, passphrase);
    if (!design) {
        error = design.error;
        return std::nullopt;
    }
    return std::move(design.value);
}

}  // namespace

std::optional<DesignEntry> ReadEntry(const std::string& path, const std::string& passphrase, std::string& error) {
    const auto design = DesignTextOf(path, passphrase, error);
    if (!design) return std::nullopt;
    const auto size = DesignFile::PreviewInfo(*design);
    if (!size) {
        error = size.error;
        return std::nullopt;
    }
    return DesignEntry{path, DesignFile::EntryName(path), *size.value};
}

std::optional<Picture> ReadPreview(const std::string& path, const std::string& passphrase, std::string& error,
                                   int fitWidth, int fitHeight) {
    const auto design = DesignTextOf(path, passphrase, error);
    if (!design) return std::nullopt;
    auto picture = DesignFile::PreviewOf(*design, fitWidth, fitHeight);
    if (!picture) {
        error = picture.error;
        return std::nullopt;
    }
    return std::move(picture.value);
}

Listing List(const std::string& folder, const std::string& passphrase) {
    Listing listing;
    for (const auto& path : DesignFile::FilesWithExtension(folder, DesignFile::kExtension)) {
        std::error_code ec;
        // A file deleted since the folder was read is passed over here; without this check
        // ReadEntry would fail on it and end the listing.
        if (!fs::exists(path, ec)) continue;
        std::string error;
        auto entry = ReadEntry(path, passphrase, error);
        if (!entry) {
            listing.error = fs::path(path).filename().string() + ": " + error;
            break;
        }
        listing.entries.push_back(std::move(*entry));
    }
    return listing;
}

ExportReport ExportPictures(const std::vector<ExportItem>& items, const std::string& folder,
                            const std::string& passphrase) {
    ExportReport report;
    for (const auto& item : items) {
        if (!IsPlainName(item.name)) {
            report.errors.push_back("\"" + item.name + "\" is not a plain file name, skipped");
            continue;
        }
        // Declared outside the branch because `picture` below may refer to it; it is new for each
        // item, so one picture read here is held at a time.
        std::optional<Picture> read;
        if (!item.preview) {
            std::string error;
            read = ReadPreview(item.ruta, passphrase, error);
            if (!read) {
                report.errors.push_back(item.name + ": " + error);
                continue;
            }
        }
        const Picture& picture = item.preview ? *item.preview : *read;
        if (picture.empty()) {
            report.errors.push_back(item.name + ": no preview picture to export");
            continue;
        }
        const std::string png = PreviewImage::EncodePng(picture);
        if (png.empty()) {
            report.errors.push_back(item.name + ": the preview could not be encoded as PNG");
            continue;
        }
        const std::string target = Join(folder, item.name + ".png");
        const auto written = DesignFile::WriteFileReplacing(target, png);
        if (!written) {
            report.errors.push_back(written.error);
            // A failed write usually lies with the folder or the storage, which the remaining
            // items share, so the loop ends instead of failing again for each.
            report.stopped = true;
            break;
        }
        report.written.push_back(target);
    }
    return report;
}

// For items A (file gone), B (good), C (write fails) and D, the report holds two errors, one
// written path and `stopped` set; D is not mentioned.
ExportReport ExportTexts(const std::vector<ExportItem>& items, const std::string& folder, const std::string& passphrase) {
    ExportReport report;
    for (const auto& item : items) {
        if (!IsPlainName(item.name)) {
            report.errors.push_back("\"" + item.name + "\" is not a plain file name, skipped");
            continue;
        }
        std::error_code ec;
        if (!fs::is_regular_file(item.ruta, ec)) {
            report.errors.push_back(item.name + ": the design file has gone, skipped");
            continue;
        }
        const auto text = DesignFile::ReadFile(item.ruta);
        // A failed read stands in as an empty result, so one branch handles both failures and
        // `text` tells which message to use.
        const auto design = text ? DesignFile::Decipher(*text.value, passphrase) : DesignFile::Result<std::string>{};
        if (!design) {
            report.errors.push_back(item.name + ": " + (text ? design.error : text.error));
            continue;
        }
        const std::string target = Join(folder, item.name + ".txt");
        const auto written = DesignFile::WriteFileReplacing(target, *design.value);
        if (!written) {
            report.errors.push_back(written.error);
            report.stopped = true;
            break;
        }
        report.written.push_back(target);
    }
    return report;
}

}  // namespace vantor::DesignBrowser
