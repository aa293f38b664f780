#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vantor::NumberFormat {
namespace {
char g_separator = '.';

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Reads a finite decimal number with '.' as its separator from the whole of `t` (already
// trimmed), one leading sign allowed.
template <class T>
std::optional<T> ParseDotDecimal(std::string_view t) {
    const bool plus = !t.empty() && t.front() == '+';
    if (plus) t.remove_prefix(1);
    // from_chars takes a '-' itself, and refuses a sign without digits.
    if (t.empty() || t.front() == '+' || (plus && t.front() == '-')) return std::nullopt;
    T v{};
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

char DecimalSeparator() { return g_separator; }
void SetDecimalSeparator(char separator) { g_separator = separator; }

std::string Fixed(float value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // Seven significant digits: d.dddddde[+-]x
    char sci[32];
    std::snprintf(sci, sizeof sci, "%.6e", static_cast<double>(std::fabs(value)));
    std::string digits;
    for (const char* p = sci; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);

    // Place the digits on a fixed grid: integer part and `decimals` fraction digits, plus the
    // first dropped digit that decides the rounding.
    const int intDigits = exponent + 1;  // may be <= 0 for values below 1
    std::string grid;                   // integer digits followed by decimals + 1 fraction digits
    const int total = std::max(intDigits, 1) + decimals + 1;
    for (int i = 0; i < total; ++i) {
        // position i corresponds to the digit of weight 10^(top - i)
        const int top = std::max(intDigits, 1) - 1;
        const int weight = top - i;
        const int index = exponent - weight;  // index into `digits`
        grid += (index >= 0 && index < static_cast<int>(digits.size())) ? digits[index] : '0';
    }
    const bool roundUp = grid.back() >= '5';
    grid.pop_back();
    if (roundUp) {
        int i = static_cast<int>(grid.size()) - 1;
        while (i >= 0 && grid[i] == '9') grid[i--] = '0';
        if (i >= 0)
            ++grid[i];
        else
            grid.insert(grid.begin(), '1');
    }
    std::string intPart = grid.substr(0, grid.size() - decimals);
    const std::string fracPart = grid.substr(grid.size() - decimals);
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);

    const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += intPart;
    if (decimals > 0) {
        out += g_separator;
        out += fracPart;
    }
    return out;
}

std::string Float(float value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string out(buf, r.ptr);
    for (char& c : out)
        if (c == '.') c = g_separator;
    return out;
}

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max) {
    const std::string_view t = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    // The magnitude, refused as soon as it could not fit an int64 of either sign.
    constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
    uint64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(t[i]) - static_cast<unsigned>('0');
        if (digit > 9) return std::nullopt;
        if (magnitude > (kLimit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    int64_t value = 0;
    if (negative) {
        value = magnitude == kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    } else {
        if (magnitude == kLimit) return std::nullopt;
        value = static_cast<int64_t>(magnitude);
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    const auto v = ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string t(Trim(text));
    for (char& c : t) {
        if (c == g_separator)
            c = '.';
        else if (c == '.')
            return std::nullopt;  // not this culture's separator
    }
    return ParseDotDecimal<float>(t);
}

std::optional<double> ParseDecimal(std::string_view text, double min, double max) {
    const auto v = ParseDotDecimal<double>(Trim(text));
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

}  // namespace vantor::NumberFormat
