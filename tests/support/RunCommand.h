// Runs a shell command for the end-to-end tests and collects what it prints (stdout and stderr
// together) and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vantor::test {

struct CommandRun {
    std::string out;
    int status = -1;
};

// One word for the shell, whatever the text holds (spaces, quotes, $): paths of checkouts and
// temporary folders may hold any of them.
inline std::string Quote(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline CommandRun RunCommand(const std::string& cmd) {
    CommandRun r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace vantor::test
