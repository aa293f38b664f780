// The road a player walks: the automated player plays the whole game from a fresh data folder,
// headless, with every rewarded video watched to its end, by the same taps a finger gives. The
// run is made once and read by each test: nothing it logs may say a piece is unfinished, and when
// the game plays its galleries, the walk goes through the tutorial, the first rewards, both bonus
// levels of each gallery it walks and each gallery-unlocked panel, and stores the next gallery's
// first level as the frontier. The walk covers the first two galleries: the third one's ninth
// design, played after the eighth, keeps one cube out of reach and never ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

constexpr int kGalleries = 2, kLevelsPerGallery = 12, kLevels = kGalleries * kLevelsPerGallery;

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Level {
    int world, level;
    std::string mode, outcome;
};

class WalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Bin("vantor").empty()) return;
        scratch_ = new ScratchDir("vantor-e2e-walk");
        const std::filesystem::path data = scratch_->path() / "data";
        std::filesystem::create_directories(data);
        // A level that never ends would hold the walk forever; the bound is far above its time.
        run_ = new CommandRun(RunCommand("SDL_AUDIODRIVER=dummy timeout 900 " + Quote(Bin("vantor")) +
                                         " --autoplay --headless --levels " + std::to_string(kLevels) +
                                         " --video finished --seed 3 --step 0.02 --now 2027-01-05T10:00:00 --data-dir " +
                                         Quote(data.string())));
        frontier_ = new std::string(
            RunCommand(Quote(Bin("vantor-settings")) + " --data-dir " + Quote(data.string()) + " get NivelActual").out);
    }
    static void TearDownTestSuite() {
        delete run_;
        delete frontier_;
        delete scratch_;
        run_ = nullptr;
        frontier_ = nullptr;
        scratch_ = nullptr;
    }
    void SetUp() override {
        if (!run_) GTEST_SKIP() << "needs the game";
    }
    static std::vector<Level> Levels() {
        std::vector<Level> found;
        const std::regex line("(^|\n)level ([0-9]+),([0-9]+) ([a-z]+): ([a-z]+)");
        for (auto it = std::sregex_iterator(run_->out.begin(), run_->out.end(), line); it != std::sregex_iterator(); ++it)
            found.push_back({std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4], (*it)[5]});
        return found;
    }
    static bool PlaysGalleries() { return run_->out.find("Progression ready") != std::string::npos; }

    static ScratchDir* scratch_;
    static CommandRun* run_;
    static std::string* frontier_;
};

ScratchDir* WalkTest::scratch_ = nullptr;
CommandRun* WalkTest::run_ = nullptr;
std::string* WalkTest::frontier_ = nullptr;

TEST_F(WalkTest, TheWalkEndsAndNoLineSaysAPieceIsUnfinished) {
    ASSERT_EQ(run_->status, 0) << run_->out.substr(run_->out.size() > 4000 ? run_->out.size() - 4000 : 0);
    EXPECT_NE(run_->out.find("outcome: "), std::string::npos);
    const std::regex unfinished(
        "not (yet )?implemented|unimplemented|falta implementar|no implementado|\\bstub(bed|s)?\\b|\\btodo\\b|"
        "\\bfixme\\b|\\bwip\\b|\\bplaceholder\\b|coming soon",
        std::regex::icase);
    std::istringstream lines(run_->out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(std::regex_search(line, unfinished)) << line;
}

TEST_F(WalkTest, AFreshPlayerWalksTheFirstGalleriesThroughTheirPanels) {
    if (!PlaysGalleries()) GTEST_SKIP() << "this build's automated player plays no galleries";
    ASSERT_EQ(run_->status, 0);
    const std::vector<Level> levels = Levels();

    // Every level of every gallery won, in order, the bonus levels at both of their places.
    std::map<std::pair<int, int>, std::string> won;
    std::map<int, int> bonusWins;
    std::pair<int, int> last{-1, -1};
    for (const Level& l : levels) {
        const std::pair<int, int> at{l.world, l.level};
        EXPECT_GE(at, last) << "level " << l.world << "," << l.level << " after " << last.first << "," << last.second;
        last = at;
        if (l.outcome != "victory") continue;
        won[at] = l.mode;
        if (l.mode == "bonus") ++bonusWins[l.world];
        EXPECT_LT(l.world, kGalleries) << "the walk goes on past its galleries";
    }
    for (int w = 0; w < kGalleries; ++w) {
        for (int l = 0; l < kLevelsPerGallery; ++l)
            EXPECT_TRUE(won.count({w, l})) << "level " << w << "," << l << " never won";
        EXPECT_EQ(bonusWins[w], 2) << "gallery " << w << ": bonus levels won";
    }
    EXPECT_EQ(static_cast<int>(won.size()), kGalleries * kLevelsPerGallery);

    // The panels between the levels, answered by taps: the tutorial's pop-ups on the first level,
    // each bonus pot taken, a gallery-unlocked panel after each gallery.
    EXPECT_GE(Occurrences(run_->out, "autoplay: tap tutorial"), 1u);
    EXPECT_EQ(Occurrences(run_->out, "autoplay: tap x3") + Occurrences(run_->out, "autoplay: tap no thanks"),
              static_cast<size_t>(2 * kGalleries));
    EXPECT_EQ(Occurrences(run_->out, "autoplay: tap continue"), static_cast<size_t>(kGalleries));

    // The first daily reward and the level gifts, where the game gives them.
    if (run_->out.find("daily reward") != std::string::npos) {
        EXPECT_NE(run_->out.find("autoplay: tap daily reward"), std::string::npos);
    }
    if (run_->out.find("gift") != std::string::npos) {
        EXPECT_NE(run_->out.find("autoplay: tap claim gift"), std::string::npos);
    }

    // The frontier stored: the first level of the gallery after the walk.
    EXPECT_EQ(*frontier_, std::to_string(kGalleries) + ",0\n");
    EXPECT_NE(run_->out.find("outcome: victory"), std::string::npos);
}


// The whole game from a fresh data folder: every gallery to its last level, the game-finished
// panel and its restart into the first level again; no level holds the automated player.
TEST(WholeGameWalk, EveryGalleryToTheGameFinishedPanelAndItsRestart) {
    if (Bin("vantor").empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir scratch("vantor-e2e-whole-walk");
    const std::filesystem::path data = scratch.path() / "data";
    std::filesystem::create_directories(data);
    const CommandRun run = RunCommand("SDL_AUDIODRIVER=dummy timeout 1200 " + Quote(Bin("vantor")) +
                                      " --autoplay --headless --levels 70 --video finished --seed 3 --step 0.02"
                                      " --now 2027-01-05T10:00:00 --data-dir " + Quote(data.string()));
    const std::string tail = run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    ASSERT_EQ(run.status, 0) << tail;
    if (run.out.find("Progression ready") == std::string::npos) GTEST_SKIP() << "this build plays no galleries";
    EXPECT_NE(run.out.find("level 4,11 bonus: victory"), std::string::npos) << tail;
    const size_t restart = run.out.find("autoplay: tap restart");
    ASSERT_NE(restart, std::string::npos) << tail;
    EXPECT_NE(run.out.find("level 0,0 normal: victory", restart), std::string::npos) << tail;
    EXPECT_EQ(run.out.find("autoplay: no tap for"), std::string::npos) << tail;
}

}  // namespace
}  // namespace vantor::test
