/*
 * Decides where the game's data and assets live. Both lookups take an override first, then an
 * environment variable, then defaults, and work the answer out afresh on each call, so a changed
 * override applies from the next call. The command line feeds the data override, so it must be
 * applied before code that keeps a data path.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/Log.h"

namespace fs = std::filesystem;

namespace vantor::Paths {
namespace {
std::string g_dataOverride;
std::string g_assetsOverride;
}  // namespace

bool EnsureDirectory(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An error counts only when no directory is there afterwards.
    if (ec && !fs::is_directory(dir)) {
        Log::Error("Cannot create folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

std::string DataFolder() {
    const std::string dir = DataFolderPath();
    // The result is ignored: the path is returned even if the folder couldn't be made, and later
    // file access fails instead.
    EnsureDirectory(dir);
    return dir;
}

std::string DataFolderPath() {
    std::string dir;
    if (!g_dataOverride.empty()) {
        dir = g_dataOverride;
    } else if (const char* v = std::getenv("VANTOR_DATA_DIR"); v && *v) {
        dir = v;
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        dir = std::string(x) + "/vantor";
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home && *home ? home : ".") + "/.local/share/vantor";
    }
    return dir;
}

void SetDataFolder(const std::string& dir) { g_dataOverride = dir; }

std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link the current directory stands in.
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string AssetsFolder() {
    if (!g_assetsOverride.empty()) return g_assetsOverride;
    if (const char* v = std::getenv("VANTOR_ASSETS"); v && *v) return v;
    const fs::path exeDir = ExecutableDir();
    // Tried in order: beside the executable, beside its parent folder, then the installed layout.
    // For /opt/v/bin/game that is /opt/v/bin/assets, /opt/v/assets and /opt/v/share/vantor/assets.
    for (const fs::path& p : {exeDir / "assets", exeDir.parent_path() / "assets",
                              exeDir.parent_path() / "share" / "vantor" / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) return p.string();
    }
#ifdef VANTOR_SOURCE_ASSETS
    return VANTOR_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

void SetAssetsFolder(const std::string& dir) { g_assetsOverride = dir; }

bool ApplyCommandLine(std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string dir;
        size_t taken = 1;
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) {
                error = "--data-dir needs a value (DIR)";
                return false;
            }
            dir = args[i + 1];
            taken = 2;
        } else if (args[i].rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=".
            dir = args[i].substr(11);
        } else {
            continue;
        }
        // An empty value would quietly fall back to the real data folder.
        if (dir.empty()) {
            error = "--data-dir needs a folder, not \"\"";
            return false;
        }
        SetDataFolder(dir);
        // Removes the option and its value, so later parsing doesn't see them. If the option is
        // repeated, the last one wins.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + taken));
        // The next argument has moved into this slot. At 0 the unsigned index wraps, and the
        // loop's increment brings it back to 0.
        --i;
    }
    return true;
}

}  // namespace vantor::Paths
