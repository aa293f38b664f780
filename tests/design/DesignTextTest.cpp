// Reading design records: splitting, numbers, and every way a record can be malformed.
#include <gtest/gtest.h>

#include "design/DesignText.h"

using namespace vantor;
using namespace vantor::DesignText;

// Checks how design text becomes typed records. Split cuts a text at a separator, KindOf
// classifies a record by its first field, and Parse goes on to the sizes, colour and cell, or
// returns nothing and writes a reason into the optional string. The tests with tables stream the
// input on failure, and their checks do not stop the run, so one bad row still lets the later rows
// report.
TEST(DesignText, SplitKeepsEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a|b", {"a", "b"}},
        {"a|", {"a", ""}},
        {"|a||b|", {"", "a", "", "b", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text, '|'), c.pieces) << c.text;
}

TEST(DesignText, KindIsTheExactFirstField) {
    EXPECT_EQ(KindOf("main;1,1,1;0;0,0,0"), Kind::Main);
    EXPECT_EQ(KindOf("cube;0,0,0;1,2,3,4;0,0,0"), Kind::Cube);
    EXPECT_EQ(KindOf("child_end"), Kind::ChildEnd);
    EXPECT_EQ(KindOf("child_end;x"), Kind::ChildEnd);
    // Matching is exact: a capital, a space on either side or an extra letter is enough to make a
    // record Other.
    for (const char* other : {"", "Main;1,1,1;0;0,0,0", " cube;0,0,0;1,2,3,4;0,0,0", "child_end ", "cubes;1", "#"})
        EXPECT_EQ(KindOf(other), Kind::Other) << '"' << other << '"';
}

TEST(DesignText, ReadsMainAndCubeFields) {
    const auto main = Parse("main;4,5,6;anything;1,-2,3");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->size, Vec3i(4, 5, 6));
    EXPECT_EQ(main->cell, Vec3i(1, -2, 3));

    // Spaces around a number are accepted here, although a space before the record's name is not.
    const auto cube = Parse("cube; 2 ,0,5;10,20,30,40;1,2,3;extra");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->kind, Kind::Cube);
    EXPECT_EQ(cube->size, Vec3i(2, 0, 5));
    EXPECT_EQ(cube->color, Color32(10, 20, 30, 40));
    EXPECT_EQ(cube->cell, Vec3i(1, 2, 3));

    // Extra components past the ones read are not looked at.
    EXPECT_TRUE(Parse("cube;0,0,0,9;1,2,3,4,5;0,0,0,"));
}

TEST(DesignText, MalformedRecordsSayWhy) {
    struct Case {
        const char* record;
        const char* why;
    };
    // Each reason names the field that failed. A number can be readable and still be refused: 256
    // and -1 lie outside 0 to 255, and 99999999999 does not fit 32 bits.
    const Case cases[] = {
        {"main;4,4,4;0", "missing field"},
        {"main", "missing field"},
        {"main;4,4;0;0,0,0", "bad grid size"},
        {"main;4,x,4;0;0,0,0", "bad grid size"},
        {"main;4,-1,4;0;0,0,0", "negative grid size"},
        {"main;4,4,4;0;0,0", "bad position"},
        {"cube;0,0,0;255,0,0,255", "missing field"},
        {"cube;0,0;255,0,0,255;0,0,0", "bad division"},
        {"cube;2,-2,2;255,0,0,255;0,0,0", "negative division"},
        {"cube;0,0,0;255,0,0;0,0,0", "bad colour"},
        {"cube;0,0,0;256,0,0,255;0,0,0", "bad colour"},
        {"cube;0,0,0;-1,0,0,255;0,0,0", "bad colour"},
        {"cube;0,0,0;255,0,0,255;0,,0", "bad cell"},
        {"cube;0,0,0;255,0,0,255;0,0,99999999999", "bad cell"},
    };
    for (const auto& c : cases) {
        // Fresh for every row, so a reason left by the previous record cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(Parse(c.record, &why)) << c.record;
        EXPECT_EQ(why, c.why) << c.record;
    }
}
