// Refusals of file access as the kernel gives them for permission bits, played to SQLite through
// its unix file layer's system calls: open, access, unlink and mkdir answer EACCES where the
// bits would refuse. The settings store then meets a read-only file, a read-only folder or a file
// without permission as it does on a user's machine, also where the bits cannot bind (a process
// with root's overrides, a file system that ignores them). Process-wide: use it in a forked child.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace vantor::test {

class RefusedAccess {
public:
    enum class Kind { None, ReadOnlyFile, UnreadableFile, ReadOnlyFolder };

    // Refuses what `kind` refuses on `path` (a file, or for ReadOnlyFolder a folder), from now
    // until Lift().
    static void Refuse(Kind kind, const std::filesystem::path& path) {
        Install();
        State().kind = kind;
        State().path = Canonical(path.string());
    }
    static void Lift() { State().kind = Kind::None; }

private:
    using OpenFn = int (*)(const char*, int, int);
    using AccessFn = int (*)(const char*, int);
    using UnlinkFn = int (*)(const char*);
    using MkdirFn = int (*)(const char*, mode_t);

    struct Data {
        Kind kind = Kind::None;
        std::string path;
        OpenFn open = nullptr;
        AccessFn access = nullptr;
        UnlinkFn unlink = nullptr;
        MkdirFn mkdir = nullptr;
    };
    static Data& State() {
        static Data d;
        return d;
    }

    static std::string Canonical(const char* path) {
        std::error_code ec;
        const auto p = std::filesystem::weakly_canonical(path, ec);
        return ec ? std::string(path) : p.string();
    }
    static std::string Canonical(const std::string& path) { return Canonical(path.c_str()); }

    static bool IsFile(const char* path) {
        return State().kind != Kind::None && State().kind != Kind::ReadOnlyFolder && Canonical(path) == State().path;
    }
    static bool InFolder(const char* path) {
        return State().kind == Kind::ReadOnlyFolder &&
               std::filesystem::path(Canonical(path)).parent_path().string() == State().path;
    }
    static int Refused() {
        errno = EACCES;
        return -1;
    }

    static int Open(const char* path, int flags, int mode) {
        const int access = flags & O_ACCMODE;
        if (IsFile(path) && (State().kind == Kind::UnreadableFile || access != O_RDONLY)) return Refused();
        // A folder without write permission lets its files be written but no file be made.
        if (InFolder(path) && (flags & O_CREAT) && ::access(path, F_OK) != 0) return Refused();
        return State().open(path, flags, mode);
    }
    static int Access(const char* path, int mode) {
        if (IsFile(path) && (State().kind == Kind::UnreadableFile ? (mode & (R_OK | W_OK)) : (mode & W_OK)))
            return Refused();
        if (State().kind == Kind::ReadOnlyFolder && Canonical(path) == State().path && (mode & W_OK)) return Refused();
        return State().access(path, mode);
    }
    static int Unlink(const char* path) { return InFolder(path) ? Refused() : State().unlink(path); }
    static int Mkdir(const char* path, mode_t mode) { return InFolder(path) ? Refused() : State().mkdir(path, mode); }

    static void Install() {
        Data& d = State();
        if (d.open) return;
        sqlite3_initialize();
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        d.open = reinterpret_cast<OpenFn>(vfs->xGetSystemCall(vfs, "open"));
        d.access = reinterpret_cast<AccessFn>(vfs->xGetSystemCall(vfs, "access"));
        d.unlink = reinterpret_cast<UnlinkFn>(vfs->xGetSystemCall(vfs, "unlink"));
        d.mkdir = reinterpret_cast<MkdirFn>(vfs->xGetSystemCall(vfs, "mkdir"));
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&Open));
        vfs->xSetSystemCall(vfs, "access", reinterpret_cast<sqlite3_syscall_ptr>(&Access));
        vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&Unlink));
        vfs->xSetSystemCall(vfs, "mkdir", reinterpret_cast<sqlite3_syscall_ptr>(&Mkdir));
    }
};

}  // namespace vantor::test
