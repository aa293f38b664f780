// vantor-settings run as a program on a data folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SqliteSettingsStore.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

// Each test gets a new fixture and so its own scratch folder; settings written by one test are not
// seen by another.
class SettingsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("VANTOR_BIN_DIR");
        program_ = std::string(bin ? bin : ".") + "/vantor-settings";
        // Skipping in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(program_)) GTEST_SKIP() << "no " << program_;
    }
    CommandRun Run(const std::string& args) {
        // The arguments are passed on unquoted so that they split into words; a value with a space
        // needs its own quotes, as in 'es ñ'.
        return RunCommand(Quote(program_) + " --data-dir " + Quote(data_) + " " + args);
    }
    std::string Store() const { return data_ + "/settings.db"; }

    ScratchDir dir_{"vantor-settings"};
    // Built from dir_, so it must be declared after it. Only the path is made here: the tests rely
    // on the folder not existing yet.
    const std::string data_ = dir_.File("data");
    std::string program_;
};

TEST_F(SettingsCommand, ValuesGoInWithTheirTypeAndReadingCreatesNothing) {
    EXPECT_EQ(Run("list").status, 0);
    EXPECT_EQ(Run("get userCoins").status, 1);
    EXPECT_FALSE(std::filesystem::exists(data_)) << "a read made the data folder";

    EXPECT_EQ(Run("set userCoins int 321").status, 0);
    EXPECT_EQ(Run("set OutMusic float 0.25").status, 0);
    EXPECT_EQ(Run("set idioma string 'es ñ'").status, 0);
    const CommandRun listed = Run("list");
    // Rows come sorted by key, not in the order they were set, with capitals before small letters.
    EXPECT_EQ(listed.out, "OutMusic\tfloat\t0.25\nidioma\tstring\tes ñ\nuserCoins\tint\t321\n");
    EXPECT_EQ(Run("get userCoins").out, "321\n");
    const SqliteSettingsStore s(Store(), SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(s.GetInt("userCoins"), 321);
    EXPECT_EQ(s.GetFloat("OutMusic"), 0.25f);
}

TEST_F(SettingsCommand, BumpPrintsEachValueOnceFlushed) {
    ASSERT_EQ(Run("set counter int 40").status, 0);
    const CommandRun run = Run("bump counter 3");
    EXPECT_EQ(run.status, 0) << run.out;
    // Starting from 40, three steps print 41, 42 and 43, and the last one must also be in the
    // file.
    EXPECT_EQ(run.out, "41\n42\n43\n");
    EXPECT_EQ(SqliteSettingsStore(Store(), SqliteSettingsStore::Access::ReadOnly).GetInt("counter"), 43);

    // While another store writes the file, bump refuses instead of counting in memory.
    SqliteSettingsStore running(Store());
    const CommandRun refused = Run("bump counter 1");
    // Status 1 marks a well-formed request that could not be met; malformed ones exit with 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("cannot be written now"), std::string::npos) << refused.out;
}

TEST_F(SettingsCommand, BadRequestsNameTheProblemAndExit2) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"set k int 99999999999", "int value out of range"},
        {"set k float 1,5", "float value not a number"},
        {"set k bool 1", "unknown type bool"},
        {"bump k 0", "from 1 to 1000000000"},
        {"get", "get needs one KEY"},
        {"erase k", "unknown command erase"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << ": " << run.out;
    }
    // The set requests are rejected before the database is created.
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

}  // namespace
}  // namespace vantor::test
