// The game program beside this benchmark (the build folder's vantor), which the studies that time
// the whole game start as a process of its own.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vantor::bench {

inline std::filesystem::path GameProgram() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("vantor") : exe.parent_path() / "vantor";
}

// A started program: its process and the read end of its standard output (its standard error
// goes to /dev/null). `out` is negative when it could not be started.
struct StartedProgram {
    pid_t pid = -1;
    int out = -1;
};

// Starts args[0] with `args`, the "NAME=value" pairs of `env` added to its environment, pinned to
// processor `core` when that is not negative.
inline StartedProgram Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                            int core = -1) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (core >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(core, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        for (const std::string& kv : env) putenv(const_cast<char*>(kv.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return {};
    }
    return {pid, out[0]};
}

// Closes the program's output and waits for it to end.
inline void Finish(StartedProgram& program) {
    if (program.out >= 0) close(program.out);
    if (program.pid > 0) waitpid(program.pid, nullptr, 0);
    program = {};
}

// The middle value of `v` (the upper one of an even count), or -1 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace vantor::bench
