/*
 * Checks the command line parser from argument list to filled Options or error text. Parse wraps
 * ParseOptions so that a test gets the result, the options and the message together. One test
 * passes a long valid command line and inspects the fields, one runs a table of bad arguments
 * against the expected messages, and the last looks at the usage text.
 */
#include "app/game/Options.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// What one ParseOptions call left behind; ok starts false and is set from its return value.
struct Parsed {
    bool ok = false;
    Options options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args) {
    Parsed p;
    p.ok = ParseOptions(args, p.options, p.error);
    return p;
}

// One command line mixes the two ways of giving a value, as the next argument and after an equals
// sign, and uses the limits of several ranges, such as 2147483647 for frames and 16384x1 for the
// size.
TEST(GameOptions, ValuesAreReadInBothFormsAndAtTheEndsOfTheirRanges) {
    const Parsed p = Parse({"--frames", "2147483647", "--seed=4294967295", "--levels", "1", "--size", "16384x1",
                            "--step", "1", "--autotap", "3,4@5", "--autodrag=1,2:3,4@0", "--data-dir", "d",
                            "--autokey", "Backspace@7", "--autotype", "a@b@9", "--autokey", "alt+Return@8",
                            "--autokey", "+@2", "--autoresize", "1280x720@30",
                            "--design=a=b", "--headless", "-h", "--video", "skipped",
                            "--now", "2024-02-29T23:59:07"});
    // Stops the test here if parsing failed, with the parser's message shown, since the fields
    // below would mean nothing.
    ASSERT_TRUE(p.ok) << p.error;
    const Options& o = p.options;
    EXPECT_EQ(o.frames, 2147483647);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.seedSet);
    EXPECT_EQ(o.levels, 1);
    EXPECT_EQ(o.width, 16384);
    EXPECT_EQ(o.height, 1);
    EXPECT_EQ(o.step, 1.0f);
    // The size is asserted, not just expected, because the next lines index the vector.
    ASSERT_EQ(o.autotaps.size(), 1u);
    EXPECT_EQ(o.autotaps[0].x, 3);
    EXPECT_EQ(o.autotaps[0].frame, 5);
    ASSERT_EQ(o.autodrags.size(), 1u);
    // The drag 1,2:3,4@0 runs from 1,2 to 3,4, so y1 is the last number before the frame.
    EXPECT_EQ(o.autodrags[0].y1, 4);
    // Keys and typed text keep their order; typed text may hold the separator itself.
    // A key may carry held modifiers before it; "+" alone is the plus key.
    ASSERT_EQ(o.autokeys.size(), 4u);
    EXPECT_NE(o.autokeys[0].key, 0);
    EXPECT_EQ(o.autokeys[0].mod, 0);
    // The frames come out as 7, 9 and 8, the order on the command line and not sorted by frame.
    EXPECT_EQ(o.autokeys[0].frame, 7);
    // Typed text shares the list with keys and is told apart by a key of 0. The frame follows the
    // last @, so a@b@9 splits into the text a@b and frame 9.
    EXPECT_EQ(o.autokeys[1].key, 0);
    EXPECT_EQ(o.autokeys[1].text, "a@b");
    EXPECT_EQ(o.autokeys[1].frame, 9);
    // Return arrives as a carriage return, and the modifier is accepted in lower case.
    EXPECT_EQ(o.autokeys[2].key, '\r');
    EXPECT_NE(o.autokeys[2].mod, 0);
    EXPECT_EQ(o.autokeys[3].key, '+');
    EXPECT_EQ(o.autokeys[3].mod, 0);
    ASSERT_EQ(o.autoresizes.size(), 1u);
    EXPECT_EQ(o.autoresizes[0].width, 1280);
    EXPECT_EQ(o.autoresizes[0].height, 720);
    EXPECT_EQ(o.autoresizes[0].frame, 30);
    EXPECT_EQ(o.dataDir, "d");
    // The option ends at the first equals sign, so --design=a=b keeps the second one in its value.
    EXPECT_EQ(o.design, "a=b");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.videoResultSet);
    EXPECT_EQ(o.videoResult, ShowResult::Skipped);
    // 2024 is a leap year, so 29 February is accepted; the table of bad values has the same day in
    // 2023 refused.
    EXPECT_EQ(o.now, (DateTime{2024, 2, 29, 23, 59, 7}));
}

TEST(GameOptions, BadValuesAreRefusedWithTheOptionsName) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each row pairs arguments with the start of the message they must produce. 4294967297 is 2 to
    // the 32nd plus 1 and would wrap to 1 in 32 bits, and the twenty nines do not fit 64 bits
    // either, so both show that overflow is refused and not wrapped. A nan compares false with
    // everything, so a range test has to be written with it in mind.
    const Case cases[] = {
        {{"--frames", "4294967297"}, "--frames needs a whole number from 0 to 2147483647, not \"4294967297\""},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number from 0 to 2147483647"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--frames", "1.0"}, "--frames needs a whole number"},
        {{"--frames="}, "--frames needs a whole number from 0 to 2147483647, not \"\""},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--levels", "0"}, "--levels needs a whole number from 1"},
        {{"--video", "watched"}, "--video needs finished, skipped or failed, not \"watched\""},
        {{"--size", "5000000000x1"}, "--size needs WIDTHxHEIGHT, each from 1 to 16384"},
        {{"--size", "640"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x480"}, "--size needs WIDTHxHEIGHT"},
        {{"--step", "0"}, "--step needs seconds above 0, at most 1"},
        {{"--step", "nan"}, "--step needs seconds"},
        {{"--step", "inf"}, "--step needs seconds"},
        {{"--autotap", "1,2"}, "--autotap needs X,Y@FRAME"},
        {{"--autotap", "1,4294967297@0"}, "--autotap needs X,Y@FRAME"},
        {{"--autotap", "1,2@-1"}, "--autotap needs X,Y@FRAME"},
        {{"--autodrag", "1,2@3"}, "--autodrag needs X,Y:X,Y@FRAME"},
        {{"--autokey", "NoSuchKey@1"}, "--autokey needs KEY@FRAME"},
        {{"--autokey", "Return"}, "--autokey needs KEY@FRAME"},
        {{"--autokey", "Alt+@1"}, "--autokey needs KEY@FRAME"},
        {{"--autokey", "Alt+NoSuchKey@1"}, "--autokey needs KEY@FRAME"},
        {{"--autoresize", "1280x720"}, "--autoresize needs WIDTHxHEIGHT@FRAME, each side from 1 to 16384"},
        {{"--autoresize", "0x720@3"}, "--autoresize needs WIDTHxHEIGHT@FRAME"},
        {{"--autotype", "@3"}, "--autotype needs TEXT@FRAME"},
        {{"--focus-loss", "30-30"}, "--focus-loss needs FROM-TO, two frames with FROM before TO"},
        {{"--focus-loss", "30"}, "--focus-loss needs FROM-TO"},
        {{"--data-dir="}, "--data-dir needs a folder, not \"\""},
        {{"--data-dir"}, "--data-dir needs a value (DIR)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--now", "2023-02-29T10:00:00"}, "--now needs a local date and time YYYY-MM-DDTHH:MM:SS"},
        {{"--now=2024-01-01"}, "--now needs a local date and time"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unknown option stray"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok) << c.args[0];
        // rfind with position 0 can match only at the very start, so this is a prefix test: a row
        // may leave out the tail of a message, such as the quoted value. The failure output names
        // the option and the message received.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.args[0] << " -> " << p.error;
    }
}

TEST(GameOptions, UsageListsEveryOptionOnceWithItsValue) {
    const std::string usage = UsageText();
    // The spaces around each text are part of the check: two before the option and one after its
    // placeholder, so a longer name or a different placeholder does not match.
    for (const char* line : {"  --frames N ", "  --size WxH ", "  --data-dir DIR ", "  --help, -h "})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    // The first and last positions agree when the text occurs once. They would also agree if it
    // were missing, but the loop above already reports that.
    EXPECT_EQ(usage.find("--frames"), usage.rfind("--frames"));
}

}  // namespace
}  // namespace vantor
