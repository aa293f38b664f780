/*
 * Reads, writes, deciphers and edits design files, whose text is a row of '|'-separated pieces
 * with a Base64 picture at kPreviewPiece. A file goes through ReadFile and Decipher; the resulting
 * text then feeds the preview, checking and drawing functions. Expected failures come back as a
 * Result with no value and a message, so callers must test it before using the value. File size,
 * record count and leaf count are capped so that a huge input is turned down or cut off early.
 */
#include "tools/DesignFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/SettingsStore.h"
#include "design/DesignModel.h"
#include "design/DesignText.h"
#include "tools/Funciones.h"

namespace fs = std::filesystem;

namespace vantor::DesignFile {
namespace {

template <class T>
Result<T> Fail(std::string error) {
    Result<T> r;
    r.error = std::move(error);
    return r;
}

template <class T>
Result<T> Ok(T value) {
    Result<T> r;
    r.value = std::move(value);
    return r;
}

std::string Megabytes(unsigned long long bytes) {
    const unsigned long long mb = bytes >> 20;
    return mb >= 1 ? std::to_string(mb) + " MB" : std::to_string(bytes) + " bytes";
}

// Piece `index` of a '|'-separated text, without splitting the rest; nothing when it has fewer.
std::optional<std::string_view> Piece(std::string_view text, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) return std::nullopt;
        start = bar + 1;
    }
    const size_t end = text.find('|', start);
    // The view points into `text` itself, which WithPreview needs to work out the piece's offset.
    // For "a|b|c" and index 1, start is 2 and end is 3, giving "b".
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Stops counting at `limit`, so a long text is not scanned to its end. Empty text counts as one
// piece, and "a|b|c|d" with limit 3 gives 3.
size_t PiecesUpTo(std::string_view text, size_t limit) {
    size_t pieces = 1;
    for (size_t at = text.find('|'); at != std::string_view::npos && pieces < limit; at = text.find('|', at + 1))
        ++pieces;
    return pieces;
}

std::optional<std::string> PictureBytes(std::string_view designText, std::string& error) {
    const auto piece = Piece(designText, kPreviewPiece);
    if (!piece) {
        error = "the design text has " + std::to_string(PiecesUpTo(designText, kPreviewPiece)) +
                " pieces, fewer than five, so it has no preview picture";
        return std::nullopt;
    }
    auto bytes = Funciones::FromBase64(*piece);
    if (!bytes) error = "the preview is not Base64 text";
    return bytes;
}

}  // namespace

std::string Passphrase() {
    return Settings().GetString(std::string(kPassphraseKey), std::string(kDefaultPassphrase));
}

Result<std::string> ReadFile(const std::string& path, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Fail<std::string>("no such file: " + path);
        return Fail<std::string>("cannot read " + path + ": " + std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return Fail<std::string>(path + " is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Fail<std::string>(path + " is not a regular file");
    const auto tooLarge = [&](unsigned long long size) {
        return Fail<std::string>(path + " is " + Megabytes(size) + ", more than the " + Megabytes(maxBytes) +
                                 " a design file may have");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge(static_cast<unsigned long long>(st.st_size));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail<std::string>("cannot read " + path + ": " + std::strerror(errno));
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The file grew since it was measured: read on, within the budget.
            if (bytes.size() > maxBytes) break;
            // Also reached when the file has not grown, since only a read of 0 proves the end: a
            // 100-byte file gets a 4296-byte buffer, budget allowing, and one more read. The cap
            // is one byte over the budget so that an overrun shows.
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so it is kept first.
            const int err = errno;
            ::close(fd);
            return Fail<std::string>("cannot read " + path + ": " + std::strerror(err));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return tooLarge(got);
    bytes.resize(got);
    return Ok(std::move(bytes));
}

// Writes all bytes to a temporary file, flushes it, then renames it over the target, so a failure
// before the rename leaves an existing target as it was.
Result<bool> WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    // The temporary file must share the target's folder, because rename does not work across file
    // systems; a bare file name means the current folder.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    const auto folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus)) return Fail<bool>("cannot write " + path + ": no such folder " + folder.string());
    if (!fs::is_directory(folderStatus)) return Fail<bool>("cannot write " + path + ": " + folder.string() + " is not a folder");
    // A short name of its own: one made from a long target name would pass the file-name limit.
    static std::atomic<unsigned> counter{0};
    const fs::path temp = folder / (".vantor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS)
            return Fail<bool>("cannot write " + path + ": the folder is not writable (" + std::strerror(err) + ")");
        return Fail<bool>("cannot write " + path + ": " + std::strerror(err));
    }
    // Takes the error as an argument because its own close and remove calls may overwrite errno.
    const auto failed = [&](int err) {
        ::close(fd);
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Fail<bool>("cannot write " + path + ": " + (err == ENOSPC ? std::string("the storage is full") : std::strerror(err)));
    };
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing is counted as full storage; retrying it could loop forever.
        if (n <= 0) return failed(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
    // Flushed before the rename so that, after a crash, the target's name does not lead to
    // contents that were never stored.
    if (::fsync(fd) != 0) return failed(errno);
    ::close(fd);
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Fail<bool>("cannot write " + path + ": " + ec.message());
    }
    return Ok(true);
}

Result<std::string> Decipher(std::string_view fileText, std::string_view passphrase) {
    std::string blocks;
    try {
        blocks = Funciones::DecipherBlocks(fileText, passphrase);
    } catch (const FuncionesError& e) {
        return Fail<std::string>(e.what());
    }
    const size_t padding = Funciones::PaddingLength(blocks);
    const std::string_view text(blocks.data(), blocks.size() - padding);
    // A wrong passphrase can by chance yield bytes that end like padding, so the text must also be
    // valid UTF-8 and begin with a readable main record.
    if (padding > 0 && Funciones::IsValidUtf8(text) && BeginsAsDesignText(text)) return Ok(std::string(text));
    // ECB deciphers every block on its own: without its last block a file still begins well.
    if (padding == 0 && BeginsAsDesignText(blocks))
        return Fail<std::string>("the design file is cut short (the end of its text is missing)");
    return Fail<std::string>("the design file does not decipher with this passphrase");
}

Result<PictureSize> PreviewInfo(std::string_view designText) {
    std::string error;
    const auto bytes = PictureBytes(designText, error);
    if (!bytes) return Fail<PictureSize>(error);
    const auto size = PreviewImage::Info(*bytes, &error);
    if (!size) return Fail<PictureSize>(error);
    return Ok(*size);
}

Result<Picture> PreviewOf(std::string_view designText, int fitWidth, int fitHeight) {
    std::string error;
    const auto bytes = PictureBytes(designText, error);
    if (!bytes) return Fail<Picture>(error);
    auto picture = PreviewImage::Decode(*bytes, &error);
    if (!picture) return Fail<Picture>(error);
    if (fitWidth > 0 && fitHeight > 0) return Ok(PreviewImage::FitWithin(*picture, fitWidth, fitHeight));
    return Ok(std::move(*picture));
}

bool HasPreview(std::string_view designText) {
    const auto piece = Piece(designText, kPreviewPiece);
    if (!piece) return false;
    const auto bytes = Funciones::FromBase64(*piece);
    return bytes && PreviewImage::LooksLikePngOrJpeg(*bytes);
}

std::string WithPreview(std::string_view designText, std::string_view imageFile) {
    const std::string picture = Funciones::ToBase64(imageFile);
    std::string out;
    if (const auto piece = Piece(designText, kPreviewPiece)) {
        const size_t start = static_cast<size_t>(piece->data() - designText.data());
        // A piece in this place that is not a picture is an ordinary record and must survive, so
        // the new picture goes in before it: "a|b|c|d|e" becomes "a|b|c|d|PIC|e", but
        // "a|b|c|d|PIC" if e was a picture.
        const bool replace = HasPreview(designText);
        out.reserve(designText.size() + picture.size() + 1);
        out.append(designText.substr(0, start));
        out += picture;
        const size_t rest = replace ? start + piece->size() : start;
        if (!replace) out += '|';
        out.append(designText.substr(rest));
        return out;
    }
    out.assign(designText);
    // Bars are added until the picture lands at kPreviewPiece: "a|b" has 2 of the five pieces, so
    // 4 + 1 - 2 = 3 bars give "a|b|||PIC".
    out.append(kPreviewPiece + 1 - PiecesUpTo(designText, kPreviewPiece), '|');
    out += picture;
    return out;
}

bool BeginsAsDesignText(std::string_view text) {
    for (size_t start = 0;;) {
        const size_t end = text.find('|', start);
        const std::string_view record = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const auto kind = DesignText::KindOf(record);
        // Records of kind Other are skipped; the first known one decides, and it must be a main
        // record that parses. A text of Other records alone fails.
        if (kind != DesignText::Kind::Other) return kind == DesignText::Kind::Main && DesignText::Parse(record).has_value();
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

std::string CheckDesignText(std::string_view designText) {
    // Counting one past the limit is enough to tell, and happens before Split would build a list
    // of a huge text's pieces.
    if (PiecesUpTo(designText, kMaxRecords + 1) > kMaxRecords)
        return "the design text has more than " + std::to_string(kMaxRecords) + " records";
    const auto records = design::ParseRecords(DesignText::Split(designText, '|'));
    design::DesignTree tree;
    std::string error;
    if (!tree.Walk(records, Vec3(0), design::NewOffset(records),
                   [](const Vec3&, float, const Color32&) -> SceneObject* { return nullptr; }, error))
        return error;
    if (std::none_of(records.begin(), records.end(),
                     [](const design::ParsedRecord& r) { return r.kind == DesignText::Kind::Main; }))
        return "no \"main\" record";
    return "";
}

// Draws the leaves as flat squares seen along z, without a scene. `camino` is the stack of open
// cells: a main record restarts it, a record with a nonzero size pushes a cell, a ChildEnd pops
// one. A record that fails to parse ends the walk, and what was gathered so far is still drawn.
Picture DrawFrontView(std::string_view designText, int side) {
    struct Frame {
        float separa, divide;
        float px, py, pz;
    };
    struct Leaf {
        float x, y, z, s;
        unsigned char r, g, b;
    };
    constexpr size_t kMaxLeaves = 20000;
    std::vector<Frame> camino;
    std::vector<Leaf> leaves;
    // Record by record, never the whole list at once: a huge text costs no more than its records
    // the builder would read (kMaxRecords).
    size_t next = 0;
    // With no bar left, `end` is the text's size and `next` passes it, which ends the loop; a text
    // ending in '|' still yields a last empty record.
    for (size_t n = 0; next <= designText.size() && n < kMaxRecords; ++n) {
        const size_t end = std::min(designText.find('|', next), designText.size());
        const std::string_view text = designText.substr(next, end - next);
        next = end + 1;
        const auto kind = DesignText::KindOf(text);
        if (kind == DesignText::Kind::Other) continue;
        if (kind == DesignText::Kind::ChildEnd) {
            // The main cell stays even with surplus ChildEnd records, since later records are
            // still placed relative to it.
            if (camino.size() > 1) camino.pop_back();
            continue;
        }
        const auto record = DesignText::Parse(text);
        if (!record) break;
        if (kind == DesignText::Kind::Main) {
            if (record->size.x <= 0) break;
            camino.assign(1, Frame{1.0f, static_cast<float>(record->size.x), 0, 0, 0});
            continue;
        }
        if (camino.empty()) break;
        const Frame& f = camino.back();
        const auto at = [&](float pivot, int index) {
            // Centres the row of cells on the pivot: with pivot 0, separa 1 and divide 3, indexes
            // 0, 1 and 2 land at -1, 0 and 1.
            return pivot + f.separa * (f.divide - 1) * -0.5f + f.separa * static_cast<float>(index);
        };
        const float x = at(f.px, record->cell.x), y = at(f.py, record->cell.y), z = at(f.pz, record->cell.z);
        if (record->size.x != 0) {
            camino.push_back(Frame{f.separa / f.divide, static_cast<float>(record->size.x), x, y, z});
        } else if (record->color.a != 0 && leaves.size() < kMaxLeaves) {
            // Fully transparent leaves are not gathered; past the cap further ones are dropped
            // while the walk goes on.
            leaves.push_back(Leaf{x, y, z, f.separa, record->color.r, record->color.g, record->color.b});
        }
    }

    Picture pic;
    pic.width = pic.height = std::max(side, 1);
    pic.rgba.reserve(static_cast<size_t>(pic.width) * pic.height * 4);
    for (int i = 0; i < pic.width * pic.height; ++i) pic.rgba.insert(pic.rgba.end(), {200, 200, 200, 255});
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    // Must run before the bounds and the sort: one infinite value would spoil the extent, and NaN
    // would break the ordering the sort requires.
    std::erase_if(leaves, [](const Leaf& l) {
        return !std::isfinite(l.x) || !std::isfinite(l.y) || !std::isfinite(l.z) || !std::isfinite(l.s) || l.s <= 0;
    });
    for (const auto& l : leaves) {
        minX = std::min(minX, l.x - l.s / 2);
        maxX = std::max(maxX, l.x + l.s / 2);
        minY = std::min(minY, l.y - l.s / 2);
        maxY = std::max(maxY, l.y + l.s / 2);
    }
    const float extent = std::max(maxX - minX, maxY - minY);
    // With nothing to draw the plain grey picture is returned, which also avoids a division by
    // zero below.
    if (leaves.empty() || !std::isfinite(extent) || extent <= 0) return pic;
    const float margin = static_cast<float>(pic.width) * 0.08f;
    const float scale = (static_cast<float>(pic.width) - 2 * margin) / extent;
    const float offX = margin + ((static_cast<float>(pic.width) - 2 * margin) - (maxX - minX) * scale) / 2;
    // The shorter axis is centred: at side 100 the margin is 8, and a drawing 2 wide and 1 high
    // has scale 42, so offX is 8 and offY is 8 + (84 - 42) / 2 = 29.
    const float offY = margin + ((static_cast<float>(pic.height) - 2 * margin) - (maxY - minY) * scale) / 2;
    // Larger z is drawn first, so smaller z covers it; the stable sort keeps leaves of equal z in
    // record order.
    std::stable_sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) { return a.z > b.z; });
    for (const auto& l : leaves) {
        const auto px = [&](float v) { return static_cast<int>(std::lround(offX + (v - minX) * scale)); };
        const auto py = [&](float v) { return static_cast<int>(std::lround(offY + (v - minY) * scale)); };
        const int x0 = std::clamp(px(l.x - l.s / 2), 0, pic.width), x1 = std::clamp(px(l.x + l.s / 2), 0, pic.width);
        const int y0 = std::clamp(py(l.y - l.s / 2), 0, pic.height), y1 = std::clamp(py(l.y + l.s / 2), 0, pic.height);
        for (int yy = y0; yy < y1; ++yy)
            for (int xx = x0; xx < x1; ++xx) {
                uint8_t* o = &pic.rgba[(static_cast<size_t>(yy) * pic.width + xx) * 4];
                o[0] = l.r;
                o[1] = l.g;
                o[2] = l.b;
                o[3] = 255;
            }
    }
    return pic;
}

std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list, and an error midway keeps the files
    // found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            files.push_back(it->path().string());
    }
    // Directory order is unspecified, so the paths are sorted character by character: "10" comes
    // before "2".
    std::sort(files.begin(), files.end());
    return files;
}

std::string EntryName(const std::string& path) {
    return Funciones::ExcluirExtension(fs::path(path).filename().string());
}

}  // namespace vantor::DesignFile
