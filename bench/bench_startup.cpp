// The game's start: from starting its process to the first frame of the main screen, headless
// (startup_first_frame_ms) and in a window with its OpenGL context under a virtual display
// (startup_first_frame_windowed_ms). Each run is the packaged game itself (the whole catalogue,
// the texts and the sounds), started with --print-first-frame --frames 1; the time runs from just
// before the process is made to the moment its "first frame" line arrives. One warm-up run fills
// the data folder (a first start) and the file cache; the figure is the median of the runs after.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/GameProgram.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;

using vantor::bench::GameProgram;
using vantor::bench::Median;

// Starts `args` with `env` added; the milliseconds until it prints "first frame", or a negative
// value when it ends without doing so.
double MsToFirstFrame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const auto start = Clock::now();
    vantor::bench::StartedProgram game = vantor::bench::Start(args, env);
    if (game.out < 0) return -1;
    double ms = -1;
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(game.out, buf, sizeof buf)) > 0;) {
        seen.append(buf, static_cast<size_t>(n));
        if (ms < 0 && seen.find("first frame\n") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    vantor::bench::Finish(game);
    return ms;
}

double StartupMs(const std::vector<std::string>& extraArgs, const std::vector<std::string>& env, const fs::path& data) {
    std::vector<std::string> args = {GameProgram().string(), "--frames", "1", "--print-first-frame", "--data-dir",
                                     data.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (MsToFirstFrame(args, env) < 0) return -1;
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) runs.push_back(MsToFirstFrame(args, env));
    if (std::any_of(runs.begin(), runs.end(), [](double ms) { return ms < 0; })) return -1;
    return Median(runs);
}

// A virtual display of its own (Xvfb), for as long as it lives; display() is empty without one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fd[2];
        if (pipe(fd) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fd[0]);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            const std::string displayFd = std::to_string(fd[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fd[1]);
        std::string number;
        char c;
        while (read(fd[0], &c, 1) == 1 && c != '\n') number += c;
        close(fd[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

void Study() {
    const fs::path data = fs::temp_directory_path() / ("vantor_bench_startup_" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::vector<std::string> quiet = {"SDL_AUDIODRIVER=dummy"};
    const double headless = StartupMs({"--headless"}, quiet, data / "headless");
    if (headless >= 0)
        vantor::bench::Figure("startup_first_frame_ms", headless);
    else
        std::printf("startup: the game did not reach its first frame headless (%s)\n", GameProgram().c_str());

    VirtualDisplay display;
    if (display.display().empty()) {
        std::printf("startup: no Xvfb, so no windowed figure\n");
    } else {
        const double windowed =
            StartupMs({"--size", "540x960"}, {"SDL_AUDIODRIVER=dummy", "DISPLAY=" + display.display()}, data / "window");
        if (windowed >= 0)
            vantor::bench::Figure("startup_first_frame_windowed_ms", windowed);
        else
            std::printf("startup: the game did not reach its first frame in a window\n");
    }
    fs::remove_all(data);
}

const vantor::bench::StudyRegistrar kStartup("startup", Study);

}  // namespace
