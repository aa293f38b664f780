// Settings store costs: a durable flush of a handful of changed keys on a real disk, opening a
// store file, and the in-memory get/set that every component's read or write pays.
#include <benchmark/benchmark.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SqliteSettingsStore.h"

using namespace vantor;
namespace fs = std::filesystem;

namespace {

constexpr long kTmpfsMagic = 0x01021994;

bool OnTmpfs(const fs::path& dir) {
    struct statfs st {};
    return ::statfs(dir.c_str(), &st) == 0 && static_cast<long>(st.f_type) == kTmpfsMagic;
}

// A scratch folder on a real disk: a commit costs nothing on tmpfs, so it would measure nothing.
class DiskFolder {
public:
    DiskFolder() {
        fs::path base = "/var/tmp";
        if (!fs::is_directory(base) || OnTmpfs(base)) base = Paths::ExecutableDir();
        path_ = base / ("vantor-bench-settings-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        static bool reported = false;
        if (!reported) vantor::bench::Figure("settings_bench_on_tmpfs", OnTmpfs(path_) ? 1 : 0);
        reported = true;
    }
    ~DiskFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::vector<std::string> GameKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("ProjectLevel_Diseno" + std::to_string(i));
    return keys;
}

void Populate(SettingsStore& s, const std::vector<std::string>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i % 3 == 0) s.SetInt(keys[i], static_cast<int>(i));
        if (i % 3 == 1) s.SetFloat(keys[i], static_cast<float>(i) * 0.25f);
        if (i % 3 == 2) s.SetString(keys[i], "value " + std::to_string(i));
    }
}

// The store holds 200 keys; each flush commits 10 of them with new values.
void BM_SqliteFlush10ChangedKeys(benchmark::State& state) {
    DiskFolder dir;
    SqliteSettingsStore store(dir.File("settings.db"));
    const auto keys = GameKeys(200);
    Populate(store, keys);
    store.Flush();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 10; ++k) store.SetInt(keys[static_cast<size_t>((round * 10 + k) % 200)], round);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SqliteFlush10ChangedKeys)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Start-up: open, check and load a store of 200 keys.
void BM_SqliteOpen200Keys(benchmark::State& state) {
    DiskFolder dir;
    const std::string path = dir.File("settings.db");
    {
        SqliteSettingsStore seed(path);
        Populate(seed, GameKeys(200));
    }
    for (auto _ : state) {
        SqliteSettingsStore store(path);
        benchmark::DoNotOptimize(store.HasKey("ProjectLevel_Diseno0"));
    }
}
BENCHMARK(BM_SqliteOpen200Keys)->Unit(benchmark::kMillisecond);

template <class Store>
void BM_GetInt(benchmark::State& state) {
    Store store;
    const auto keys = GameKeys(200);
    Populate(store, keys);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i], -1));
        i = (i + 3) % 200;
    }
}

template <class Store>
void BM_SetInt(benchmark::State& state) {
    Store store;
    const auto keys = GameKeys(200);
    Populate(store, keys);
    size_t i = 0;
    int v = 0;
    for (auto _ : state) {
        store.SetInt(keys[i], ++v);
        i = (i + 3) % 200;
    }
}

BENCHMARK_TEMPLATE(BM_GetInt, MemorySettingsStore);
BENCHMARK_TEMPLATE(BM_SetInt, MemorySettingsStore);

// The SQLite store's reads and writes stay in memory too; its writes also record the change.
struct SqliteInDiskFolder : SqliteSettingsStore {
    static DiskFolder& Folder() {
        static DiskFolder dir;
        return dir;
    }
    SqliteInDiskFolder() : SqliteSettingsStore(Folder().File("getset.db")) {}
    ~SqliteInDiskFolder() override { DeleteAll(); }
};
BENCHMARK_TEMPLATE(BM_GetInt, SqliteInDiskFolder);
BENCHMARK_TEMPLATE(BM_SetInt, SqliteInDiskFolder);

}  // namespace
