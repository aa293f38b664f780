#include "engine/platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace vantor::Resources {
namespace {
std::map<std::string, std::string>& Provided() {
    static std::map<std::string, std::string> provided;
    return provided;
}
}  // namespace

void Provide(const std::string& path, std::string text) { Provided()[path] = std::move(text); }

std::string Locate(const std::string& path) {
    // Keep lookups inside the assets folder.
    if (path.find("..") != std::string::npos) return {};
    const fs::path root = Paths::AssetsFolder();
    const fs::path full = root / path;
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full.string();
    const fs::path dir = full.parent_path();
    const std::string stem = full.filename().string();
    if (!fs::is_directory(dir, ec)) return {};
    std::vector<fs::path> matches;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().stem().string() == stem) matches.push_back(e.path());
    if (matches.empty()) return {};
    std::sort(matches.begin(), matches.end());
    return matches.front().string();
}

std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) {
    if (const auto it = Provided().find(path); it != Provided().end())
        return std::vector<uint8_t>(it->second.begin(), it->second.end());
    const std::string file = Locate(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> LoadText(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    std::string s(bytes->begin(), bytes->end());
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
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (extensions.empty() || std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vantor::Resources
