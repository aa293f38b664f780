// Figures a benchmark reports besides Google Benchmark's table, printed at the end of the run
// as "name: value" lines so that runs can be compared.
#pragma once

#include <functional>
#include <string>

namespace vantor::bench {

void Figure(const std::string& name, double value);
// Work that measures itself (side-by-side workloads) rather than running under Google Benchmark.
// Runs after the registered benchmarks unless --benchmark_filter excludes its name.
void AddStudy(const std::string& name, std::function<void()> study);
bool StudyWanted(const std::string& name);

struct StudyRegistrar {
    StudyRegistrar(const std::string& name, std::function<void()> fn) { AddStudy(name, std::move(fn)); }
};

}  // namespace vantor::bench
