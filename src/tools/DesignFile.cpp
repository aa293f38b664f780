#include "tools/DesignFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "core/SettingsStore.h"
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

}  // namespace

std::string Passphrase() {
    return Settings().GetString(std::string(kPassphraseKey), std::string(kDefaultPassphrase));
}

Result<std::string> ReadFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Fail<std::string>("no such file: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail<std::string>("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return Fail<std::string>("cannot read " + path);
    return Ok(ss.str());
}

Result<bool> WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    std::string tempName(1, '.');
    tempName += target.filename().string();
    tempName += ".tmp";
    tempName += std::to_string(::getpid());
    const fs::path temp = target.parent_path() / tempName;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Fail<bool>("cannot write " + path + " (the folder is not writable)");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return Fail<bool>("cannot write " + path + " (storage full?)");
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Fail<bool>("cannot write " + path + ": " + ec.message());
    }
    return Ok(true);
}

Result<std::string> Decipher(std::string_view fileText, std::string_view passphrase) {
    try {
        return Ok(Funciones::Descifra(fileText, passphrase));
    } catch (const FuncionesError& e) {
        return Fail<std::string>(e.what());
    }
}

Result<Picture> PreviewOf(std::string_view designText) {
    const auto pieces = Funciones::ConvertStringToStringArray(designText, '|');
    if (pieces.size() <= kPreviewPiece)
        return Fail<Picture>("the design text has " + std::to_string(pieces.size()) +
                             " pieces, fewer than five, so it has no preview picture");
    std::string error;
    auto picture = Funciones::StringToTexture2D(pieces[kPreviewPiece], 350, 370, &error);
    if (!picture) return Fail<Picture>(error);
    return Ok(std::move(*picture));
}

bool HasPreview(std::string_view designText) {
    const auto pieces = Funciones::ConvertStringToStringArray(designText, '|');
    if (pieces.size() <= kPreviewPiece) return false;
    const auto bytes = Funciones::FromBase64(pieces[kPreviewPiece]);
    return bytes && PreviewImage::LooksLikePngOrJpeg(*bytes);
}

std::string WithPreview(std::string_view designText, std::string_view imageFile) {
    auto pieces = Funciones::ConvertStringToStringArray(designText, '|');
    const std::string picture = Funciones::ToBase64(imageFile);
    if (HasPreview(designText)) {
        pieces[kPreviewPiece] = picture;
    } else {
        while (pieces.size() < kPreviewPiece) pieces.emplace_back();
        pieces.insert(pieces.begin() + static_cast<long>(kPreviewPiece), picture);
    }
    return Funciones::ConvertStringArrayToString(pieces, "|");
}

std::string CheckDesignText(std::string_view designText) {
    bool opened = false;
    size_t index = 0;
    for (const auto text : DesignText::Split(designText, '|')) {
        ++index;
        const auto kind = DesignText::KindOf(text);
        if (kind != DesignText::Kind::Main && kind != DesignText::Kind::Cube) continue;
        std::string error;
        if (!DesignText::Parse(text, &error)) return "record " + std::to_string(index) + ": " + error;
        if (kind == DesignText::Kind::Cube && !opened)
            return "record " + std::to_string(index) + ": a cube before the \"main\" record";
        opened = opened || kind == DesignText::Kind::Main;
    }
    return opened ? "" : "no \"main\" record";
}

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
    for (const auto text : DesignText::Split(designText, '|')) {
        const auto kind = DesignText::KindOf(text);
        if (kind == DesignText::Kind::Other) continue;
        if (kind == DesignText::Kind::ChildEnd) {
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
            return pivot + f.separa * (f.divide - 1) * -0.5f + f.separa * static_cast<float>(index);
        };
        const float x = at(f.px, record->cell.x), y = at(f.py, record->cell.y), z = at(f.pz, record->cell.z);
        if (record->size.x != 0) {
            camino.push_back(Frame{f.separa / f.divide, static_cast<float>(record->size.x), x, y, z});
        } else if (record->color.a != 0 && leaves.size() < kMaxLeaves) {
            leaves.push_back(Leaf{x, y, z, f.separa, record->color.r, record->color.g, record->color.b});
        }
    }

    Picture pic;
    pic.width = pic.height = std::max(side, 1);
    pic.rgba.reserve(static_cast<size_t>(pic.width) * pic.height * 4);
    for (int i = 0; i < pic.width * pic.height; ++i) pic.rgba.insert(pic.rgba.end(), {200, 200, 200, 255});
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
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
    if (leaves.empty() || !std::isfinite(extent) || extent <= 0) return pic;
    const float margin = static_cast<float>(pic.width) * 0.08f;
    const float scale = (static_cast<float>(pic.width) - 2 * margin) / extent;
    const float offX = margin + ((static_cast<float>(pic.width) - 2 * margin) - (maxX - minX) * scale) / 2;
    const float offY = margin + ((static_cast<float>(pic.height) - 2 * margin) - (maxY - minY) * scale) / 2;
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
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string EntryName(const std::string& path) {
    return Funciones::ExcluirExtension(fs::path(path).filename().string());
}

}  // namespace vantor::DesignFile
