// The local clock: the date-times --now takes, the stored 64-bit form of a local moment, the
// time zone between local times and instants, and a clock that is set, frozen or running.
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace vantor {
namespace {

// Runs a test in a fixed time zone, given as a POSIX rule so that no zone files are needed.
struct ZoneGuard {
    explicit ZoneGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) previous = old, hadOne = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (hadOne)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        LocalClock::UseSystemClock();
    }
    std::string previous;
    bool hadOne = false;
};

TEST(LocalClock, ParsesRealDateTimesOnly) {
    const auto ok = LocalClock::Parse("2024-02-29T23:59:07");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, (DateTime{2024, 2, 29, 23, 59, 7}));
    EXPECT_EQ(LocalClock::Format(*ok), "2024-02-29T23:59:07");
    for (const char* bad : {"", "2023-02-29T10:00:00", "2024-13-01T10:00:00", "2024-01-01T24:00:00",
                            "2024-01-01T10:60:00", "2024-01-01 10:00:00", "2024-1-01T10:00:00", "2024-01-01T10:00:00Z",
                            "0000-01-01T00:00:00", "2024-01-0xT10:00:00", "+024-01-01T10:00:00"})
        EXPECT_FALSE(LocalClock::Parse(bad).has_value()) << bad;
}

TEST(LocalClock, StoredFormFlagsALocalTimeOverTheInstant) {
    ZoneGuard utc("UTC0");
    // 2024-01-01 00:00:00 UTC, in ticks since 0001-01-01.
    const int64_t ticks = 638'396'640'000'000'000;
    EXPECT_EQ(LocalClock::LocalToTicks({2024, 1, 1, 0, 0, 0}), ticks);
    const int64_t binary = LocalClock::ToBinary(ticks);
    EXPECT_EQ(std::to_string(binary).front(), '-');
    EXPECT_EQ(static_cast<uint64_t>(binary), 0x8000'0000'0000'0000ull | static_cast<uint64_t>(ticks));
    EXPECT_EQ(LocalClock::FromBinary(binary), ticks);
    EXPECT_EQ(LocalClock::FromBinary(ticks), ticks);  // an unflagged instant reads as itself
    EXPECT_FALSE(LocalClock::FromBinary(-1).has_value());  // past 9999-12-31
    EXPECT_EQ(LocalClock::FromBinary(LocalClock::ToBinary(LocalClock::kMaxTicks)), LocalClock::kMaxTicks);
}

TEST(LocalClock, LocalTimesAreReadInTheSystemsTimeZone) {
    ZoneGuard zone("BRT3");  // three hours behind UTC
    const DateTime local{2024, 6, 1, 21, 30, 0};
    const int64_t ticks = LocalClock::LocalToTicks(local);
    ZoneGuard utc("UTC0");
    EXPECT_EQ(LocalClock::TicksToLocal(ticks), (DateTime{2024, 6, 2, 0, 30, 0}));
}

TEST(LocalClock, ASetClockStandsOrRunsOnFromItsTime) {
    ZoneGuard utc("UTC0");
    const DateTime at{2030, 5, 4, 3, 2, 1};
    LocalClock::Set(at, false);
    EXPECT_TRUE(LocalClock::IsSet());
    EXPECT_EQ(LocalClock::NowLocal(), at);
    LocalClock::Advance(24 * 3600.0 + 59);
    EXPECT_EQ(LocalClock::NowLocal(), (DateTime{2030, 5, 5, 3, 3, 0}));
    LocalClock::Advance(-2 * 24 * 3600.0);
    EXPECT_EQ(LocalClock::NowLocal(), (DateTime{2030, 5, 3, 3, 3, 0}));

    LocalClock::Set(at, true);
    const int64_t first = LocalClock::NowTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int64_t later = LocalClock::NowTicks();
    EXPECT_GE(later - first, 15 * 10'000);
    EXPECT_LT(later - first, 10 * LocalClock::kTicksPerSecond);

    LocalClock::UseSystemClock();
    EXPECT_FALSE(LocalClock::IsSet());
    EXPECT_GT(LocalClock::NowLocal().year, 2020);
}

}  // namespace
}  // namespace vantor
