// The galleries played by the automated player, headless: from a fresh data folder through the
// tutorial, the first gallery with its two bonus runs into the next one; every gallery to the
// game-finished panel and its restart; a special design stepped up a level a win; a level asked
// for that was never reached. The checks read the printed lines and what the game stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/SqliteSettingsStore.h"
#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

struct Played {
    std::string level, mode, outcome;
};

std::vector<Played> Levels(const std::string& out) {
    std::vector<Played> found;
    const std::regex line("(^|\n)level ([0-9]+,[0-9]+) ([a-z]+): ([a-z]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back({(*it)[2], (*it)[3], (*it)[4]});
    return found;
}

int Sum(const std::string& out, const std::regex& re) {
    int sum = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator(); ++it)
        sum += std::stoi((*it)[1]);
    return sum;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The level after `l` in galleries of twelve: 5 and 11 are bonus runs.
std::string After(const std::string& l) {
    const int w = std::stoi(l.substr(0, l.find(','))), v = std::stoi(l.substr(l.find(',') + 1));
    return v < 11 ? std::to_string(w) + "," + std::to_string(v + 1) : std::to_string(w + 1) + ",0";
}

std::string Play(const ScratchDir& data, const std::string& args) {
    const CommandRun run = RunCommand(Quote(Game()) + " --data-dir " + Quote(data.str()) +
                                      " --headless --autoplay --seed 3 --step 0.02 " + args);
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}

TEST(ProgressionPlay, AFreshPlayerGoesThroughTheFirstGalleryIntoTheNext) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir data("vantor-e2e-progression");
    const std::string out = Play(data, "--levels 14");
    const std::vector<Played> levels = Levels(out);
    // --levels counts the levels won; a defeat is played again on top.
    ASSERT_EQ(std::count_if(levels.begin(), levels.end(), [](const Played& p) { return p.outcome == "victory"; }), 14)
        << out;
    EXPECT_EQ(Count(out, "autoplay: tap tutorial"), 3) << out;
    EXPECT_EQ(levels[0].level, "0,0");
    // A victory moves on to the next level, a defeat plays the same one again, and so does a bonus
    // victory answered with the bonus's second run.
    int secondRuns = 0;
    for (size_t i = 1; i < levels.size(); ++i) {
        const bool again = levels[i - 1].mode == "bonus" && levels[i].level == levels[i - 1].level;
        secondRuns += again && levels[i - 1].outcome == "victory";
        EXPECT_EQ(levels[i].level,
                  levels[i - 1].outcome == "victory" && !again ? After(levels[i - 1].level) : levels[i - 1].level)
            << i;
    }
    EXPECT_EQ(secondRuns, Count(out, "autoplay: tap bonus again"));
    bool unlocked = false;
    for (const Played& p : levels) {
        const bool bonus = p.level.ends_with(",5") || p.level.ends_with(",11");
        EXPECT_EQ(p.mode, bonus ? "bonus" : "normal") << p.level;
        unlocked = unlocked || (p.level == "0,11" && p.outcome == "victory");
    }
    EXPECT_EQ(unlocked, out.find("autoplay: tap continue") != std::string::npos) << out;
    EXPECT_NE(out.find("\noutcome: "), std::string::npos);

    // What was stored agrees with what was played and paid.
    SqliteSettingsStore store(data.File("settings.db"), SqliteSettingsStore::Access::ReadOnly);
    const Played& last = levels.back();
    EXPECT_EQ(store.GetString("NivelActual", ""), last.outcome == "victory" ? After(last.level) : last.level);
    EXPECT_EQ(store.GetInt("tutorialComplete", 0), 1);
    // The level's credits, and the daily reward claimed after the first level.
    // Less what the shop took for a skin.
    const int credited = Sum(out, std::regex("(?:credit|daily reward pays) ([0-9]+) coins")) -
                         Sum(out, std::regex("autoplay: shop with [0-9]+ coins: [A-Za-z]+ costs ([0-9]+)"));
    EXPECT_GT(credited, 0);
    EXPECT_EQ(store.GetInt("userCoins", -1), credited);
    const std::string analytics = Slurp(data.File("analytics.jsonl"));
    int victories = 0;
    for (const Played& p : levels) {
        const std::string event = "world_" + p.level.substr(0, p.level.find(',')) + "_level_" +
                                  p.level.substr(p.level.find(',') + 1) + "_";
        victories += p.outcome == "victory";
        EXPECT_GE(Count(analytics, event + (p.outcome == "victory" ? "complete" : "failed")), 1) << event;
    }
    EXPECT_EQ(Count(analytics, "_complete\""), victories);

    // The same store as one JSON object.
    const CommandRun printed = RunCommand(Quote(Game()) + " --data-dir " + Quote(data.str()) + " --print-settings");
    EXPECT_EQ(printed.status, 0);
    EXPECT_NE(printed.out.find("\"NivelActual\":\"" + store.GetString("NivelActual", "") + "\""), std::string::npos)
        << printed.out;
    EXPECT_NE(printed.out.find("\"userCoins\":" + std::to_string(credited)), std::string::npos) << printed.out;
    EXPECT_EQ(printed.out.front(), '{');
}

TEST(ProgressionPlay, TheLastGalleryEndsOnTheGameFinishedPanelAndItsRestart) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir data("vantor-e2e-finished");
    {
        SqliteSettingsStore store(data.File("settings.db"));
        store.SetString("NivelActual", "4,9");
        store.SetInt("tutorialComplete", 1);
        ASSERT_TRUE(store.Flush());
    }
    const std::string out = Play(data, "--levels 6");
    const std::vector<Played> levels = Levels(out);
    size_t end = 0;
    while (end < levels.size() && !(levels[end].level == "4,11" && levels[end].outcome == "victory")) ++end;
    ASSERT_LT(end + 1, levels.size()) << out;
    EXPECT_EQ(levels[0].level, "4,9");
    EXPECT_EQ(levels[end].mode, "bonus");
    EXPECT_NE(out.find("autoplay: tap restart"), std::string::npos) << out;
    EXPECT_EQ(out.find("autoplay: tap continue"), std::string::npos) << out;  // no gallery after the last
    EXPECT_EQ(levels[end + 1].level, "0,0") << out;
    // The restart started the frontier over.
    SqliteSettingsStore store(data.File("settings.db"), SqliteSettingsStore::Access::ReadOnly);
    const std::string frontier = store.GetString("NivelActual", "");
    EXPECT_TRUE(frontier.starts_with("0,")) << frontier;
}

TEST(ProgressionPlay, SpecialDesignsAndReplays) {
    if (Game().empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir data("vantor-e2e-special");
    const std::string special = Play(data, "--special estrella --levels 2");
    const std::vector<Played> wins = Levels(special);
    ASSERT_EQ(wins.size(), 2u) << special;
    for (const Played& p : wins) EXPECT_EQ(p.mode, "special") << special;
    {
        SqliteSettingsStore store(data.File("settings.db"), SqliteSettingsStore::Access::ReadOnly);
        EXPECT_EQ(store.GetInt("ProjectLevel_estrella", 0), 3);
    }
    // A level never reached is not opened: the player starts where the progression stands.
    const std::string replay = Play(data, "--level 2,3 --levels 1");
    EXPECT_NE(replay.find("Level 2,3 is not a level reached"), std::string::npos) << replay;
    const std::vector<Played> played = Levels(replay);
    ASSERT_EQ(played.size(), 1u) << replay;
    EXPECT_EQ(played[0].level, "0,0");
    const std::string missing = RunCommand(Quote(Game()) + " --data-dir " + Quote(data.str()) +
                                           " --headless --special no_such_design").out;
    EXPECT_NE(missing.find("No special design named no_such_design"), std::string::npos) << missing;
}

}  // namespace
}  // namespace vantor::test
