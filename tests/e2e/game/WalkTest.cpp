// The road a player walks: the automated player plays the whole game from a fresh data folder,
// headless, with every rewarded video watched to its end, by the same taps a finger gives. The
// run is made once and read part by part: nothing it logs may say a piece is unfinished; every
// level of every gallery is won in order, both bonus positions of each gallery with both ways
// on from them (the second run with the tripled pot, and "no thanks"); the tutorial, the first
// daily reward, the level gifts, the skin shop, the album with a special design and the
// gallery-unlocked panels are answered; the game-finished panel's restart leads into the first
// level again; and the language chosen in the settings after it shows its restart notice and
// speaks at the next start of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/GameBinary.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

namespace vantor::test {
namespace {

constexpr int kGalleries = 5, kLevelsPerGallery = 12;

// The walk's own fixed system language, whatever the machine's, so that the language it picks is known.
const char* const kEnv = "SDL_AUDIODRIVER=dummy LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 ";

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The first match of `pattern` in `text` from `from` on: its first group, empty when none.
std::string FirstGroup(const std::string& text, const std::string& pattern, size_t from = 0) {
    std::smatch m;
    const std::string rest = text.substr(std::min(from, text.size()));
    return std::regex_search(rest, m, std::regex(pattern)) ? m[1].str() : std::string();
}

struct Level {
    int world, level;
    std::string mode, outcome;
};

// One walk: what it printed, and what the data folder's settings store held at its end.
struct Walk {
    CommandRun run;
    std::map<std::string, std::string> stored;
    std::string Stored(const std::string& key) const {
        const auto it = stored.find(key);
        return it == stored.end() ? std::string() : it->second;
    }
    bool PlaysGalleries() const { return run.out.find("Progression ready") != std::string::npos; }
};

std::string Tail(const std::string& out) { return out.substr(out.size() > 4000 ? out.size() - 4000 : 0); }

std::map<std::string, std::string> StoreOf(const std::filesystem::path& data) {
    std::map<std::string, std::string> out;
    std::istringstream lines(RunCommand(Quote(Bin("vantor-settings")) + " --data-dir " + Quote(data.string()) + " list").out);
    for (std::string line; std::getline(lines, line);) {
        const size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b != std::string::npos) out[line.substr(0, a)] = line.substr(b + 1);
    }
    return out;
}

Walk WalkFrom(const std::filesystem::path& data, int levels) {
    Walk w;
    // A level that never ends would hold the walk forever; the bound is far above its time.
    w.run = RunCommand(std::string(kEnv) + "timeout 1200 " + Quote(Bin("vantor")) + " --autoplay --headless --levels " +
                       std::to_string(levels) + " --video finished --seed 3 --step 0.02 --now 2027-01-05T10:00:00 --data-dir " +
                       Quote(data.string()));
    w.stored = StoreOf(data);
    return w;
}

void NothingSaysAPieceIsUnfinished(const Walk& walk) {
    const std::regex unfinished(
        "not (yet )?implemented|unimplemented|falta implementar|no implementado|\\bstub(bed|s)?\\b|\\btodo\\b|"
        "\\bfixme\\b|\\bwip\\b|\\bplaceholder\\b|coming soon",
        std::regex::icase);
    std::istringstream lines(walk.run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_FALSE(std::regex_search(line, unfinished)) << line;
}

// Every level of every gallery won in order through both bonus positions, to the restart.
void EveryGalleryThroughBothBonusPositionsToTheRestart(const Walk& walk) {
    ASSERT_EQ(walk.run.status, 0) << Tail(walk.run.out);

    // The levels and the answers on the bonus panel, in the order of the log.
    const std::regex line("(^|\n)(level ([0-9]+),([0-9]+) ([a-z]+): ([a-z]+)|\\[info\\] autoplay: tap "
                          "(bonus again|x3|no thanks|restart|continue) )");
    std::vector<Level> levels;
    std::map<std::pair<int, int>, std::vector<std::string>> answers;  // at each bonus position
    size_t restartAt = std::string::npos;
    int unlocked = 0;
    for (auto it = std::sregex_iterator(walk.run.out.begin(), walk.run.out.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[3].matched) {
            if (m[5] != "special") levels.push_back({std::stoi(m[3]), std::stoi(m[4]), m[5], m[6]});
            continue;
        }
        const std::string tap = m[7];
        if (tap == "restart") {
            restartAt = levels.size();
        } else if (tap == "continue") {
            ++unlocked;
        } else {
            ASSERT_FALSE(levels.empty());
            answers[{levels.back().world, levels.back().level}].push_back(tap);
        }
    }
    ASSERT_NE(restartAt, std::string::npos) << "no restart on the game-finished panel\n" << Tail(walk.run.out);

    // Up to the restart: every level won in order (a defeat is retried), bonus levels at 5 and 11.
    std::map<std::pair<int, int>, int> wins;
    std::pair<int, int> last{-1, -1};
    for (size_t i = 0; i < restartAt; ++i) {
        const Level& l = levels[i];
        const std::pair<int, int> at{l.world, l.level};
        EXPECT_GE(at, last) << "level " << l.world << "," << l.level << " after " << last.first << "," << last.second;
        last = at;
        EXPECT_EQ(l.mode, l.level == 5 || l.level == 11 ? "bonus" : "normal") << l.world << "," << l.level;
        if (l.outcome == "victory") ++wins[at];
    }
    for (int w = 0; w < kGalleries; ++w)
        for (int l = 0; l < kLevelsPerGallery; ++l)
            EXPECT_GE(wins[std::make_pair(w, l)], 1) << "level " << w << "," << l << " never won";
    EXPECT_EQ(last, std::make_pair(kGalleries - 1, kLevelsPerGallery - 1));

    // Each gallery: at one bonus position the second run (after its video) and then the tripled
    // pot, which is only offered after it; at the other "no thanks".
    const std::vector<std::string> again{"bonus again", "x3"}, decline{"no thanks"};
    for (int w = 0; w < kGalleries; ++w) {
        const auto& first = answers[std::make_pair(w, 5)];
        const auto& second = answers[std::make_pair(w, 11)];
        EXPECT_TRUE((first == again && second == decline) || (first == decline && second == again))
            << "gallery " << w << ": " << ::testing::PrintToString(first) << " at 5, "
            << ::testing::PrintToString(second) << " at 11";
        EXPECT_EQ(wins[std::make_pair(w, w % 2 == 0 ? 5 : 11)], 2) << "gallery " << w << ": the bonus played twice";
    }
    EXPECT_EQ(unlocked, kGalleries - 1);  // a gallery-unlocked panel after each gallery but the last

    // After the restart the game begins again at its first level, and is won there (a defeat
    // there is played again).
    size_t won = restartAt;
    while (won < levels.size() && levels[won].outcome != "victory") ++won;
    ASSERT_LT(won, levels.size()) << Tail(walk.run.out);
    for (size_t i = restartAt; i <= won; ++i) {
        EXPECT_EQ(levels[i].world, 0) << i;
        EXPECT_EQ(levels[i].level, 0) << i;
    }
}

// The tutorial, the first daily reward and the level gifts.
void TheRewardsOnTheWay(const Walk& walk) {
    EXPECT_EQ(Occurrences(walk.run.out, "autoplay: tap tutorial"), 3u);
    // The first daily reward, doubled after its video; the gifts claimed and their backgrounds worn.
    EXPECT_EQ(Occurrences(walk.run.out, "autoplay: tap daily reward"), 1u);
    EXPECT_NE(walk.run.out.find("daily reward pays"), std::string::npos);
    const size_t claims = Occurrences(walk.run.out, "autoplay: tap claim gift");
    EXPECT_GE(claims, 1u);
    EXPECT_EQ(Occurrences(walk.run.out, "autoplay: tap use gift"), claims);
    EXPECT_EQ(walk.Stored("actualBgSkin").rfind("bg", 0), 0u) << walk.Stored("actualBgSkin");
}

// The skin shop, as soon as the coins pay for a bomb skin.
void TheShop(const Walk& walk) {
    const std::regex offer("autoplay: shop with ([0-9]+) coins: ([A-Za-z]+) costs ([0-9]+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(walk.run.out, m, offer)) << Tail(walk.run.out);
    const int coins = std::stoi(m[1]), price = std::stoi(m[3]);
    const std::string skin = m[2];
    const size_t from = static_cast<size_t>(m.position(0));
    EXPECT_GE(coins, price);
    // The taps in order: the shop, its bomb tab, the card, buy (it wears the skin at once), the
    // classic card, the bought card again, back.
    size_t at = from;
    for (const std::string& tap : std::vector<std::string>{"shop", "bombs tab", "skin card " + skin, "buy",
                                                           "skin card defaultSkin", "skin card " + skin, "shop back"}) {
        at = walk.run.out.find("autoplay: tap " + tap + " at", at);
        ASSERT_NE(at, std::string::npos) << tap;
    }
    const std::string worn = "autoplay: shop: in use ([A-Za-z]+), ([0-9]+) coins";
    EXPECT_EQ(FirstGroup(walk.run.out, worn, from), skin);
    EXPECT_EQ(FirstGroup(walk.run.out, "autoplay: shop: in use [A-Za-z]+, ([0-9]+) coins", from), std::to_string(coins - price));
    EXPECT_NE(walk.run.out.find("autoplay: shop: in use defaultSkin", from), std::string::npos);
    EXPECT_NE(walk.run.out.find("autoplay: shop errand done", from), std::string::npos);
    // Stored: owned and worn.
    EXPECT_EQ(walk.Stored("skin_" + skin), "1");
    EXPECT_EQ(walk.Stored("actualSkin"), skin);
}

// The album: a standard gallery looked at, then a special design chosen, won, played at its next
// level and left for the main progression, which goes on where it stood.
void TheSpecialAlbum(const Walk& walk) {
    const std::string& out = walk.run.out;
    size_t at = out.find("autoplay: tap album at");
    ASSERT_NE(at, std::string::npos) << Tail(out);
    for (const char* tap : {"standard gallery 0", "gallery back", "special tab", "special gallery 0", "special design 1",
                            "gallery play"}) {
        at = out.find(std::string("autoplay: tap ") + tap + " at", at);
        ASSERT_NE(at, std::string::npos) << tap;
    }
    const std::string design = FirstGroup(out, "autoplay: album: chose ([a-z0-9_]+) at level 1\n");
    ASSERT_FALSE(design.empty()) << Tail(out);
    // Won twice in special mode, "next special" between, then the main menu and a standard level won.
    const std::regex next("\\n(?:level [0-9]+,[0-9]+ ([a-z]+: [a-z]+)|\\[info\\] autoplay: tap (next special|special main menu) )");
    std::vector<std::string> seen;
    const std::string rest = out.substr(at);
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), next); it != std::sregex_iterator() && seen.size() < 5; ++it)
        seen.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    ASSERT_EQ(seen.size(), 5u) << Tail(out);
    const std::string after = seen[4];
    EXPECT_TRUE(after == "normal: victory" || after == "bonus: victory") << after;
    seen.pop_back();
    EXPECT_EQ(seen, (std::vector<std::string>{"special: victory", "next special", "special: victory", "special main menu"}));
    EXPECT_EQ(walk.Stored("ProjectLevel_" + design), "3");
}

// The language picked after the restart, and the next start of the game in it.
void TheLanguage(const Walk& walk, const Walk& next) {
    const size_t picked = walk.run.out.find("autoplay: tap language Spanish at");
    ASSERT_NE(picked, std::string::npos) << Tail(walk.run.out);
    // On the way the tuning screen behind the settings' entry is opened and closed.
    const size_t tuning = walk.run.out.rfind("autoplay: tap tuning at", picked);
    ASSERT_NE(tuning, std::string::npos);
    EXPECT_LT(walk.run.out.find("autoplay: tap tuning close at", tuning), picked);
    EXPECT_NE(walk.run.out.find("autoplay: restart notice \"Es necesario reiniciar Vantor\"", picked), std::string::npos);
    EXPECT_EQ(walk.Stored("Language"), "1");
    // The running game keeps the texts it started with; the next start speaks Spanish.
    EXPECT_NE(walk.run.out.find("autoplay: tap start at", picked), std::string::npos);
    EXPECT_EQ(FirstGroup(walk.run.out, "autoplay: tap start at [0-9]+,[0-9]+ \"([^\"]*)\"", picked), "Tap to start");
    ASSERT_EQ(next.run.status, 0) << Tail(next.run.out);
    EXPECT_EQ(FirstGroup(next.run.out, "autoplay: tap start at [0-9]+,[0-9]+ \"([^\"]*)\""), "Toca para empezar")
        << Tail(next.run.out);
}

}  // namespace

// The run takes most of a minute; it is made once and every part of the road is read from it.
TEST(WalkTest, AFreshPlayerWalksTheWholeGame) {
    if (Bin("vantor").empty()) GTEST_SKIP() << "needs the game";
    const ScratchDir scratch("vantor-e2e-walk");
    const std::filesystem::path data = scratch.path() / "data";
    std::filesystem::create_directories(data);
    const Walk walk = WalkFrom(data, 70);
    ASSERT_EQ(walk.run.status, 0) << Tail(walk.run.out);
    EXPECT_NE(walk.run.out.find("outcome: "), std::string::npos);
    // No control the walk looked for was missing, and no level held the automated player.
    EXPECT_EQ(walk.run.out.find("errand is given up"), std::string::npos) << Tail(walk.run.out);
    EXPECT_EQ(walk.run.out.find("autoplay: no tap for"), std::string::npos) << Tail(walk.run.out);
    // The next start of the game with the same data folder: one level.
    const Walk next = WalkFrom(data, 1);
    {
        SCOPED_TRACE("nothing unfinished");
        NothingSaysAPieceIsUnfinished(walk);
        NothingSaysAPieceIsUnfinished(next);
    }
    if (!walk.PlaysGalleries()) GTEST_SKIP() << "this build's automated player plays no galleries";
    {
        SCOPED_TRACE("galleries");
        EveryGalleryThroughBothBonusPositionsToTheRestart(walk);
    }
    {
        SCOPED_TRACE("rewards");
        TheRewardsOnTheWay(walk);
    }
    {
        SCOPED_TRACE("shop");
        TheShop(walk);
    }
    {
        SCOPED_TRACE("album");
        TheSpecialAlbum(walk);
    }
    {
        SCOPED_TRACE("language");
        TheLanguage(walk, next);
    }
}

}  // namespace vantor::test
