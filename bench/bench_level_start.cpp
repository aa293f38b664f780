// A level of a 2,500-cube design in the packaged game: from the start tap to the first playing
// frame (level_start_ms), and the CPU time of the playing frames while the automated player aims,
// fires and cubes fall (level_frame_cpu_mean_ms_2500, level_frame_cpu_p99_ms_2500). Each run is
// the game itself, headless, on one core (the first this benchmark may use), with a fixed step
// and seed, started with --autoplay --print-frame-times: it prints each frame's CPU and wall
// milliseconds and marks the start tap and the start and end of play. The figures are medians of
// the runs after a warm-up run.
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "bench/GameProgram.h"
#include "core/SettingsKeys.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 5;
constexpr int kFrames = 3600;  // a bound: the automated player wins the level in about half

// A block 10 wide, 25 high and 10 deep: 2,500 cubes in bands of colour.
std::string Block2500() {
    std::string t = "main;10,25,10;0;0,0,0";
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 25; ++y)
            for (int z = 0; z < 10; ++z) {
                const int band = (y / 3) % 4;
                const char* colour[] = {"200,40,50", "240,170,40", "60,160,220", "90,190,90"};
                t += "|cube;0,0,0;" + std::string(colour[band]) + ",255;" + std::to_string(x) + "," + std::to_string(y) +
                     "," + std::to_string(z);
            }
    return t;
}

// The first processor this benchmark may run on: the game runs there alone of its kind.
int OneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) return c;
    return -1;
}

// Runs the game with `args` on processor `core` and returns what it printed on stdout.
std::string Output(const std::vector<std::string>& args, int core) {
    vantor::bench::StartedProgram game = vantor::bench::Start(args, {"SDL_AUDIODRIVER=dummy"}, core);
    if (game.out < 0) return {};
    std::string seen;
    char buf[65536];
    for (ssize_t n; (n = read(game.out, buf, sizeof buf)) > 0;) seen.append(buf, static_cast<size_t>(n));
    vantor::bench::Finish(game);
    return seen;
}

struct LevelRun {
    double startMs = -1;           // the start tap's frame to the first playing frame, wall
    std::vector<double> playingCpu;  // CPU milliseconds of each playing frame
};

// Reads the frame lines: a mark ("start tap", "playing", "stopped") belongs to the frame whose
// line comes next.
LevelRun Read(const std::string& out) {
    LevelRun run;
    std::istringstream in(out);
    std::string line;
    bool tapPending = false, playPending = false, tapped = false, playing = false;
    double sinceTap = 0;
    while (std::getline(in, line)) {
        if (line == "start tap") {
            tapPending = true;
            continue;
        }
        if (line == "playing") playPending = true;
        if (line == "stopped") playing = false;
        int frame = 0;
        double cpu = 0, wall = 0;
        if (std::sscanf(line.c_str(), "frame %d cpu_ms %lf wall_ms %lf", &frame, &cpu, &wall) != 3) continue;
        if (tapPending && !tapped) tapped = true, sinceTap = 0;
        tapPending = false;
        if (tapped && run.startMs < 0) sinceTap += wall;
        if (playPending) {
            playPending = false;
            playing = true;
            if (tapped && run.startMs < 0) run.startMs = sinceTap;
            continue;  // the first playing frame carries the start; the play's frames follow it
        }
        if (playing) run.playingCpu.push_back(cpu);
    }
    return run;
}

using vantor::bench::Median;

void Study() {
    const fs::path dir = fs::temp_directory_path() / ("vantor_bench_level_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path design = dir / "block2500.txt";
    std::ofstream(design) << Block2500();
    {
        // A player past the tutorial, so the tap starts the level at once.
        vantor::SqliteSettingsStore store((dir / "data" / "settings.db").string());
        store.SetInt(std::string(vantor::keys::prefTutorialComplete), 1);
        store.Flush();
    }
    const std::vector<std::string> args = {vantor::bench::GameProgram().string(),
                                           "--headless",
                                           "--autoplay",
                                           "--design",
                                           design.string(),
                                           "--step",
                                           "0.0166667",
                                           "--seed",
                                           "7",
                                           "--frames",
                                           std::to_string(kFrames),
                                           "--print-frame-times",
                                           "--data-dir",
                                           (dir / "data").string()};
    const int core = OneCore();
    Output(args, core);
    std::vector<double> start, mean, p99, frames;
    for (int i = 0; i < kRuns; ++i) {
        const LevelRun run = Read(Output(args, core));
        if (run.startMs < 0 || run.playingCpu.size() < 60) continue;
        std::vector<double> cpu = run.playingCpu;
        double sum = 0;
        for (double c : cpu) sum += c;
        std::sort(cpu.begin(), cpu.end());
        start.push_back(run.startMs);
        mean.push_back(sum / static_cast<double>(cpu.size()));
        p99.push_back(cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)]);
        frames.push_back(static_cast<double>(cpu.size()));
    }
    fs::remove_all(dir);
    if (start.empty()) {
        std::printf("level_start: the game did not start and play the level (%s)\n", vantor::bench::GameProgram().c_str());
        return;
    }
    vantor::bench::Figure("level_start_ms", Median(start));
    vantor::bench::Figure("level_frame_cpu_mean_ms_2500", Median(mean));
    vantor::bench::Figure("level_frame_cpu_p99_ms_2500", Median(p99));
    vantor::bench::Figure("level_playing_frames_2500", Median(frames));
}

const vantor::bench::StudyRegistrar kLevelStart("level_start", Study);

}  // namespace
