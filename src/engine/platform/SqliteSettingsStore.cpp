#include "engine/platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "core/Log.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace vantor {
namespace {

// One row per key. Floats are kept as their 32-bit pattern in an integer: SQLite's REAL would
// turn NaN into NULL and may fold -0.0 into 0, and the store promises exact round trips.
constexpr const char* kCreateSchema =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

class Statement {
public:
    Statement(sqlite3* db, const char* sql, int& rc) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    std::string what = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && what != msg) what += std::string(": ") + msg;
    }
    return what;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ColumnString(sqlite3_stmt* s, int col) {
    const void* p = sqlite3_column_blob(s, col);
    const int n = sqlite3_column_bytes(s, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// A row as stored, or nullopt when its type tag and value do not agree.
std::optional<SettingValue> DecodeRow(sqlite3_stmt* s) {
    const std::string type = ColumnString(s, 1);
    const int valueType = sqlite3_column_type(s, 2);
    if (type == "string" && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) return ColumnString(s, 2);
    if (valueType != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (type == "int" && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
    if (type == "float" && v >= 0 && v <= std::numeric_limits<uint32_t>::max())
        return std::bit_cast<float>(static_cast<uint32_t>(v));
    return std::nullopt;
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsEmptyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// The first fault of a quick_check verdict, without the "*** in database main ***" heading that
// SQLite puts before the faults of each database.
std::string FirstFault(const std::string& verdict) {
    size_t start = 0;
    while (start < verdict.size()) {
        const size_t end = std::min(verdict.find('\n', start), verdict.size());
        const std::string line = verdict.substr(start, end - start);
        if (!line.empty() && line.rfind("***", 0) != 0) return line.substr(0, 160);
        start = end + 1;
    }
    return "no detail given";
}

// The file format write version of an SQLite file (byte 18 of its header), or 0 when the file
// does not begin with SQLite's header (a damaged file, found as such when it is read).
int WriteVersion(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[19] = {};
    if (!in.read(header, sizeof header) || std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16))
        return 0;
    return static_cast<unsigned char>(header[18]);
}

}  // namespace

std::string SqliteSettingsStore::DefaultPath() { return Paths::DataFolder() + "/settings.db"; }

SqliteSettingsStore::SqliteSettingsStore() : SqliteSettingsStore(DefaultPath()) {}

SqliteSettingsStore::SqliteSettingsStore(std::string path, Access access, int busyTimeoutMs)
    : path_(std::move(path)), access_(access), busyTimeoutMs_(busyTimeoutMs) {
    if (access_ == Access::ReadOnly) {
        std::map<std::string, SettingValue> loaded;
        int skipped = 0;
        if (Exists(path_)) ReadFallback(loaded, skipped);
        values_ = std::move(loaded);
        return;
    }
    std::string reason;
    if (EnsureOpen(reason) || KeepsChangesInMemory()) return;
    if (loadedOnce_)
        ReportFailure("Settings store " + path_ + " cannot be written (" + reason +
                      "); its values are read, changes stay in memory until it can be");
    else
        ReportFailure("Settings store " + path_ + " cannot be opened (" + reason + "); keeping settings in memory");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (HasPendingChanges() && !KeepsChangesInMemory()) Flush();
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteSettingsStore::ReportFailure(const std::string& message) {
    if (failureReported_) return;
    Log::Error(message);
    failureReported_ = true;
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void SqliteSettingsStore::Set(const std::string& key, SettingValue value) {
    pending_[key] = value;
    values_[key] = std::move(value);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    pending_[key] = std::nullopt;
}

void SqliteSettingsStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool SqliteSettingsStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (KeepsChangesInMemory()) {
        // Said once already, when the store was opened.
        if (access_ == Access::ReadOnly)
            ReportFailure("Settings store " + path_ + " was opened read-only; changes kept in memory");
        return false;
    }
    std::string reason;
    bool damaged = false;
    if (EnsureOpen(reason)) {
        if (Commit(reason, damaged)) {
            failureReported_ = false;
            return true;
        }
        if (damaged) {
            // The file went bad while open: set it aside and write everything held here to a new one.
            Close();
            if (MoveAside(reason)) {
                pending_.clear();
                for (const auto& [k, v] : values_) pending_[k] = v;
                clearAll_ = false;
                if (EnsureOpen(reason) && Commit(reason, damaged)) {
                    failureReported_ = false;
                    return true;
                }
            }
        }
    }
    if (!KeepsChangesInMemory())
        ReportFailure("Settings store " + path_ + " flush failed (" + reason + "); changes kept in memory");
    return false;
}

bool SqliteSettingsStore::AcquireLock(std::string& reason) {
    if (lockFd_ >= 0) return true;
    const std::string lockPath = path_ + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left by a user who alone may write it still locks; so does one in a read-only folder.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot open " + lockPath + ": " + std::generic_category().message(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            inUseElsewhere_ = true;
            reason = "in use by another instance of the game";
        } else {
            reason = "cannot lock " + lockPath + ": " + std::generic_category().message(err);
        }
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool SqliteSettingsStore::EnsureOpen(std::string& reason) {
    if (db_) return true;
    if (KeepsChangesInMemory()) {
        reason = inUseElsewhere_ ? "in use by another instance of the game" : "the file could not be read";
        return false;
    }
    std::map<std::string, SettingValue> loaded;
    int skipped = 0;
    OpenResult r = OpenResult::Failed;
    if (!AcquireLock(reason)) {
        // Without the lock nothing is written, but what the file holds is still read.
        if (!loadedOnce_ && Exists(path_)) ReadFallback(loaded, skipped);
        if (inUseElsewhere_)
            Log::Warning("Settings store " + path_ + " is in use by another instance of the game; reading it, "
                         "changes stay in memory");
    } else {
        r = TryOpen(reason, loaded, skipped);
        if (r == OpenResult::Damaged) {
            Close();
            if (!MoveAside(reason)) {
                reason = "damaged file could not be moved aside";
                return false;
            }
            loaded.clear();
            skipped = 0;
            r = TryOpen(reason, loaded, skipped);
        }
        // A file that refuses writing (a read-only file or folder, a full disk) is still read, so
        // saved values stay visible; one that cannot even be read is never written over.
        if (r == OpenResult::Failed && !loadedOnce_ && Exists(path_)) ReadFallback(loaded, skipped);
    }
    if (skipped > 0) Log::Warning("Settings store " + path_ + ": skipped " + std::to_string(skipped) + " unreadable entries");
    // Keys written or deleted in memory before the file could be opened win over the file.
    if (!clearAll_)
        for (auto& [k, v] : loaded)
            if (!values_.count(k) && !pending_.count(k)) values_.emplace(k, std::move(v));
    if (r != OpenResult::Ok) {
        Close();
        return false;
    }
    return true;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(std::string& reason,
                                                              std::map<std::string, SettingValue>& loaded,
                                                              int& skipped) {
    if (!Exists(path_)) {
        // A journal left without its database would be replayed into the new file.
        if (Exists(path_ + "-wal") && !MoveAside("journal without its database")) {
            reason = "stale journal could not be moved aside";
            return OpenResult::Failed;
        }
        if (!CreateFresh(reason)) return OpenResult::Failed;
    }
    // No CREATE flag: a file that vanished since the check must not come back empty and unnoticed.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        reason = Describe(db_, rc);
        return OpenResult::Failed;
    }
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }
    // A file whose header asks for a newer writer (write version above 2, byte 18) is read but
    // never written by SQLite: it is kept as it is, as a read-only file would be, for good.
    if (WriteVersion(path_) > 2) {
        newerFormat_ = true;
        reason = "its file format is newer than this game writes";
        Log::Warning("Settings store " + path_ + ": " + reason +
                     "; reading it, changes stay in memory and the file is left as it is");
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    auto fail = [&](int code) {
        reason = Describe(db_, code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };

    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    // Nothing is written to the file until it has passed every check: a file set aside must be
    // the one that was found.
    const OpenResult checked = CheckAndLoad(db_, reason, loaded, skipped);
    if (checked != OpenResult::Ok) return checked;
    loadedOnce_ = true;
    if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
    return OpenResult::Ok;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::CheckAndLoad(sqlite3* db, std::string& reason,
                                                                   std::map<std::string, SettingValue>& loaded,
                                                                   int& skipped) {
    int rc = SQLITE_OK;
    auto fail = [&](int code) {
        reason = Describe(db, code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    {
        Statement check(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        const std::string verdict = ColumnString(check.get(), 0);
        if (verdict != "ok") {
            // The verdict lists every fault found; the first says enough for one log line.
            reason = "failed its integrity check: " + FirstFault(verdict);
            return OpenResult::Damaged;
        }
    }
    {
        Statement columns(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid", rc);
        if (rc != SQLITE_OK) return fail(rc);
        std::string shape;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            shape += ColumnString(columns.get(), 0) + (sqlite3_column_int(columns.get(), 1) ? "*" : "") + ",";
        if (rc != SQLITE_DONE) return fail(rc);
        if (shape != "key*,type,value,") {
            reason = shape.empty() ? "no settings table" : "unexpected settings table (" + shape + ")";
            return OpenResult::Damaged;
        }
    }
    {
        Statement rows(db, "SELECT key, type, value FROM settings", rc);
        if (rc != SQLITE_OK) return fail(rc);
        std::map<std::string, SettingValue> read;
        int bad = 0;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            if (auto v = DecodeRow(rows.get()))
                read[ColumnString(rows.get(), 0)] = std::move(*v);
            else
                ++bad;
        }
        if (rc != SQLITE_DONE) return fail(rc);
        loaded = std::move(read);
        skipped = bad;
    }
    return OpenResult::Ok;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::ReadWithoutWriting(std::map<std::string, SettingValue>& loaded,
                                                                          int& skipped, std::string& reason) {
    // A file with a journal must have it replayed, which needs SQLite's shared-memory file
    // beside it. An empty journal holds nothing to replay, and when no other store can be
    // writing (this one holds the lock, or none can take it) the file is read as it stands.
    const bool journal = Exists(path_ + "-wal");
    const bool asItStands = !journal || (IsEmptyFile(path_ + "-wal") && !inUseElsewhere_ && access_ == Access::ReadWrite);
    std::string uri = "file:";
    for (const char c : path_) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    OpenResult result = OpenResult::Failed;
    for (const bool immutable : {false, true}) {
        if (immutable && !asItStands) break;
        if (!immutable && !journal) continue;
        sqlite3* db = nullptr;
        const std::string full = uri + (immutable ? "?immutable=1" : "?mode=ro");
        const int rc = sqlite3_open_v2(full.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, busyTimeoutMs_);
            result = CheckAndLoad(db, reason, loaded, skipped);
        } else {
            reason = Describe(db, rc);
        }
        sqlite3_close(db);
        if (result == OpenResult::Ok) {
            loadedOnce_ = true;
            break;
        }
    }
    return result;
}

void SqliteSettingsStore::ReadFallback(std::map<std::string, SettingValue>& loaded, int& skipped) {
    std::string reason;
    const OpenResult r = ReadWithoutWriting(loaded, skipped, reason);
    // A damaged file is not frozen: it is set aside as soon as it can be moved.
    if (r == OpenResult::Ok || (r == OpenResult::Damaged && access_ == Access::ReadWrite)) return;
    unreadable_ = true;
    Log::Error("Settings store " + path_ + " cannot be read (" + reason +
               "); keeping settings in memory and leaving the file as it is");
}

bool SqliteSettingsStore::CreateFresh(std::string& reason) {
    // Built beside the target and renamed into place, so that a kill during creation never
    // leaves a half-made file where the store is expected.
    const std::string tmp = path_ + ".creating";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(tmp + suffix, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Exec(db, kCreateSchema);
    if (rc != SQLITE_OK) reason = Describe(db, rc);
    const int closeRc = sqlite3_close(db);
    if (rc == SQLITE_OK && closeRc != SQLITE_OK) {
        rc = closeRc;
        reason = sqlite3_errstr(closeRc);
    }
    if (rc == SQLITE_OK && !SyncPath(tmp, O_RDONLY)) {
        rc = SQLITE_IOERR;
        reason = "cannot sync " + tmp;
    }
    if (rc == SQLITE_OK && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        rc = SQLITE_IOERR;
        reason = "cannot rename " + tmp + ": " + std::generic_category().message(errno);
    }
    if (rc != SQLITE_OK) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(tmp + suffix, ec);
        return false;
    }
    SyncPath(fs::path(path_).parent_path().empty() ? "." : fs::path(path_).parent_path().string(),
             O_RDONLY | O_DIRECTORY);
    return true;
}

bool SqliteSettingsStore::MoveAside(const std::string& reason) {
    std::string target = path_ + ".damaged-" + UtcStamp();
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n)
        target = path_ + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    std::error_code ec;
    if (Exists(path_)) fs::rename(path_, target, ec);
    if (!ec && Exists(path_ + "-wal")) fs::rename(path_ + "-wal", target + "-wal", ec);
    if (ec) {
        Log::Error("Settings store " + path_ + " is damaged (" + reason + ") and cannot be moved aside: " +
                   ec.message());
        return false;
    }
    const std::string moved = Exists(target) ? target : target + "-wal";
    fs::remove(path_ + "-shm", ec);
    Log::Warning("Settings store " + path_ + " is damaged (" + reason + "); moved aside to " + moved +
                 ", starting empty");
    return true;
}

bool SqliteSettingsStore::Commit(std::string& reason, bool& damaged) {
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        if (clearAll_) rc = Exec(db_, "DELETE FROM settings");
        int rcUpsert = SQLITE_OK, rcDelete = SQLITE_OK;
        Statement upsert(db_, kUpsert, rcUpsert);
        Statement erase(db_, kDelete, rcDelete);
        if (rc == SQLITE_OK) rc = rcUpsert != SQLITE_OK ? rcUpsert : rcDelete;
        for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
            const std::string& key = it->first;
            sqlite3_stmt* s = it->second ? upsert.get() : erase.get();
            sqlite3_reset(s);
            sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            if (it->second) {
                const SettingValue& v = *it->second;
                if (const int* i = std::get_if<int>(&v)) {
                    sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
                    sqlite3_bind_int64(s, 3, *i);
                } else if (const float* f = std::get_if<float>(&v)) {
                    sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
                    sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
                } else {
                    const std::string& str = std::get<std::string>(v);
                    sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
                    sqlite3_bind_text64(s, 3, str.data(), str.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
            rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    }
    if (rc == SQLITE_OK) {
        pending_.clear();
        clearAll_ = false;
        return true;
    }
    reason = Describe(db_, rc);
    damaged = IsDamage(rc);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    // A file made read-only while open: the next flush opens it again, in case it was given back.
    if ((rc & 0xff) == SQLITE_READONLY) Close();
    return false;
}

void SqliteSettingsStore::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace vantor
