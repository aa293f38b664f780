// The rating prompt and the reminders as the game reaches them: five minutes on the main screen
// bring the prompt, "Rate now" opens the rating card and a star is recorded in the data folder;
// the start has scheduled thirty daily reminders that --reminders lists from the start's time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

TEST(RatingAndRemindersTest, FiveMinutesOnTheMainScreenAskForARatingAndTheStartSchedulesReminders) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir scratch("vantor-e2e-rating");
    const fs::path& dir = scratch.path();
    // A third of a second a frame: 300 s of main screen come at frame 900. Then "Rate now" on the
    // prompt and the fifth star on the card (screen pixels of a 540 x 960 screen).
    const std::string game = Quote(Game()) + " --headless --data-dir " + Quote(dir.string()) +
                             " --now 2027-01-05T10:00:00 --step 0.3333 --autotap 270,490@920 --autotap 440,485@940";
    const CommandRun early = RunCommand(game + " --frames 880");
    ASSERT_EQ(early.status, 0) << early.out;
    EXPECT_EQ(early.out.find("Rating prompt shown"), std::string::npos) << early.out;

    const CommandRun run = RunCommand(game + " --frames 960");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Rating prompt shown"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Rated 5 stars"), std::string::npos) << run.out;
    std::ifstream rating(dir / "rating.txt");
    std::stringstream stars;
    stars << rating.rdbuf();
    EXPECT_NE(stars.str().find("stars 5"), std::string::npos) << stars.str();

    const CommandRun list = RunCommand(Quote(Game()) + " --reminders --data-dir " + Quote(dir.string()));
    ASSERT_EQ(list.status, 0) << list.out;
    std::istringstream lines(list.out);
    std::string line, first, last;
    int count = 0;
    while (std::getline(lines, line))
        if (!line.empty()) {
            if (count++ == 0) first = line;
            last = line;
        }
    EXPECT_EQ(count, 30) << list.out;
    EXPECT_EQ(first.rfind("2027-01-06 10:00\t", 0), 0u) << first;
    EXPECT_EQ(last.rfind("2027-02-04 10:00\t", 0), 0u) << last;
}

}  // namespace
}  // namespace vantor
