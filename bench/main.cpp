// vantor-bench: the registered Google Benchmarks, then the side-by-side studies, then every
// figure as "name: value". Times never fail anything.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "bench/Figures.h"
#include "core/Log.h"

namespace vantor::bench {
namespace {
// Figures keep the order they were added in, and a repeated name is kept as a second entry.
std::vector<std::pair<std::string, double>>& Figures() {
    static std::vector<std::pair<std::string, double>> f;
    return f;
}
// A function-local static is built on first use, so a study added during another file's static
// initialisation finds the list ready.
std::vector<std::pair<std::string, std::function<void()>>>& Studies() {
    static std::vector<std::pair<std::string, std::function<void()>>> s;
    return s;
}
// Matches any non-empty name, so without a filter flag every named study runs.
std::string g_filter = ".";
}  // namespace

void Figure(const std::string& name, double value) { Figures().emplace_back(name, value); }
void AddStudy(const std::string& name, std::function<void()> study) { Studies().emplace_back(name, std::move(study)); }
bool StudyWanted(const std::string& name) {
    try {
        // Searches within the name, so "work" selects "workload_w".
        return std::regex_search(name, std::regex(g_filter));
    } catch (const std::regex_error&) {
        // A pattern that does not compile selects every study instead of none.
        return true;
    }
}

}  // namespace vantor::bench

// Reports each benchmark's mean time as a figure too.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Skips aggregate rows such as means over repetitions, and runs that failed.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            // Adjusted times are in the run's unit; the multiplier turns them into seconds.
            const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1000.0;
            std::string name = r.benchmark_name();
            // Makes the name one plain word: "BM_X/8" becomes "BM_X_8".
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            vantor::bench::Figure("bm_" + name + "_ms", ms);
            for (const auto& [k, counter] : r.counters) vantor::bench::Figure("bm_" + name + "_" + k, counter.value);
        }
    }
};

int main(int argc, char** argv) {
    vantor::Log::SetQuiet(true);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Read before Initialize, which removes the flags it recognises from argv. 19 is the
        // length of the prefix, and the same pattern then selects studies too.
        if (a.rfind("--benchmark_filter=", 0) == 0) vantor::bench::g_filter = a.substr(19);
        if (a == "--help") {
            std::puts("vantor-bench [Google Benchmark flags]: runs the benchmarks and prints \"name: value\" figures");
        }
    }
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto& [name, study] : vantor::bench::Studies())
        if (vantor::bench::StudyWanted(name)) study();
    std::fflush(stdout);
    // Printed last, after the benchmark table and the studies' own output. Six significant digits
    // are kept, so 1234567 prints as 1.23457e+06.
    for (const auto& [name, value] : vantor::bench::Figures()) std::printf("%s: %.6g\n", name.c_str(), value);
    return 0;
}
