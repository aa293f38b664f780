// The settings store kept in an SQLite file in the data folder, the one the game uses for real.
//
// Reads and writes go to memory; Flush() commits every pending change in one durable transaction
// (WAL, synchronous=FULL), so a kill at any moment keeps every flushed value. A file that is not
// a settings database is renamed aside with a ".damaged-<timestamp>" suffix and the store starts
// empty. The destructor flushes what is pending.
//
// A file is never written over unless its values were read first: one that cannot be read (no
// permission, a full disk) is left alone for the life of the store, whose changes stay in memory.
// One that can be read but not written (a read-only file or folder) keeps its values, and the
// changes wait in memory until a flush gets through. Only one store in all processes writes a file:
// it holds an exclusive lock on "<file>.lock"; another store of the same file (a second instance of
// the game) reads it and keeps its changes in memory. Each of these conditions is logged once.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/MemorySettingsStore.h"

struct sqlite3;

namespace vantor {

class SqliteSettingsStore : public SettingsStore {
public:
    // ReadOnly: for tools that only read settings; nothing is created, moved or written.
    enum class Access { ReadWrite, ReadOnly };

    SqliteSettingsStore();  // Paths::DataFolder() + "/settings.db"
    // busyTimeoutMs bounds how long a flush waits for another connection holding SQLite's lock.
    explicit SqliteSettingsStore(std::string path, Access access = Access::ReadWrite, int busyTimeoutMs = 2000);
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
    // Every key with its value, as the store holds them now.
    const std::map<std::string, SettingValue>& Values() const { return values_; }
    // Changes not yet committed to the file.
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }
    // Another store (usually another instance of the game) holds the file: this one read it and
    // never writes it.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    // This store never writes its file: it is read-only, the file is in use elsewhere, or it
    // could not be read.
    bool KeepsChangesInMemory() const {
        return access_ == Access::ReadOnly || inUseElsewhere_ || unreadable_ || newerFormat_;
    }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    void Set(const std::string& key, SettingValue value);
    bool EnsureOpen(std::string& reason);
    bool AcquireLock(std::string& reason);
    OpenResult TryOpen(std::string& reason, std::map<std::string, SettingValue>& loaded, int& skipped);
    static OpenResult CheckAndLoad(sqlite3* db, std::string& reason, std::map<std::string, SettingValue>& loaded,
                                   int& skipped);
    OpenResult ReadWithoutWriting(std::map<std::string, SettingValue>& loaded, int& skipped, std::string& reason);
    void ReadFallback(std::map<std::string, SettingValue>& loaded, int& skipped);
    bool CreateFresh(std::string& reason);
    bool MoveAside(const std::string& reason);
    bool Commit(std::string& reason, bool& damaged);
    void ReportFailure(const std::string& message);
    void Close();

    std::string path_;
    Access access_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;              // holds the exclusive lock on path_ + ".lock" while >= 0
    bool inUseElsewhere_ = false;  // another store held the lock when this one asked for it
    bool unreadable_ = false;      // the file exists but could not be read: never write it
    bool newerFormat_ = false;     // SQLite reads the file but its format forbids writing it: never write it
    bool failureReported_ = false; // the current outage has had its log line
    std::map<std::string, SettingValue> values_;
    // Key -> the value to write, or nullopt for a delete. Cleared by a successful flush.
    std::map<std::string, std::optional<SettingValue>> pending_;
    bool loadedOnce_ = false;  // the file's rows have been read into values_
    bool clearAll_ = false;  // DeleteAll() since the last flush: the next flush empties the table first
};

}  // namespace vantor
