// Where the end-to-end tests find the programs they drive: the build folder named by
// $VANTOR_BIN_DIR (set by CTest). Empty when it is not set, so a test can skip.
#pragma once

#include <cstdlib>
#include <string>

namespace vantor::test {

inline std::string Bin(const std::string& name) {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    return bin ? std::string(bin) + "/" + name : std::string();
}

inline std::string Game() { return Bin("vantor"); }

}  // namespace vantor::test
