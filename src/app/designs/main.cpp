// vantor-designs: the command line for design authors.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/designs/Commands.h"
#include "core/Log.h"
#include "engine/platform/Paths.h"

namespace vantor::designs {
// Runs one design command per process. Commands() holds the shared list, which main searches by
// exact name and Usage prints. Path options are handled first, then help and version, then the
// lookup. Exit status is 2 for a bad command line, 1 for an escaped exception, otherwise the
// command's own result.
std::vector<DesignCommand>& Commands() {
    static std::vector<DesignCommand> commands;
    return commands;
}
}  // namespace vantor::designs

using namespace vantor;
using namespace vantor::designs;

static void Usage(FILE* out) {
    std::fprintf(out, "Usage: vantor-designs COMMAND [ARGS]\n\nCommands:\n");
    // Sorts a copy, so the shared list keeps its order.
    auto cmds = Commands();
    std::sort(cmds.begin(), cmds.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& c : cmds) std::fprintf(out, "  %-50s %s\n", c.usage.c_str(), c.summary.c_str());
    std::fprintf(out, "\n  --help       this text\n  --version    the program's version\n");
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::string error; !Paths::ApplyCommandLine(args, error)) {
        std::fprintf(stderr, "vantor-designs: %s\n", error.c_str());
        return 2;
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // With no arguments the help is an error, on stderr with status 2; when asked for, it goes
        // to stdout with 0.
        Usage(args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::printf("vantor-designs %s\n", VANTOR_VERSION);
        return 0;
    }
    for (const auto& c : Commands()) {
        if (c.name != args[0]) continue;
        // The commands report their own failures; this is for what escapes them.
        try {
            // The command's own name is dropped: "x a b" passes {a, b}.
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "vantor-designs %s: out of memory\n", args[0].c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vantor-designs %s: %s\n", args[0].c_str(), e.what());
        }
        // Reached only after a catch, since the try block returns.
        return 1;
    }
    std::fprintf(stderr, "vantor-designs: unknown command %s\n", args[0].c_str());
    Usage(stderr);
    return 2;
}
