// The game program beside this benchmark (the build folder's vantor), which the studies that time
// the whole game start as a process of its own.
#pragma once

#include <filesystem>
#include <system_error>

namespace vantor::bench {

inline std::filesystem::path GameProgram() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("vantor") : exe.parent_path() / "vantor";
}

}  // namespace vantor::bench
