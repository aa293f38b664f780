/*
 * Pins down how numbers are written as text and read back: the rounding of fixed decimals, the
 * decimal separator, the limits of whole numbers and the inputs that are refused. Most tests walk
 * a table or list of inputs, with an empty optional standing for a refusal. The separator is state
 * shared by the whole process, so the tests that need a comma set it through a guard that restores
 * the former one.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace vantor {
namespace {

// The member initialiser reads the current separator before the constructor body replaces it. The
// destructor restores it, so a test that fails midway does not leave its comma to the next.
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
    // Halves go away from zero: 0.25 gives 0.3 and -2.25 gives -2.3. The short decimal form is
    // what counts, not the exact binary value: 1.005f lies slightly below 1.005 and still gives
    // 1.01. A result that rounds to zero loses its minus sign.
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
    // With a comma in force the point is refused, not taken as a second spelling.
    EXPECT_FALSE(NumberFormat::ParseFloat("7.25").has_value());
}

TEST(NumberFormat, FloatRoundTripsAndParseRejectsJunk) {
    EXPECT_EQ(NumberFormat::Float(5.0f), "5");
    EXPECT_EQ(NumberFormat::Float(0.1f), "0.1");
    // An exact comparison: the written text must carry enough digits to give back the very same
    // float.
    EXPECT_EQ(NumberFormat::ParseFloat(NumberFormat::Float(0.3f)), 0.3f);
    EXPECT_EQ(NumberFormat::ParseFloat("-3"), -3.0f);
    EXPECT_EQ(NumberFormat::ParseFloat("+3.5"), 3.5f);
    for (const char* bad : {"", "  ", "abc", "3.5x", "1e999", "nan", "3,5", "+-3", "++3", "-"})
        EXPECT_FALSE(NumberFormat::ParseFloat(bad).has_value()) << bad;
}

TEST(NumberFormat, WholeNumbersAsTheStandardParserTakesThem) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks around a number are accepted but not between its digits. The lowest int is written as
    // a subtraction because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"0", 0},         {"42", 42},          {"-7", -7},          {"+7", 7},
        {" 12 ", 12},     {"\t3\r\n", 3},      {"\v5\f", 5},        {"007", 7},
        {"-0", 0},        {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"-2147483649", {}}, {"99999999999999999999", {}},
        {"", {}},         {" ", {}},           {"-", {}},           {"+", {}},
        {"1 2", {}},      {"1.5", {}},         {"2.0", {}},         {"0x10", {}},
        {"1e3", {}},      {"--1", {}},         {"+-1", {}},         {"a", {}},
        {"3x", {}},       {"\xef\xbc\x93", {}},  // a full-width digit is not a digit
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormat, WholeNumbersWithinARange) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* text;
        int64_t min, max;
        std::optional<int64_t> value;
    };
    // Both limits are inclusive, and a value outside them is refused rather than clamped: 255
    // passes and 256 does not. The 2 to the 64th entry would wrap to 0 in 64 bits, so it shows
    // that overflow is noticed.
    const Case cases[] = {
        {"255", 0, 255, 255},     {"256", 0, 255, {}},      {"-1", 0, 255, {}},     {"-0", 0, 255, 0},
        {" 128", 0, 255, 128},    {"1000", 0, 255, {}},     {"1", 1, 1000000, 1},   {"0", 1, 1000000, {}},
        {"9223372036854775807", kMin, kMax, kMax},          {"9223372036854775808", kMin, kMax, {}},
        {"-9223372036854775808", kMin, kMax, kMin},         {"-9223372036854775809", kMin, kMax, {}},
        {"18446744073709551616", kMin, kMax, {}},           {"4294967296", kMin, kMax, 4294967296LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::ParseInteger(c.text, c.min, c.max), c.value)
            << '"' << c.text << "\" in [" << c.min << ", " << c.max << "]";
}

TEST(NumberFormat, DecimalsReadTheSameInEveryCulture) {
    // The comma is set to prove that it has no effect: unlike ParseFloat, ParseDecimal keeps
    // reading 2.5 and refuses 2,5.
    SeparatorGuard comma(',');
    EXPECT_EQ(NumberFormat::ParseDecimal(" 2.5 "), 2.5);
    EXPECT_EQ(NumberFormat::ParseDecimal("-1e-3"), -0.001);
    EXPECT_EQ(NumberFormat::ParseDecimal("+7"), 7.0);
    EXPECT_EQ(NumberFormat::ParseDecimal("0.5", 0, 1), 0.5);
    for (const char* bad : {"2,5", "", "inf", "nan", "1e999", "1.5.2", "+-1", "5 5"})
        EXPECT_FALSE(NumberFormat::ParseDecimal(bad).has_value()) << bad;
    EXPECT_FALSE(NumberFormat::ParseDecimal("1.5", 0, 1).has_value());
    EXPECT_FALSE(NumberFormat::ParseDecimal("-0.1", 0, 1).has_value());
}

// Without limits the whole int64_t range is open, so its lowest value is read and the number one
// past its highest is refused.
TEST(NumberFormat, ParseIntegerTakesWholeNumbersThatFit) {
    EXPECT_EQ(NumberFormat::ParseInteger(" 1250 "), 1250);
    EXPECT_EQ(NumberFormat::ParseInteger("+7"), 7);
    EXPECT_EQ(NumberFormat::ParseInteger("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", " ", "+", "-", "+-1", "12a", "1.5", "9223372036854775808", "0x10", "1 2"})
        EXPECT_FALSE(NumberFormat::ParseInteger(bad).has_value()) << bad;
}

}  // namespace
}  // namespace vantor
