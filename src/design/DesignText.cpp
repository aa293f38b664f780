#include "design/DesignText.h"

#include <limits>

namespace vantor::DesignText {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

namespace {

// The first `N` pieces of a plain split, without allocating; returns how many pieces there are
// (at most N + 1: "more than N").
template <size_t N>
size_t SplitFirst(std::string_view text, char separator, std::string_view (&out)[N]) {
    // Pieces are a few characters long: a plain loop beats memchr here.
    size_t count = 0, start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != separator) continue;
        if (count == N) return N + 1;
        out[count++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (count == N) return N + 1;
    out[count++] = text.substr(start);
    return count;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An optionally signed decimal with blanks around it, within [lo, hi].
bool ParseRange(std::string_view t, long long lo, long long hi, long long& value) {
    size_t i = 0, n = t.size();
    while (i < n && IsBlank(t[i])) ++i;
    while (n > i && IsBlank(t[n - 1])) --n;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        const unsigned digit = static_cast<unsigned char>(t[i]) - '0';
        if (digit > 9) return false;
        v = v * 10 + digit;
        if (v > hi + 1) return false;  // far enough past either end; stops overflow
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();

// Reads `count` integers from the start of a ','-separated field in one pass; pieces after them
// are not looked at. Each piece follows ParseRange's rules.
bool ReadInts(std::string_view field, int count, long long lo, long long hi, long long* out) {
    const char* p = field.data();
    const char* const end = p + field.size();
    for (int k = 0; k < count; ++k) {
        while (p < end && IsBlank(*p)) ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        const char* const digits = p;
        long long v = 0;
        for (; p < end; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p) - '0';
            if (digit > 9) break;
            v = v * 10 + digit;
            if (v > hi + 1) return false;  // far enough past either end; stops overflow
        }
        if (p == digits) return false;
        while (p < end && IsBlank(*p)) ++p;
        if (p != end && *p != ',') return false;
        if (k + 1 < count) {
            if (p == end) return false;  // a piece is missing
            ++p;
        }
        if (negative) v = -v;
        if (v < lo || v > hi) return false;
        out[k] = v;
    }
    return true;
}

bool ParseTriple(std::string_view field, Vec3i& out) {
    long long v[3];
    if (!ReadInts(field, 3, kIntMin, kIntMax, v)) return false;
    out = Vec3i(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]));
    return true;
}

bool ParseColor(std::string_view field, Color32& out) {
    long long c[4];
    if (!ReadInts(field, 4, 0, 255, c)) return false;
    out = Color32(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                  static_cast<uint8_t>(c[3]));
    return true;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    long long v;
    if (!ParseRange(text, kIntMin, kIntMax, v)) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<uint8_t> ParseByte(std::string_view text) {
    long long v;
    if (!ParseRange(text, 0, 255, v)) return std::nullopt;
    return static_cast<uint8_t>(v);
}

std::optional<Vec3i> ParseVec3i(std::string_view field) {
    Vec3i v;
    if (!ParseTriple(field, v)) return std::nullopt;
    return v;
}

Kind KindOf(std::string_view record) {
    const std::string_view kind = record.substr(0, record.find(';'));
    if (kind == "main") return Kind::Main;
    if (kind == "cube") return Kind::Cube;
    if (kind == "child_end") return Kind::ChildEnd;
    return Kind::Other;
}

std::string_view Field(std::string_view record, size_t index) {
    size_t start = 0;
    for (size_t k = 0; k < index; ++k) {
        const size_t at = record.find(';', start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    return record.substr(start, record.find(';', start) - start);
}

const char* ParseInto(std::string_view text, Record& r) {
    r.kind = KindOf(text);
    if (r.kind == Kind::ChildEnd || r.kind == Kind::Other) return nullptr;
    const bool main = r.kind == Kind::Main;
    std::string_view fields[4];
    if (SplitFirst(text, ';', fields) < 4) return "missing field";
    if (!ParseTriple(fields[1], r.size)) return main ? "bad grid size" : "bad division";
    if (r.size.x < 0 || r.size.y < 0 || r.size.z < 0) return main ? "negative grid size" : "negative division";
    if (!main && !ParseColor(fields[2], r.color)) return "bad colour";
    if (!ParseTriple(fields[3], r.cell)) return main ? "bad position" : "bad cell";
    return nullptr;
}

std::optional<Record> Parse(std::string_view text, std::string* error) {
    Record r;
    if (const char* why = ParseInto(text, r)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return r;
}

}  // namespace vantor::DesignText
