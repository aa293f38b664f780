/*
 * Turns a resource path into bytes or text, preferring texts registered during the run to files
 * under the assets folder. LoadText goes through LoadBytes, which tries the registered texts, then
 * has Locate find a file and reads it whole. Locate takes an exact file name first and falls back
 * on a cache of stems per folder. ListFolder reads the disk on each call, so registered texts
 * don't appear in its result.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace vantor::Resources {
namespace {
std::map<std::string, std::string>& Provided() {
    static std::map<std::string, std::string> provided;
    return provided;
}
}  // namespace

// The key is the path exactly as spelled: text given for "a/b.txt" is not found by a load of
// "a/b". A second call for the same path replaces the text.
void Provide(const std::string& path, std::string text) { Provided()[path] = std::move(text); }

namespace {

// The files of one folder by stem, each the first of its stem in name order, as of the folder's
// last change; a game start looks up every design and sound by stem.
struct FolderStems {
    fs::file_time_type written;
    std::map<std::string, std::string> first;
};

void Scan(const fs::path& dir, FolderStems& into) {
    into.first.clear();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string file = e.path().string();
        auto [it, added] = into.first.emplace(e.path().stem().string(), file);
        // Directory order is unspecified, so the smaller path is kept: of heart.txt and
        // heart.json, heart.json wins whichever comes first.
        if (!added && file < it->second) it->second = file;
    }
}

std::string ByStem(const fs::path& dir, const std::string& stem) {
    static std::mutex mutex;
    static std::map<std::string, FolderStems> folders;
    std::error_code ec;
    // Read before the scan, so a change during the scan leaves an older stamp in the cache and the
    // next lookup scans again.
    const fs::file_time_type written = fs::last_write_time(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) return {};
    const std::lock_guard<std::mutex> lock(mutex);
    FolderStems& folder = folders[dir.string()];
    bool fresh = false;
    // A new entry has an empty map, which forces its first scan whatever its stamp holds.
    if (folder.written != written || folder.first.empty()) {
        folder.written = written;
        Scan(dir, folder);
        fresh = true;
    }
    auto it = folder.first.find(stem);
    // A change within the folder's time stamp's grain: look again before answering "none" or
    // giving a file that has gone.
    if (!fresh && (it == folder.first.end() || !fs::is_regular_file(it->second, ec))) {
        Scan(dir, folder);
        it = folder.first.find(stem);
    }
    return it == folder.first.end() ? std::string() : it->second;
}

}  // namespace

std::string Locate(const std::string& path) {
    // Keep lookups inside the assets folder.
    if (path.find("..") != std::string::npos) return {};
    const fs::path root = Paths::AssetsFolder();
    const fs::path full = root / path;
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full.string();
    // For "Disenos/heart" this searches the Disenos folder for the stem "heart".
    return ByStem(full.parent_path(), full.filename().string());
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& file) {
    // Opening at the end makes tellg give the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file yields an empty vector; nullopt is kept for failure.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) {
    if (const auto it = Provided().find(path); it != Provided().end())
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    const std::string file = Locate(path);
    if (file.empty()) return std::nullopt;
    return ReadFile(file);
}

std::optional<std::string> LoadText(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    std::string s(bytes->begin(), bytes->end());
    // The casts matter where char is signed: there 0xEF would compare as -17.
    if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB &&
        static_cast<unsigned char>(s[2]) == 0xBF)
        s.erase(0, 3);  // UTF-8 byte-order mark
    return s;
}

std::vector<std::string> ListFolder(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    if (folder.find("..") != std::string::npos) return out;
    const fs::path dir = fs::path(Paths::AssetsFolder()) / folder;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        // Lowercased so that ".TXT" matches ".txt"; tolower needs the unsigned value for bytes
        // above 127.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (extensions.empty() || std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vantor::Resources
