/*
 * Puts the settings store through killed processes, damaged files, refused access, full disks and
 * locks, and checks what a store opened afterwards reads and logs. The usual path is a forked
 * child that opens a store, changes it and ends without running destructors, after which the
 * parent opens the same file and compares values. LogCapture matters as much as the values: a
 * healthy open must be silent and an outage gets one line. Signals, size limits and played
 * refusals are set in children because they apply to a whole process. One store at a time may
 * write a file, so a store is closed before the next opens unless the second one needs only to
 * read.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <thread>

#include "core/Log.h"
#include "RefusedAccess.h"
#include "TempDir.h"
#include "support/PermissionBits.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Runs fn in a child process, which ends it with _exit (no destructors run, as in a killed game).
// Returns the child's exit code.
int RunAndDie(const std::function<void()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // `fn` is expected to call _exit with its own code; 99 shows that it returned instead.
        fn();
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that was killed by a signal has no exit code and gives -1, which no caller expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Key(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

// Counts lines that contain the fragment, not occurrences, so a line that has it twice adds one.
int CountLines(const LogCapture& cap, const std::string& fragment) {
    int n = 0;
    for (const auto& l : cap.Lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

// Finds files by the start of their name, as the rest of the name differs from one damaged file to
// the next.
std::vector<fs::path> DamagedFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) out.push_back(e.path());
    return out;
}

// Runs SQL past the store, to make files that it did not write. A failed ASSERT here leaves just
// this helper; the calling test goes on.
void Sql(const std::string& path, const std::string& script) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Expected content of one key after reopening: absent, or a value of one type.
struct Expect {
    std::string key;
    // Empty means that the key must be absent, which is not the same as holding an empty string or
    // zero.
    std::optional<SettingValue> value;
};

// Reads each key through the getter of its expected type. A failed ASSERT ends the check of the
// remaining keys but not the test.
void CheckStore(const SqliteSettingsStore& s, const std::vector<Expect>& expected) {
    for (const Expect& e : expected) {
        SCOPED_TRACE("key " + e.key);
        if (!e.value) {
            EXPECT_FALSE(s.HasKey(e.key));
            continue;
        }
        ASSERT_TRUE(s.HasKey(e.key));
        if (const int* i = std::get_if<int>(&*e.value)) {
            // A getter returns the default for a value of another type, and none of the expected
            // values is -999, so a changed type fails here.
            EXPECT_EQ(s.GetInt(e.key, -999), *i);
        } else if (const float* f = std::get_if<float>(&*e.value)) {
            // Compares bits, because NaN is unequal to itself and -0.0 equals 0.0: with == the
            // first would always fail and a lost sign would pass.
            EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(e.key, -999.0f)), std::bit_cast<uint32_t>(*f));
        } else {
            const std::string& str = std::get<std::string>(*e.value);
            const std::string got = s.GetString(e.key, "?");
            // Reports lengths only, which keeps a 200000-character value out of the message.
            EXPECT_TRUE(got == str) << "length " << got.size() << " instead of " << str.size();
        }
    }
}

// Each case changes a store in a child that then dies, and the parent checks which changes reached
// the file.
TEST(SqliteSettingsStore, OnlyFlushedChangesOutliveTheProcess) {
    struct Case {
        const char* name;
        std::function<void(SqliteSettingsStore&)> beforeDeath;
        std::vector<Expect> afterReopen;
        bool cleanShutdown = false;  // the store is destroyed before the process dies
    };
    const std::vector<Case> cases = {
        {"unflushed writes are lost",
         [](SqliteSettingsStore& s) {
             s.SetInt("coins", 5);
             s.SetFloat("volume", 0.5f);
             s.SetString("skin", "red");
         },
         {{"coins", {}}, {"volume", {}}, {"skin", {}}}},
        {"flushed writes stay",
         [](SqliteSettingsStore& s) {
             s.SetInt("coins", 5);
             s.SetFloat("volume", 0.5f);
             s.SetString("skin", "red");
             // In the child a failed ASSERT just returns from this lambda and is recorded in the
             // child's copy of the results. The exit code computed below carries it to the parent.
             ASSERT_TRUE(s.Flush());
         },
         {{"coins", 5}, {"volume", 0.5f}, {"skin", std::string("red")}}},
        {"a later unflushed write leaves the flushed value",
         [](SqliteSettingsStore& s) {
             s.SetInt("coins", 5);
             ASSERT_TRUE(s.Flush());
             s.SetInt("coins", 6);
             s.SetString("coins2", "x");
         },
         {{"coins", 5}, {"coins2", {}}}},
        {"flushed delete stays deleted, unflushed delete is lost",
         [](SqliteSettingsStore& s) {
             s.SetInt("a", 1);
             s.SetInt("b", 2);
             ASSERT_TRUE(s.Flush());
             s.DeleteKey("a");
             ASSERT_TRUE(s.Flush());
             // The delete is pending when the process dies, so b must still read 2.
             s.DeleteKey("b");
         },
         {{"a", {}}, {"b", 2}}},
        {"set then delete before a flush writes nothing",
         [](SqliteSettingsStore& s) {
             s.SetInt("a", 1);
             s.DeleteKey("a");
             ASSERT_TRUE(s.Flush());
         },
         {{"a", {}}}},
        {"delete all then set keeps only the new key",
         [](SqliteSettingsStore& s) {
             s.SetInt("a", 1);
             s.SetInt("b", 2);
             ASSERT_TRUE(s.Flush());
             s.DeleteAll();
             // The order matters: the set comes after DeleteAll and must survive it within the
             // same flush.
             s.SetInt("c", 3);
             ASSERT_TRUE(s.Flush());
         },
         {{"a", {}}, {"b", {}}, {"c", 3}}},
        {"a clean shutdown flushes what is pending",
         [](SqliteSettingsStore& s) {
             s.SetInt("a", 1);
             ASSERT_TRUE(s.Flush());
             s.SetInt("a", 2);
             s.SetString("tutorialComplete", "1");
             // "gone" was put in the file by the seed store, so this delete has something on disk
             // to remove.
             s.DeleteKey("gone");
         },
         {{"a", 2}, {"tutorialComplete", std::string("1")}, {"gone", {}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("settings.db");
        {
            // Closed at the end of the block, so the child's store is the only one on the file.
            SqliteSettingsStore seed(path);
            seed.SetInt("gone", 1);
            ASSERT_TRUE(seed.Flush());
        }
        EXPECT_EQ(RunAndDie([&] {
                      const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
                      // The parent cannot see assertions that fail in the child. The child
                      // therefore compares the number of recorded results before and after, and
                      // exits with 1 if any were added.
                      const int partsBefore = result->total_part_count();
                      // Held by pointer so that one case can destroy it on purpose. In the others
                      // _exit skips the destructor, which would otherwise flush the pending
                      // changes.
                      auto s = std::make_unique<SqliteSettingsStore>(path);
                      c.beforeDeath(*s);
                      if (c.cleanShutdown) s.reset();
                      ::_exit(result->total_part_count() != partsBefore);  // with the store still open
                  }),
                  0);
        LogCapture cap;
        SqliteSettingsStore reopened(path);
        CheckStore(reopened, c.afterReopen);
        // Opening after an abrupt death is normal and must log nothing. The message is evaluated
        // on failure only, when there is a first line to show.
        EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
    }
}

TEST(SqliteSettingsStore, KeysKeepOneTypeAndValuesRoundTripExactly) {
    const std::string big(200000, 'z');
    // Values and keys at the edges: limits of int and float, a NaN with its own payload, embedded
    // NULs, quotes and SQL text. 3.0f and "42" must not come back as ints, and the empty string is
    // a valid key.
    const std::vector<Expect> values = {
        {"int_min", std::numeric_limits<int>::min()},
        {"int_max", std::numeric_limits<int>::max()},
        {"int_zero", 0},
        {"f_tenth", 0.1f},
        {"f_neg_zero", -0.0f},
        {"f_denormal", std::numeric_limits<float>::denorm_min()},
        {"f_max", std::numeric_limits<float>::max()},
        {"f_lowest", std::numeric_limits<float>::lowest()},
        {"f_inf", -std::numeric_limits<float>::infinity()},
        {"f_nan", std::bit_cast<float>(0x7fc01234u)},
        {"f_integral", 3.0f},
        {"s_empty", std::string()},
        {"s_quote", std::string("it's \"quoted\"; DROP TABLE settings; --")},
        {"s_nul", std::string("a\0b", 3)},
        {"s_utf8", std::string("ñandú €𝄞")},
        {"s_big", big},
        {"s_number", std::string("42")},
        {"", std::string("empty key")},
        {"key'); DELETE FROM settings; --", 7},
        {std::string("k\0ey", 4), 8},
        {"clé", 9},
    };
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        SqliteSettingsStore s(path);
        // Each value goes through the setter of the type it holds; the other two branches are
        // dropped at compile time.
        for (const Expect& e : values)
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) s.SetInt(e.key, v);
                    if constexpr (std::is_same_v<T, float>) s.SetFloat(e.key, v);
                    if constexpr (std::is_same_v<T, std::string>) s.SetString(e.key, v);
                },
                *e.value);
        // Checked before the flush, from memory, and again from the file once the store has been
        // reopened.
        CheckStore(s, values);
        ASSERT_TRUE(s.Flush());
    }
    SqliteSettingsStore s(path);
    CheckStore(s, values);

    // Reading as another type gives the caller's default, as for a missing key.
    EXPECT_EQ(s.GetInt("s_number", -1), -1);
    // No conversion takes place, not even from int to float: the default comes back.
    EXPECT_EQ(s.GetFloat("int_max", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("f_tenth", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("missing", 77), 77);
    EXPECT_EQ(s.GetString("missing"), "");

    // A new write of another type replaces the type, in memory and on disk.
    s.SetFloat("int_zero", 2.5f);
    s.SetString("f_tenth", "text");
    ASSERT_TRUE(s.Flush());
    // `s` is still open and holds the file, so this store can do no more than read it, which is
    // enough here.
    SqliteSettingsStore again(path);
    EXPECT_EQ(again.GetInt("int_zero", -1), -1);
    EXPECT_EQ(again.GetFloat("int_zero"), 2.5f);
    EXPECT_EQ(again.GetString("f_tenth"), "text");
    // The float written earlier must be gone, not kept beside the new string.
    EXPECT_EQ(again.GetFloat("f_tenth", -1.0f), -1.0f);
}

// Builds a valid database and returns its bytes. The value of key i is 100 copies of one letter,
// going round the alphabet: key0 holds a, key1 holds b and key26 holds a again.
std::string MakeStoreBytes(const TempDir& scratch, int keys) {
    const std::string path = scratch.File("source.db");
    {
        SqliteSettingsStore s(path);
        for (int i = 0; i < keys; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        EXPECT_TRUE(s.Flush());
    }
    return test::ReadFile(path);  // closed cleanly: everything is in the main file
}

// For each kind of damage the store must keep the bad file under another name, say so once, and
// then work as a new one.
TEST(SqliteSettingsStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir scratch;
    const std::string good = MakeStoreBytes(scratch, 400);
    // Makes sure the file is longer than the 12288 bytes reached by the scribbling, and big enough
    // that a third of it is a real truncation.
    ASSERT_GT(good.size(), 40000u);
    // A fixed seed, so the same noise is written in every run.
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    std::string scribbled = good;
    // Overwrites bytes 4104 to 12287. The file header at the start stays intact, so the damage
    // lies further in, where a check of the header alone would miss it.
    for (size_t i = 4096 + 8; i < 4096 * 3; ++i) scribbled[i] = static_cast<char>(rng());

    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes", [&](const std::string& p) { test::WriteFile(p, noise); }},
        {"empty file", [&](const std::string& p) { test::WriteFile(p, ""); }},
        {"truncated database", [&](const std::string& p) { test::WriteFile(p, good.substr(0, good.size() / 3)); }},
        {"truncated inside the header", [&](const std::string& p) { test::WriteFile(p, good.substr(0, 60)); }},
        {"scribbled pages", [&](const std::string& p) { test::WriteFile(p, scribbled); }},
        {"another program's database",
         [&](const std::string& p) { Sql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);"); }},
        {"settings table of another shape",
         [&](const std::string& p) { Sql(p, "CREATE TABLE settings(name TEXT PRIMARY KEY, v INTEGER);"); }},
        {"journal without its database", [&](const std::string& p) { test::WriteFile(p + "-wal", noise); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("settings.db");
        c.make(path);
        // One case writes just a -wal file and no database, so the bytes to compare come from
        // there.
        const std::string original = test::ReadFile(fs::exists(path) ? path : path + "-wal");
        {
            LogCapture cap;
            SqliteSettingsStore s(path);
            // One line in all: the count of "damaged" lines and the total must both be 1.
            EXPECT_EQ(CountLines(cap, "damaged"), 1);
            EXPECT_EQ(cap.Lines().size(), 1u) << cap.Lines().back();
            EXPECT_FALSE(s.HasKey("key0"));
            const auto aside = DamagedFiles(dir.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(cap.Contains("moved aside to " + dir.File("settings.db.damaged-")));
            EXPECT_EQ(cap.Lines()[0].find("***"), std::string::npos) << cap.Lines()[0];
            // Moved aside byte for byte, so whatever can be saved from the file is still there.
            EXPECT_TRUE(test::ReadFile(aside[0].string()) == original);
            // The same store goes on to save into a new file, without having to be reopened.
            s.SetInt("coins", 12);
            EXPECT_TRUE(s.Flush());
        }
        LogCapture cap;
        SqliteSettingsStore s(path);
        EXPECT_EQ(s.GetInt("coins"), 12);
        EXPECT_TRUE(cap.Lines().empty());
        // The second open found a good file and moved nothing, so there is still a single file set
        // aside.
        EXPECT_EQ(DamagedFiles(dir.path()).size(), 1u);
    }
}

// Ends a forked child with `code`, first printing why and what the store logged.
[[noreturn]] void ChildFails(int code, const std::string& why, const LogCapture& cap) {
    // stderr is unbuffered, so the text is out before _exit, which flushes no streams. Ending this
    // way also skips the destructor of any open store, so no last flush follows.
    std::fprintf(stderr, "child: %s\n", why.c_str());
    for (const auto& line : cap.Lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    ::_exit(code);
}

// Whether the permission bits now on `path` refuse this process what `kind` says: root keeps
// overrides unless it could drop them, and some file systems ignore the bits.
bool BitsRefuse(test::RefusedAccess::Kind kind, const fs::path& path) {
    using Kind = test::RefusedAccess::Kind;
    // Tries the very access that should be refused: making a file in the folder, or opening the
    // file for writing or reading.
    const fs::path probe = path / ".probe";
    const int fd = kind == Kind::ReadOnlyFolder ? ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600)
                                                : ::open(path.c_str(), kind == Kind::ReadOnlyFile ? O_WRONLY : O_RDONLY);
    // Only EACCES counts as a refusal by the bits; another error says nothing about them.
    if (fd < 0) return errno == EACCES;
    ::close(fd);
    // The probe got through and made a file, which has to go again so that the folder is as it
    // was.
    if (kind == Kind::ReadOnlyFolder) ::unlink(probe.c_str());
    return false;
}

TEST(SqliteSettingsStore, FileThatCannotBeWrittenIsReadAndNeverWrittenOver) {
    using Kind = test::RefusedAccess::Kind;
    struct Case {
        const char* name;
        Kind kind;
        fs::perms restricted;    // the bits that refuse it, on the file or for a folder on the folder
        // -1 is the default passed to GetInt in the child, so it stands for "nothing was read".
        int readsAs;             // what "coins" reads while restricted
        const char* line;        // the one log line
        bool writesOnceLifted;   // the next flush after the restriction is lifted writes
    };
    const Case cases[] = {
        {"read-only file", Kind::ReadOnlyFile, fs::perms::owner_read, 7, "cannot be written (the file is read-only)", true},
        {"read-only folder", Kind::ReadOnlyFolder, fs::perms::owner_read | fs::perms::owner_exec, 7, "cannot be written", true},
        // Nothing was read, so the values held are defaults: writing them would lose the saved ones.
        {"file without permission", Kind::UnreadableFile, fs::perms::none, -1, "cannot be read", false},
    };
    // Each case is met twice: through the permission bits themselves, and through the refusals
    // they give played to SQLite, which hold wherever the bits cannot bind (root, some file systems).
    enum class Way { Bits, Played };
    // Differs from 0, from the codes given to ChildFails and from the 99 of RunAndDie, so the
    // parent can tell a skipped way from a failure.
    constexpr int kBitsDoNotBind = 10;
    for (const Case& c : cases) {
        for (const Way way : {Way::Bits, Way::Played}) {
            SCOPED_TRACE(std::string(c.name) + (way == Way::Bits ? ", permission bits" : ", refusals played"));
            TempDir dir;
            const fs::path folder = dir.path() / "data";
            fs::create_directory(folder);
            const std::string path = (folder / "settings.db").string();
            {
                // No explicit flush: the destructor at the end of the block writes coins = 7.
                SqliteSettingsStore s(path);
                s.SetInt("coins", 7);
            }
            const std::string before = test::ReadFile(path);
            const bool onFolder = c.kind == Kind::ReadOnlyFolder;
            // The folder case restricts the folder and leaves the file's own bits alone, so what
            // it refuses is new files beside the database.
            const fs::path restrictedPath = onFolder ? folder : fs::path(path);
            const fs::perms lifted = onFolder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
            // Runs in a child because played refusals and given-up capabilities last for the life
            // of the process.
            const int code = RunAndDie([&] {
                LogCapture cap;
                if (way == Way::Bits) {
                    // Root passes permission bits unless it gives up the capabilities that let it.
                    test::HonourPermissionBits();
                    fs::permissions(restrictedPath, c.restricted);
                    // Without this check a process that the bits do not bind would write the file,
                    // and the case would fail for no fault of the store.
                    if (!BitsRefuse(c.kind, restrictedPath)) ::_exit(kBitsDoNotBind);
                } else {
                    test::RefusedAccess::Refuse(c.kind, restrictedPath);
                }
                // Opened after the restriction is in place, so the store meets it from its first
                // access on.
                SqliteSettingsStore s(path);
                if (s.GetInt("coins", -1) != c.readsAs) ChildFails(3, "coins read wrong", cap);
                s.SetInt("coins", 8);
                // The second flush runs only if the first returned false, so passing this line
                // means that two flushes failed.
                if (s.Flush() || s.Flush()) ChildFails(4, "a flush got through", cap);
                // Opening and both failed flushes together may log one line, and it must be the
                // one for this kind of refusal.
                if (cap.Lines().size() != 1 || !cap.Contains(c.line)) ChildFails(5, "not the one line", cap);
                // A failed flush must leave the new value readable in memory.
                if (s.GetInt("coins") != 8) ChildFails(6, "the change was not kept", cap);
                if (way == Way::Bits)
                    fs::permissions(restrictedPath, lifted);
                else
                    test::RefusedAccess::Lift();
                // With access back, the two cases that had read 7 write 8. The unreadable one
                // still refuses, since it never learned what the file holds.
                if (s.Flush() != c.writesOnceLifted) ChildFails(7, "the flush after lifting", cap);
                ::_exit(0);
            });
            // Changed bits outlive the child, and a child that failed early did not lift them.
            // They are restored here so the parent can read the file and remove the folder.
            fs::permissions(folder, fs::perms::owner_all);
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            if (code == kBitsDoNotBind) {
                std::printf("[ NOTE     ] permission bits do not bind here (%s); the played refusals stand in\n", c.name);
                continue;
            }
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(DamagedFiles(folder).empty());
            if (!c.writesOnceLifted) {
                EXPECT_TRUE(test::ReadFile(path) == before);
            }
            // 8 where the flush after lifting was due to write, otherwise the 7 from the start.
            EXPECT_EQ(SqliteSettingsStore(path).GetInt("coins"), c.writesOnceLifted ? 8 : 7);
        }
    }
}

// A file whose header asks for a newer writer is one SQLite reads but will not write: its values
// are read, changes stay in memory, and the file is never touched (one line says so).
TEST(SqliteSettingsStore, FileOfANewerWriteFormatIsReadAndLeftAsItIs) {
    TempDir scratch;
    std::string bytes = MakeStoreBytes(scratch, 3);
    // The database header takes the first 100 bytes, so the byte changed next lies inside it.
    ASSERT_GT(bytes.size(), 100u);
    // The read version in the byte after it stays as it was, so SQLite still opens the file for
    // reading.
    bytes[18] = 3;  // file format write version
    const std::string path = scratch.File("settings.db");
    test::WriteFile(path, bytes);
    {
        LogCapture cap;
        SqliteSettingsStore s(path);
        EXPECT_EQ(CountLines(cap, "newer than this game writes"), 1);
        EXPECT_TRUE(s.KeepsChangesInMemory());
        // key1 was filled with the letter b, so the saved values are really read.
        EXPECT_EQ(s.GetString("key1"), std::string(100, 'b'));
        s.SetInt("fresh", 7);
        // The flush fails but the value stays readable from memory.
        EXPECT_FALSE(s.Flush());
        EXPECT_EQ(s.GetInt("fresh"), 7);
    }
    // Compared after the store is gone, so this covers its destructor as well as the flush.
    EXPECT_TRUE(test::ReadFile(path) == bytes);
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

TEST(SqliteSettingsStore, FullDiskNeverWritesDefaultsOverTheSavedValues) {
    // A file-size limit of 0 makes every write that grows a file fail, as a full disk does;
    // SQLite's shared-memory file then cannot be made, so a journal cannot be replayed.
    struct Case {
        const char* name;
        bool unreplayedJournal;  // the last writer was killed and its shared-memory file is gone
        int readsAs;
        int afterwards;          // "counter" in the file once space is back
    };
    // With a clean file the child reads 4040, adds one, and 4041 is saved once there is space.
    // With a journal it cannot replay, it reads the default 0 and holds 1; that must not replace
    // the saved 4040.
    const Case cases[] = {
        {"store closed cleanly", false, 4040, 4041},
        {"journal that needs replaying", true, 0, 4040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("settings.db");
        if (c.unreplayedJournal) {
            // The child exits with the store open, so its flushed value is still in the -wal file
            // and not yet in the main one.
            ASSERT_EQ(RunAndDie([&] {
                          SqliteSettingsStore s(path);
                          s.SetInt("counter", 4040);
                          ::_exit(s.Flush() ? 0 : 1);
                      }),
                      0);
            // Confirms that there is a journal to replay; without one the case would test nothing.
            ASSERT_GT(fs::file_size(path + "-wal"), 0u);
            // The next store has to make this file anew, which the size limit then prevents.
            fs::remove(path + "-shm");
        } else {
            SqliteSettingsStore s(path);
            s.SetInt("counter", 4040);
        }
        EXPECT_EQ(RunAndDie([&] {
                      LogCapture cap;
                      ::signal(SIGXFSZ, SIG_IGN);
                      rlimit limit{};
                      ::getrlimit(RLIMIT_FSIZE, &limit);
                      // Just the soft limit drops to 0; the hard one is kept so that the child can
                      // raise it again.
                      const rlimit full{0, limit.rlim_max};
                      if (::setrlimit(RLIMIT_FSIZE, &full) != 0) ChildFails(2, "no file-size limit", cap);
                      SqliteSettingsStore s(path);
                      if (s.GetInt("counter") != c.readsAs) ChildFails(3, "counter read wrong", cap);
                      // Builds on what was read, so a wrong start value would show up in the file
                      // afterwards.
                      s.SetInt("counter", s.GetInt("counter") + 1);
                      if (s.Flush() || s.Flush()) ChildFails(4, "a flush got through a full disk", cap);
                      if (cap.Lines().size() != 1) ChildFails(5, "not one line", cap);
                      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails(6, "limit not lifted", cap);
                      // The result is not checked, because it depends on the case; the parent
                      // reads the outcome from the file.
                      s.Flush();
                      ::_exit(0);  // and the destructor's flush, as the game's exit has one
                  }),
                  0);
        LogCapture cap;
        SqliteSettingsStore reopened(path);
        // Reopened without any limit, the journal can be replayed, and the store must show the
        // saved value and log nothing.
        EXPECT_EQ(reopened.GetInt("counter"), c.afterwards);
        EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
        EXPECT_TRUE(DamagedFiles(dir.path()).empty());
    }
}

TEST(SqliteSettingsStore, SecondStoreOfTheFileReadsItAndNeverWrites) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    // Stays open for the whole test, and as the first to open the file it is the one that may
    // write.
    SqliteSettingsStore first(path);
    first.SetInt("coins", 5);
    ASSERT_TRUE(first.Flush());
    {
        LogCapture cap;
        SqliteSettingsStore second(path);
        EXPECT_TRUE(second.InUseElsewhere());
        EXPECT_EQ(CountLines(cap, "in use by another instance"), 1);
        // Reads what the first store had flushed, so being second does not mean starting empty.
        EXPECT_EQ(second.GetInt("coins"), 5);
        second.SetInt("coins", 6);
        EXPECT_FALSE(second.Flush());
        // The first store must still be able to write while the second is open.
        first.SetInt("coins", 7);
        EXPECT_TRUE(first.Flush());
        // The failed flush of the second store adds no line to the one logged when it opened.
        EXPECT_EQ(cap.Lines().size(), 1u);
    }  // the second store's destructor writes nothing either
    EXPECT_FALSE(first.InUseElsewhere());
    // Closing the second store must not cost the first its hold on the file.
    first.SetInt("gems", 1);
    EXPECT_TRUE(first.Flush());
}

TEST(SqliteSettingsStore, TwoProcessesStartingOnAFreshFolderLeaveOneWriterAndNothingDamaged) {
    // Who wins depends on timing, so the race is run 20 times, each in a fresh folder.
    for (int round = 0; round < 20; ++round) {
        TempDir dir;
        const std::string path = dir.File("settings.db");
        // Three pipes steer the race: `go` releases both children together, `done` brings back one
        // letter from each, and `hold` keeps both stores open until both have tried.
        int go[2], done[2], hold[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(done), 0);
        ASSERT_EQ(::pipe(hold), 0);
        pid_t pids[2];
        for (int who = 0; who < 2; ++who) {
            pids[who] = ::fork();
            ASSERT_GE(pids[who], 0);
            // The child first closes its own copies of the write ends of `go` and `hold`. A read
            // reports the end of a pipe only when no process has its write end open, so a kept
            // copy would block the child for good.
            if (pids[who] == 0) {
                ::close(go[1]);
                ::close(hold[1]);
                Log::SetQuiet(true);
                char b;
                if (::read(go[0], &b, 1) != 0) ::_exit(3);  // all start when the parent closes the pipe
                SqliteSettingsStore s(path);
                s.SetInt("writer", who);
                // Reports 0 or 1 for the child that wrote, x for one that found the file in use,
                // and ? for a failure of another kind, which the check below refuses.
                const char wrote = s.Flush() ? static_cast<char>('0' + who) : (s.InUseElsewhere() ? 'x' : '?');
                if (::write(done[1], &wrote, 1) != 1) ::_exit(4);
                // If the winner left early, the other could still become the writer and both would
                // report success.
                if (::read(hold[0], &b, 1) != 0) ::_exit(5);  // keep the store open until both have tried
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        ::close(done[1]);
        ::close(hold[0]);
        // The parent has closed its write end of `done`, so if a child dies without reporting, the
        // loop ends instead of waiting forever.
        std::string results;
        char r;
        while (results.size() < 2 && ::read(done[0], &r, 1) == 1) results += r;
        ::close(hold[1]);
        ::close(done[0]);
        for (const pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // The letters arrive in the order the children finish. Digits sort before x, so "x1"
        // becomes "1x" and the winner comes first.
        std::sort(results.begin(), results.end());
        ASSERT_TRUE(results == "0x" || results == "1x") << "round " << round << ": " << results;
        LogCapture cap;
        SqliteSettingsStore s(path);
        // The file must hold the number of the child that reported the write, not that of the
        // other.
        EXPECT_EQ(s.GetInt("writer", -1), results[0] - '0');
        EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
        EXPECT_TRUE(DamagedFiles(dir.path()).empty());
    }
}

TEST(SqliteSettingsStore, SecondDamageInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    // Three damaged files in quick succession, which will usually share a second. If two got the
    // same name, one would replace the other and the count below would fall short.
    for (int i = 0; i < 3; ++i) {
        test::WriteFile(path, "not a database " + std::to_string(i));
        LogCapture cap;
        SqliteSettingsStore s(path);
    }
    EXPECT_EQ(DamagedFiles(dir.path()).size(), 3u);
}

TEST(SqliteSettingsStore, FailedFlushKeepsValuesInMemoryAndRetries) {
    // A folder that cannot exist: the parent is a plain file.
    TempDir dir;
    // A path below a plain file can be neither opened nor created, whatever the permissions, so
    // this works for root too.
    test::WriteFile(dir.File("blocker"), "x");
    {
        LogCapture cap;
        SqliteSettingsStore s(dir.File("blocker/settings.db"));
        EXPECT_EQ(CountLines(cap, "cannot be opened"), 1);
        s.SetInt("coins", 3);
        // Drops the line about opening, so that whatever is found below comes from the flushes.
        cap.Clear();
        // The outage has had its line: flushes that fail the same way say nothing more.
        EXPECT_FALSE(s.Flush());
        EXPECT_FALSE(s.Flush());
        EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
        EXPECT_EQ(s.GetInt("coins"), 3);
        // The change still counts as pending, so a later flush would try it again.
        EXPECT_TRUE(s.HasPendingChanges());
    }  // the destructor's flush fails the same way, without a crash

    // Another process holds the write lock: the flush gives up, then succeeds once it is released.
    const std::string path = dir.File("settings.db");
    SqliteSettingsStore s(path, SqliteSettingsStore::Access::ReadWrite, 50);
    s.SetInt("kept", 1);
    ASSERT_TRUE(s.Flush());
    sqlite3* other = nullptr;
    // A plain SQLite connection beside the store, used for nothing but holding the lock.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.SetInt("coins", 4);
    s.DeleteKey("kept");
    {
        LogCapture cap;
        EXPECT_FALSE(s.Flush());
        EXPECT_FALSE(s.Flush());
        // Two failed flushes in one outage give one line.
        EXPECT_EQ(CountLines(cap, "flush failed"), 1);
    }
    EXPECT_EQ(s.GetInt("coins"), 4);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // Writes the set and the delete that both failed flushes had left pending.
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(s.HasPendingChanges());
    // A flush that fails after one got through starts a new outage, with its own line.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Gives the flush something to write; with nothing pending there would be no reason for it to
    // meet the lock.
    s.SetInt("coins", 5);
    {
        LogCapture cap;
        EXPECT_FALSE(s.Flush());
        EXPECT_EQ(CountLines(cap, "flush failed"), 1);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A delete followed by a set of the same key in one flush must end with the set, here
    // replacing the pending 5 by 4.
    s.DeleteKey("coins");
    s.SetInt("coins", 4);
    EXPECT_TRUE(s.Flush());
    SqliteSettingsStore reopened(path);
    // "kept" was deleted while the file was locked, so its absence shows that the delete survived
    // the failed flushes.
    CheckStore(reopened, {{"coins", 4}, {"kept", {}}});
}

// Kills the child while it may be creating the database, and expects the next open to see neither
// damage nor a leftover lock.
TEST(SqliteSettingsStore, KillWhileTheFileIsFirstMadeLeavesNothingDamaged) {
    std::mt19937 rng(std::random_device{}());
    // Up to 4 ms, so that kills can fall before the open, while the file is being made, or after
    // the flush.
    std::uniform_int_distribution<int> delayUs(0, 4000);
    for (int kill = 0; kill < 20; ++kill) {
        TempDir dir;
        const std::string path = dir.File("settings.db");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::SetQuiet(true);
            SqliteSettingsStore s(path);
            s.SetInt("first", 1);
            // The child then sleeps until it is killed, so the store's destructor is never run.
            s.Flush();
            ::pause();
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        LogCapture cap;
        SqliteSettingsStore s(path);
        // Whether "first" was saved depends on the moment of the kill, so it is not checked; only
        // silence is required.
        EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front();
        s.SetInt("second", 2);
        // The killed process must not leave the file marked as in use, or this flush would be
        // refused.
        EXPECT_TRUE(s.Flush());
    }
}

// Kills a process that flushes without pause, 30 times over on one file. After each kill it
// compares the file with what the process had reported as flushed.
TEST(SqliteSettingsStore, KillAtAnyMomentKeepsEveryFlushedValue) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    { SqliteSettingsStore create(path); }
    // Shown with any failure, so the same series of delays can be used again, though the moment
    // each kill lands will still vary.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 25000);

    // Each step i stores n = i, k<i> = i, f<i> = i / 8 and moves the single "tmp<i>" key on by one
    // (a delete and a set), all in one flush.
    int next = 0;
    int reportedTotal = 0;
    for (int kill = 0; kill < 30; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Log::SetQuiet(true);
            SqliteSettingsStore s(path);
            // Goes on from the parent's `next`, which the child received through the fork.
            for (int i = next;; ++i) {
                s.SetInt("n", i);
                s.SetInt(Key("k", i), i);
                s.SetFloat(Key("f", i), static_cast<float>(i) / 8.0f);
                // At step 0 this deletes "tmp-1", which does not exist and changes nothing.
                s.DeleteKey(Key("tmp", i - 1));
                // The length varies with the step, so it identifies the step: 299 gives 299
                // characters, 300 none, 301 one.
                s.SetString(Key("tmp", i), std::string(static_cast<size_t>(i % 300), 'x'));
                if (!s.Flush()) ::_exit(3);
                // Sent only after the flush returned true, so each number the parent reads is a
                // promise that the step is in the file. A write this small to a pipe is not split,
                // so the parent gets whole numbers.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(fds[1]);
        // Wait for the child's first flush, so that slow start-ups (sanitizers) still give every
        // kill some flushed work to check, then kill it at a random moment.
        int lastReported = next - 1, v = 0;
        // Blocks until the first report. If the child ends without one, the read returns 0,
        // because the parent has closed its own write end.
        if (::read(fds[0], &v, sizeof v) == sizeof v) {
            lastReported = v;
            ++reportedTotal;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that left by itself failed to flush or to report; its code 3 or 4 is in the
        // status.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
        // Reports sent before the kill are still in the pipe. They are read to the end, so that
        // lastReported is the last promise made.
        while (::read(fds[0], &v, sizeof v) == sizeof v) {
            lastReported = v;
            ++reportedTotal;
        }
        ::close(fds[0]);

        LogCapture cap;
        SqliteSettingsStore s(path);
        ASSERT_TRUE(cap.Lines().empty()) << "after kill " << kill << ": " << cap.Lines().front();
        // -1 if no step was ever saved, in which case the loops below have nothing to check.
        const int n = s.GetInt("n", -1);
        // The flush in flight when the kill came may or may not have landed, but never in part.
        ASSERT_TRUE(n == lastReported || n == lastReported + 1) << "n " << n << " reported " << lastReported;
        // Goes back to step 0, so a kill that damaged values from an earlier round is found too.
        for (int j = 0; j <= n; ++j) {
            ASSERT_EQ(s.GetInt(Key("k", j), -1), j) << "after kill " << kill;
            // Dividing by 8 is exact in a float for these small numbers, so plain equality is
            // right.
            ASSERT_EQ(s.GetFloat(Key("f", j), -1.0f), static_cast<float>(j) / 8.0f);
        }
        if (n >= 0) {
            EXPECT_EQ(s.GetString(Key("tmp", n), "?").size(), static_cast<size_t>(n % 300));
            // The old key was deleted in the same flush that set the new one, so finding both
            // would mean a flush had landed in part.
            EXPECT_FALSE(s.HasKey(Key("tmp", n - 1)));
        }
        // Nor may anything of the following step be there, since n would have been raised along
        // with it.
        EXPECT_FALSE(s.HasKey(Key("k", n + 1)));
        // Based on the file, not on the reports: a step that landed without being reported is not
        // repeated.
        next = n + 1;
    }
    // Guards against a run where every kill came before the first flush.
    EXPECT_GT(reportedTotal, 30);
}

}  // namespace
}  // namespace vantor
