// The commands of vantor-designs. Each command file registers itself with a static
// DesignCommandRegistrar; main() dispatches on the first argument.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantor::designs {

struct DesignCommand {
    std::string name;
    std::string usage;  // one line: "inspect FILE [--bonus] [--height H]"
    std::string summary;
    // Arguments after the command name; returns the exit status.
    std::function<int(const std::vector<std::string>&)> run;
};

std::vector<DesignCommand>& Commands();

struct DesignCommandRegistrar {
    explicit DesignCommandRegistrar(DesignCommand c) { Commands().push_back(std::move(c)); }
};

}  // namespace vantor::designs
