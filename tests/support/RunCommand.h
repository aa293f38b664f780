// Runs a shell command for the end-to-end tests and collects what it prints (stdout and stderr
// together) and its exit status.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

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

// `xvfb-run -a` looks for a free display from :99 up; two tests starting together can pick the
// same number, and the second then talks to the first one's server without its key ("Authorization
// required"). Each test process starts its search at a number of its own instead.
inline std::string WithOwnDisplayNumber(const std::string& cmd) {
    const std::string call = "xvfb-run -a ";
    const size_t at = cmd.find(call);
    if (at == std::string::npos) return cmd;
    const int start = 200 + static_cast<int>(::getpid() % 20000) * 3;
    return cmd.substr(0, at + call.size()) + "-n " + std::to_string(start) + " " + cmd.substr(at + call.size());
}

inline CommandRun RunCommand(const std::string& cmd) {
    CommandRun r;
    FILE* p = popen((WithOwnDisplayNumber(cmd) + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace vantor::test
