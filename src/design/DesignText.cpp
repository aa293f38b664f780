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

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Value of an optionally signed decimal with blanks around it, within [lo, hi].
std::optional<long long> ParseRange(std::string_view t, long long lo, long long hi) {
    size_t i = 0, n = t.size();
    while (i < n && IsBlank(t[i])) ++i;
    while (n > i && IsBlank(t[n - 1])) --n;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == n) return std::nullopt;
    long long v = 0;
    for (; i < n; ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
        if (v > hi + 1) return std::nullopt;  // far enough past either end; stops overflow
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

bool ParseTriple(std::string_view field, Vec3i& out) {
    const auto v = ParseVec3i(field);
    if (v) out = *v;
    return v.has_value();
}

bool ParseColor(std::string_view field, Color32& out) {
    const auto parts = Split(field, ',');
    if (parts.size() < 4) return false;
    uint8_t c[4];
    for (int k = 0; k < 4; ++k) {
        const auto v = ParseByte(parts[k]);
        if (!v) return false;
        c[k] = *v;
    }
    out = Color32(c[0], c[1], c[2], c[3]);
    return true;
}

std::optional<Record> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    const auto v = ParseRange(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<uint8_t> ParseByte(std::string_view text) {
    const auto v = ParseRange(text, 0, 255);
    if (!v) return std::nullopt;
    return static_cast<uint8_t>(*v);
}

std::optional<Vec3i> ParseVec3i(std::string_view field) {
    const auto parts = Split(field, ',');
    if (parts.size() < 3) return std::nullopt;
    Vec3i out;
    for (int k = 0; k < 3; ++k) {
        const auto v = ParseInt(parts[k]);
        if (!v) return std::nullopt;
        out[k] = *v;
    }
    return out;
}

Kind KindOf(std::string_view record) {
    const std::string_view kind = record.substr(0, record.find(';'));
    if (kind == "main") return Kind::Main;
    if (kind == "cube") return Kind::Cube;
    if (kind == "child_end") return Kind::ChildEnd;
    return Kind::Other;
}

std::optional<Record> Parse(std::string_view text, std::string* error) {
    Record r;
    r.kind = KindOf(text);
    if (r.kind == Kind::ChildEnd || r.kind == Kind::Other) return r;
    const auto fields = Split(text, ';');
    if (fields.size() < 4) return Fail(error, "missing field");
    if (!ParseTriple(fields[1], r.size))
        return Fail(error, r.kind == Kind::Main ? "bad grid size" : "bad division");
    if (r.size.x < 0 || r.size.y < 0 || r.size.z < 0)
        return Fail(error, r.kind == Kind::Main ? "negative grid size" : "negative division");
    if (r.kind == Kind::Cube && !ParseColor(fields[2], r.color)) return Fail(error, "bad colour");
    if (!ParseTriple(fields[3], r.cell)) return Fail(error, r.kind == Kind::Main ? "bad position" : "bad cell");
    return r;
}

}  // namespace vantor::DesignText
