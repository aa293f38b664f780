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

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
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

std::optional<float> ParseFloat(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    for (char& c : t) {
        if (c == g_separator)
            c = '.';
        else if (c == '.')
            return std::nullopt;  // not this culture's separator
    }
    if (t.front() == '+') t.erase(0, 1);
    float v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
    std::string t = Trim(text);
    if (!t.empty() && t.front() == '+') {
        t.erase(0, 1);
        if (t.empty() || t.front() == '-') return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    int64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

}  // namespace vantor::NumberFormat
