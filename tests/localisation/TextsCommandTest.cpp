// vantor-texts run as a program: the grid as JSON, single lookups, and the check of the
// packaged table against the game's text ids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor {
namespace {

using test::Quote;
using test::RunCommand;

// Starts the vantor-texts program through the shell and judges it by its exit status and standard
// output. SetUp looks for the binary before each test and skips the test when it is not there. A
// test lays out its own table with Write, whose quoted result can be joined straight into the
// arguments for Run. Tables and captured stderr share one scratch directory.
class TextsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VANTOR_BIN_DIR");
        program_ = std::string(bin ? bin : ".") + "/vantor-texts";
        if (!std::filesystem::exists(program_)) GTEST_SKIP() << "no " << program_;
    }

    // Writes a file and returns its path as one shell word.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        // Binary mode keeps line ends and odd bytes exactly as given. The unnamed stream closes at
        // the end of this statement, so the file is complete before the program reads it.
        std::ofstream(path, std::ios::binary) << text;
        return Quote(path);
    }
    // stdout only; stderr goes to a file.
    test::CommandRun Run(const std::string& args) {
        // Only the program's path is quoted here. The arguments go in as they are so that one
        // string can hold several words, and a caller has to quote a value with spaces, as in 'My
        // text'.
        std::string command = Quote(program_);
        command.append(" ").append(args).append(" 2>").append(Quote((dir_ / "stderr").string()));
        return RunCommand("(" + command + ")");
    }

    std::string program_;
    test::ScratchDir scratch_{"vantor-texts"};
    // Initialised from scratch_, so it has to stay declared after it.
    const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(TextsCommand, GridPrintsColumnsOfRowsWithNulls) {
    const std::string table = Write("t.csv", "id,n,en\r\nq,,\"a \"\"b\"\", c\"\n");
    const auto run = Run("grid " + table);
    // The outer array runs over columns, not rows: the first holds the header id and then q. An
    // empty field prints as "" while a cell without text prints as null. Three columns of two rows
    // come out as five columns of four cells.
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out,
              "[\n [\"id\", \"q\", null, null],\n [\"n\", \"\", null, null],\n [\"en\", \"a \\\"b\\\", c\", null, null],\n"
              " [\"\", null, null, null],\n [null, null, null, null]\n]\n");
}

TEST_F(TextsCommand, GetPrintsWhatTheLabelShows) {
    struct Case {
        const char* args;
        const char* out;
    };
    const Case cases[] = {
        {"get TapToStart --lang es", "Toca para empezar\n"},
        {"get TapToStart --lang pt", "Toque para começar\n"},
        {"get TapToStart --lang en", "Tap to start\n"},
        {"get NoSuchId --lang es --fallback 'My text'", "My text\n"},
        {"get NoSuchId --lang es", "\n"},
    };
    for (const Case& c : cases) {
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.out, c.out) << c.args;
    }
    const std::string table = Write("t.csv", "id,n,en,es,pt\nHi,,Hello,\"Hola, tú\",\n");
    EXPECT_EQ(Run("get Hi --lang es --table " + table).out, "Hola, tú\n");
    // Hi has a row but its pt field is empty, and that takes the fallback just as an unknown id
    // does.
    EXPECT_EQ(Run("get Hi --lang pt --fallback Hello --table " + table).out, "Hello\n");
    // An unknown id alone still exits with 0, as the NoSuchId cases show, so the failure here
    // comes from the language.
    EXPECT_NE(Run("get Hi --lang fr").status, 0);
    EXPECT_NE(Run("get Hi").status, 0);
    EXPECT_NE(Run("get Hi --lang es --table " + Quote((dir_ / "none.csv").string())).status, 0);
}

TEST_F(TextsCommand, CheckPassesOnThePackagedTableAndNamesWhatIsMissing) {
    const auto packaged = Run("check");
    EXPECT_EQ(packaged.status, 0) << packaged.out;
    EXPECT_EQ(packaged.out.find("missing:"), std::string::npos) << packaged.out;

    const std::string table =
        Write("t.csv", "id,n,en,es,pt\nTapToStart,,Tap to start,Toca para empezar,\nOldText,,Old,Viejo,Velho\n");
    const auto run = Run("check " + table);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("missing: TapToStart (txtMain): Portuguese"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("missing: Day (txtComunes): no row"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unused: OldText (line 3)"), std::string::npos) << run.out;
    // The packaged designs' names are ids of the game too.
    EXPECT_NE(run.out.find("missing: design_cerezas (design name): no row"), std::string::npos) << run.out;
    EXPECT_NE(Run("check " + Write("d.csv", "id,n,en,es,pt\ndesign_nothing,,N,N,N\n")).out.find("unused: design_nothing"),
              std::string::npos);
    // The literal is split because a hex escape would otherwise take the following a as another
    // digit. The byte 0xED followed by a is not valid UTF-8.
    EXPECT_NE(Run("check " + Write("bad.csv", "id,n,en\nDay,,D\xED" "a\n")).status, 0);
}

}  // namespace
}  // namespace vantor
