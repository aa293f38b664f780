// The device's local clock: the instant the game takes as now, the calendar date and time it
// reads in the local time zone, and the 64-bit date-time encoding that stored moments use.
//
// Instants are ticks of 100 ns since 0001-01-01 00:00:00 UTC. The encoded form sets bit 63 to
// mark a local time over the instant in bits 0-61, so its decimal text starts with a minus sign.
// The clock is the system clock unless it has been set (--now, tests): then it reads the set
// time and runs on from it, or stands still when it was set frozen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

// A calendar date and a wall-clock time, to the second.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

namespace LocalClock {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
// The last tick of 9999-12-31, the end of the range the encoding covers.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Now, as an instant, and as the local date and time.
int64_t NowTicks();
DateTime NowLocal();

// From now on the clock reads `utcTicks` and runs on from it (running) or stands still.
void SetTicks(int64_t utcTicks, bool running);
// The same from a local date and time.
void Set(const DateTime& local, bool running);
// Moves a set clock on (or back, with a negative count); the system clock ignores it.
void Advance(double seconds);
// Back to the system clock.
void UseSystemClock();
bool IsSet();

// "YYYY-MM-DDTHH:MM:SS", a real date and time in years 1 to 9999; nothing otherwise.
std::optional<DateTime> Parse(const std::string& text);
std::string Format(const DateTime& dt);

// Between local date-times and instants, by the system's time zone.
int64_t LocalToTicks(const DateTime& local);
DateTime TicksToLocal(int64_t utcTicks);

// The stored form of a local moment, and back (the instant, or nothing when the value does not
// hold one in the covered range).
int64_t ToBinary(int64_t utcTicks);
std::optional<int64_t> FromBinary(int64_t binary);

}  // namespace LocalClock
}  // namespace vantor
