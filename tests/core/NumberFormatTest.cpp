#include "core/NumberFormat.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

struct SeparatorGuard {
    explicit SeparatorGuard(char c) : previous(NumberFormat::DecimalSeparator()) {
        NumberFormat::SetDecimalSeparator(c);
    }
    ~SeparatorGuard() { NumberFormat::SetDecimalSeparator(previous); }
    char previous;
};

TEST(NumberFormat, FixedRoundsLikeTheDevice) {
    struct Case {
        float value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {9.96f, 1, "10.0"},  {4.04f, 1, "4.0"},   {30.0f, 1, "30.0"},  {0.0f, 1, "0.0"},
        {0.05f, 1, "0.1"},   {0.35f, 1, "0.4"},   {0.25f, 1, "0.3"},   {-0.04f, 1, "0.0"},
        {-2.25f, 1, "-2.3"}, {99.95f, 1, "100.0"}, {1234567.8f, 1, "1234568.0"},
        {0.0001f, 1, "0.0"}, {7.5f, 0, "8"},     {1.005f, 2, "1.01"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(NumberFormat, FollowsTheCultureSeparator) {
    SeparatorGuard comma(',');
    EXPECT_EQ(NumberFormat::Fixed(4.04f, 1), "4,0");
    EXPECT_EQ(NumberFormat::Float(2.5f), "2,5");
    EXPECT_EQ(NumberFormat::ParseFloat(" 7,25 "), 7.25f);
    EXPECT_FALSE(NumberFormat::ParseFloat("7.25").has_value());
}

TEST(NumberFormat, FloatRoundTripsAndParseRejectsJunk) {
    EXPECT_EQ(NumberFormat::Float(5.0f), "5");
    EXPECT_EQ(NumberFormat::Float(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::ParseFloat(NumberFormat::Float(0.3f)), 0.3f);
    EXPECT_EQ(NumberFormat::ParseFloat("-3"), -3.0f);
    EXPECT_EQ(NumberFormat::ParseFloat("+3.5"), 3.5f);
    for (const char* bad : {"", "  ", "abc", "3.5x", "1e999", "nan", "3,5"})
        EXPECT_FALSE(NumberFormat::ParseFloat(bad).has_value()) << bad;
}

TEST(NumberFormat, ParseIntegerTakesWholeNumbersThatFit) {
    EXPECT_EQ(NumberFormat::ParseInteger(" 1250 "), 1250);
    EXPECT_EQ(NumberFormat::ParseInteger("+7"), 7);
    EXPECT_EQ(NumberFormat::ParseInteger("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", " ", "+", "-", "+-1", "12a", "1.5", "9223372036854775808", "0x10", "1 2"})
        EXPECT_FALSE(NumberFormat::ParseInteger(bad).has_value()) << bad;
}

}  // namespace
}  // namespace vantor
