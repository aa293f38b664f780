// A settings file of any bytes, as the game finds it at start: the store reads it, or sets it
// aside and starts empty, or (a file it cannot read) leaves it exactly as it is; when it writes,
// it keeps what it wrote. Damaged pages, rows of the wrong type and tables of another shape must
// never crash it or lose a value flushed after.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Log.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, removed when it exits.
struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Folder() {
    static const ScratchFolder folder{[] {
        // In memory where there is a tmpfs for it: every flush syncs, and disks make that slow.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string templ = (base / "vantor-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(templ.data())) __builtin_trap();
        return fs::path(templ);
    }()};
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantor;
    static bool quiet = (Log::SetQuiet(true), true);
    (void)quiet;
    const fs::path& dir = Folder();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    const std::string path = (dir / "settings.db").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        SqliteSettingsStore s(path);
        // A file the store could not read (a format it does not know) is left exactly as it was.
        if (s.KeepsChangesInMemory()) {
            std::ifstream in(path, std::ios::binary);
            const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (now != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
            return 0;
        }
        for (const auto& [key, value] : s.Values())
            if (!s.HasKey(key) || value.index() > 2) __builtin_trap();
        s.SetInt("fuzzProbe", 4040);
        s.SetString("fuzzText", std::string("a\0b", 3));
        if (!s.Flush()) __builtin_trap();
    }
    const SqliteSettingsStore again(path, SqliteSettingsStore::Access::ReadOnly);
    if (again.GetInt("fuzzProbe") != 4040 || again.GetString("fuzzText") != std::string("a\0b", 3)) __builtin_trap();
    return 0;
}
