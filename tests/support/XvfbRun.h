// The prefix that runs a command under a virtual display of its own. `xvfb-run -a` alone tries
// display numbers from 99 up, so test programs started together race for the same one and one
// of them fails to start its server; each call here starts its search at a number of its own,
// spread by process and call.
#pragma once

#include <unistd.h>

#include <string>

namespace vantor::test {

inline std::string XvfbRun() {
    static int calls = 0;
    const int start = 100 + static_cast<int>((getpid() * 7 + calls++ * 131) % 3000);
    return "xvfb-run -a -n " + std::to_string(start) + " ";
}

}  // namespace vantor::test
