// vantor-designs inspect, run as a program on packaged and malformed designs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace {

using vantor::test::Quote;

// This process's own folder for the files it writes: ctest runs the cases in parallel.
const vantor::test::ScratchDir& Scratch() {
    // Built on first use and kept until the process ends, so files written while a case table is
    // filled are still there when the program runs.
    static const vantor::test::ScratchDir dir("vantor-inspect");
    return dir;
}

struct Outcome {
    // Stays -1 when the program did not exit normally, for example on a signal, which matches
    // neither the 0 nor the 1 the tests expect.
    int status = -1;
    std::string out, err;
};

std::string Program() {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    return std::string(bin ? bin : ".") + "/vantor-designs";
}

// The arguments go into the shell command as they are, so callers quote each path themselves.
// popen reads only standard output; standard error goes to a file, which keeps the two apart for
// the test that wants an empty output beside the message.
Outcome Inspect(const std::string& arguments) {
    const std::string program = Program();
    const std::string errFile = Scratch().File("inspect.stderr");
    const std::string command = Quote(program) + " inspect " + arguments + " 2>" + Quote(errFile);
    Outcome o;
    FILE* p = popen(command.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
    // pclose waits for the program to end, so the error file is complete before it is read below.
    // It returns a wait status, not the exit code, hence the macros.
    const int raw = pclose(p);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream e(errFile);
    o.err.assign(std::istreambuf_iterator<char>(e), {});
    return o;
}

// The path of a packaged asset, as one shell word.
std::string Asset(const std::string& name) {
    const char* assets = std::getenv("VANTOR_ASSETS");
    return Quote(std::string(assets ? assets : "assets") + "/" + name);
}

// The path of a file holding `text`, as one shell word.
std::string Temp(const std::string& name, const std::string& text) {
    const std::string path = Scratch().File(name);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return Quote(path);
}

}  // namespace

TEST(InspectCommand, PrintsTheBuiltDesign) {
    if (!std::filesystem::exists(Program())) GTEST_SKIP() << "no " << Program();
    struct Case {
        std::string args;
        std::vector<std::string> has;
    };
    // h is 31 / (largest extent + 1). The example spans 1, giving 15.5; with --height 3 the top
    // rises from 1 to 4, giving 31 / 5 = 6.2; with no cubes the extent is 0 and h is 31.
    const Case cases[] = {
        {Asset("Disenos/ejemplo.txt"),
         {"\"cubes\": 3", "\"alturaMinima\": -0.5", "\"universalOffset\": [1, 1, 1.5]", "\"min\": [-0.5, 0, 0]",
          "\"max\": [0.5, 1, 0]", "\"h\": 15.5", "\"localPosition\": [0, 16, 0]", "\"localScale\": [15.5, 15.5, 15.5]",
          "\"localEuler\": [-5, 0, 0]", "{\"local\": [-0.5, -0.5, 0], \"scale\": 1, \"color\": [255, 0, 0, 255]}",
          "{\"local\": [0.5, -0.5, 0], \"scale\": 1, \"color\": [0, 0, 255, 255]}",
          "{\"local\": [0.625, 0.625, 0.25], \"scale\": 0.25, \"color\": [255, 255, 0, 255]}"}},
        {Asset("Disenos/ejemplo.txt") + " --bonus --height 3",
         {"\"color\": [76, 76, 0, 255]", "\"color\": [29, 29, 0, 255]", "\"color\": [226, 226, 0, 255]",
          "\"max\": [0.5, 4, 0]", "\"h\": 6.2"}},
        {Temp("only-main.txt", "main;4,4,4;0;0,0,0"), {"\"cubes\": 0", "\"alturaMinima\": 999", "\"h\": 31", "\"leaves\": []"}},
    };
    for (const auto& c : cases) {
        const Outcome o = Inspect(c.args);
        EXPECT_EQ(o.status, 0) << c.args << "\n" << o.err;
        // Plain substring search: spacing and number format must match exactly, while the order of
        // the pieces is not checked.
        for (const auto& piece : c.has) EXPECT_NE(o.out.find(piece), std::string::npos) << c.args << " lacks " << piece << "\n" << o.out;
    }
}

TEST(InspectCommand, FailsWithAMessage) {
    if (!std::filesystem::exists(Program())) GTEST_SKIP() << "no " << Program();
    struct Case {
        std::string args;
        std::string err;
    };
    // Records are counted from 1 with main as the first, so the second cube is record 3. The
    // missing design's path is only formed, never written.
    const Case cases[] = {
        {Temp("bad.txt", "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|cube;0,0,0;1,2,3;1,0,0"),
         "Design text error at record 3 \"cube;0,0,0;1,2,3;1,0,0\": bad colour"},
        {Quote(Scratch().File("no-such-design.txt")), "cannot read"},
        {Asset("Disenos/ejemplo.txt") + " --height tall", "--height needs a number"},
        {Asset("Disenos/ejemplo.txt") + " --gold", "unknown option --gold"},
        {"", "Usage"},
    };
    for (const auto& c : cases) {
        const Outcome o = Inspect(c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        // A design that fails at a later record must not leave a partial result on standard
        // output.
        EXPECT_TRUE(o.out.empty()) << c.args << "\n" << o.out;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << c.args << "\n" << o.err;
    }
}
