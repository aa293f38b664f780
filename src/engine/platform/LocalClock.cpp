/*
 * Keeps one process-wide clock and converts between ticks, local calendar time, text and the
 * stored binary form. Reads of now go through NowTicks, which picks the system clock, a frozen
 * value, or a set value plus the time elapsed since it was set. Setting by local time first
 * converts to an instant, so the state holds UTC ticks only. The state has no lock.
 */
#include "engine/platform/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vantor::LocalClock {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
// Keeps bits 0 to 61. Their largest value, about 4.6e18, is above kMaxTicks, about 3.2e18, so
// every covered instant fits.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

struct SetClock {
    bool set = false;
    bool running = false;
    int64_t ticks = 0;  // what the clock read at `since`
    // A steady clock, so a change to the system time doesn't move a clock that was set.
    std::chrono::steady_clock::time_point since;
};
SetClock g_clock;

int64_t SystemTicks() {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + us * 10;
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Works in eras of 400 years, 146097 days each; the 399 makes the division round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969: era 4, year 369 of it, day 306, so 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Plain division rounds towards zero; one tick before 1970 must fall in second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t NowTicks() {
    if (!g_clock.set) return SystemTicks();
    if (!g_clock.running) return g_clock.ticks;
    const auto elapsed = std::chrono::steady_clock::now() - g_clock.since;
    return g_clock.ticks + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * 10;
}

DateTime NowLocal() { return TicksToLocal(NowTicks()); }

void SetTicks(int64_t utcTicks, bool running) {
    g_clock.set = true;
    g_clock.running = running;
    g_clock.ticks = utcTicks;
    g_clock.since = std::chrono::steady_clock::now();
}

void Set(const DateTime& local, bool running) { SetTicks(LocalToTicks(local), running); }

void Advance(double seconds) {
    if (!g_clock.set) return;
    // Shifts only the base reading, so a running clock keeps its elapsed time on top.
    g_clock.ticks += static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
}

void UseSystemClock() { g_clock = SetClock(); }

bool IsSet() { return g_clock.set; }

std::optional<DateTime> Parse(const std::string& text) {
    DateTime dt;
    int used = 0;
    // The length is checked first, which makes the fixed positions valid to read.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // sscanf alone would accept a sign or a blank inside a field, such as "+1" for a month. This
    // also means the time fields below need no test for negatives.
    for (size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && i != 10 && i != 13 && i != 16 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &dt.year, &dt.month, &dt.day, &dt.hour, &dt.minute,
                    &dt.second, &used) != 6 ||
        used != 19)
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an array index, so the order of these
    // tests matters.
    if (dt.year < 1 || dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > DaysInMonth(dt.year, dt.month) ||
        dt.hour > 23 || dt.minute > 59 || dt.second > 59)
        return std::nullopt;
    return dt;
}

std::string Format(const DateTime& dt) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute,
                  dt.second);
    return buf;
}

int64_t LocalToTicks(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // Lets the system decide whether daylight saving applies at that time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // Computed from `local`, because mktime may have normalised the fields of `tm`.
    const int64_t wallSeconds = DaysFromCivil(local.year, local.month, local.day) * 86400 + local.hour * 3600 +
                                local.minute * 60 + local.second;
    // mktime answers -1 for a time it cannot place: then the wall time is taken as UTC (which is
    // also right for the one second that really is -1).
    const int64_t seconds = t == static_cast<std::time_t>(-1) ? wallSeconds : static_cast<int64_t>(t);
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

DateTime TicksToLocal(int64_t utcTicks) {
    const int64_t seconds = FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond);
    std::tm tm{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    DateTime dt;
    // If the conversion fails, the result stays at DateTime's defaults, 0001-01-01 00:00:00.
    if (localtime_r(&t, &tm)) {
        dt.year = tm.tm_year + 1900;
        dt.month = tm.tm_mon + 1;
        dt.day = tm.tm_mday;
        dt.hour = tm.tm_hour;
        dt.minute = tm.tm_min;
        dt.second = tm.tm_sec;
    }
    return dt;
}

int64_t ToBinary(int64_t utcTicks) {
    return static_cast<int64_t>((static_cast<uint64_t>(utcTicks) & kTicksMask) | kLocalFlag);
}

std::optional<int64_t> FromBinary(int64_t binary) {
    // Drops the two top bits whatever they hold, so the result can't be negative and only the
    // upper bound needs a test.
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

}  // namespace vantor::LocalClock
