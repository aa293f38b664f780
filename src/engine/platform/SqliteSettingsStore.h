// The settings store kept in an SQLite file in the data folder, the one the game uses for real.
//
// Reads and writes go to memory; Flush() commits every pending change in one durable transaction
// (WAL, synchronous=FULL), so a kill at any moment keeps every flushed value. A file that is not
// a readable settings database is renamed aside with a ".damaged-<timestamp>" suffix and the store
// starts empty. The destructor flushes what is pending.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/MemorySettingsStore.h"

struct sqlite3;

namespace vantor {

class SqliteSettingsStore : public SettingsStore {
public:
    SqliteSettingsStore();  // Paths::DataFolder() + "/settings.db"
    // busyTimeoutMs bounds how long a flush waits for another process holding the file's lock.
    explicit SqliteSettingsStore(std::string path, int busyTimeoutMs = 2000);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    static std::string DefaultPath();

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    void SetInt(const std::string& key, int value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Set(key, value); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override;

    const std::string& path() const { return path_; }
    // Changes not yet committed to the file.
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    void Set(const std::string& key, SettingValue value);
    bool EnsureOpen(std::string& reason);
    OpenResult TryOpen(std::string& reason, std::map<std::string, SettingValue>& loaded, int& skipped);
    static OpenResult CheckAndLoad(sqlite3* db, std::string& reason, std::map<std::string, SettingValue>& loaded,
                                   int& skipped);
    void ReadWithoutWriting(std::map<std::string, SettingValue>& loaded, int& skipped);
    bool CreateFresh(std::string& reason);
    bool MoveAside(const std::string& reason);
    bool Commit(std::string& reason, bool& damaged);
    void Close();

    std::string path_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    std::map<std::string, SettingValue> values_;
    // Key -> the value to write, or nullopt for a delete. Cleared by a successful flush.
    std::map<std::string, std::optional<SettingValue>> pending_;
    bool loadedOnce_ = false;  // the file's rows have been read into values_
    bool clearAll_ = false;  // DeleteAll() since the last flush: the next flush empties the table first
};

}  // namespace vantor
