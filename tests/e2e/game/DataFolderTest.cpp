// The game and its data folder: a second game started on a folder that one already uses says so
// and stops, leaving the store as the first one keeps it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SqliteSettingsStore.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

TEST(GameDataFolder, SecondGameOnTheSameFolderSaysTheGameIsRunningAndStops) {
    const char* bin = std::getenv("VANTOR_BIN_DIR");
    if (!bin) GTEST_SKIP() << "needs the game";
    const ScratchDir scratch("vantor-e2e-folder");
    const fs::path& data = scratch.path();
    const std::string game = Quote(std::string(bin) + "/vantor") + " --headless --frames 2 --data-dir " + Quote(data.string());
    {
        // This store plays the game already running there.
        SqliteSettingsStore running((data / "settings.db").string());
        running.SetInt("userCoins", 321);
        ASSERT_TRUE(running.Flush());
        const CommandRun second = RunCommand(game);
        EXPECT_EQ(second.status, 1) << second.out;
        EXPECT_NE(second.out.find("the game is already running with the data folder " + data.string()),
                  std::string::npos)
            << second.out;
    }
    const CommandRun alone = RunCommand(game);
    EXPECT_EQ(alone.status, 0) << alone.out;
    EXPECT_EQ(SqliteSettingsStore((data / "settings.db").string()).GetInt("userCoins"), 321);
}

}  // namespace
}  // namespace vantor::test
