/*
 * Cuts design text into fields and numbers and turns a record into a typed value. ParseInto does
 * the reading: KindOf decides whether the record matters, SplitFirst cuts its fields into an array
 * on the stack, and ReadInts turns the ','-separated ones into numbers. Parse wraps it for callers
 * who want an optional and an error string. The pieces handed out are views into the caller's
 * text, so that text must outlive them.
 */
#include "design/DesignText.h"

#include <cstdint>
#include <limits>

#include "core/NumberFormat.h"

namespace vantor::DesignText {

// n separators give n + 1 pieces, so an empty text gives one empty piece, not an empty list.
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
        // A separator met with `out` already full proves a further piece, so the scan can stop.
        // With N = 4, "a;b;c;d" returns 4, while "a;b;c;d;e" returns 5 with the first four pieces
        // filled in.
        if (count == N) return N + 1;
        out[count++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (count == N) return N + 1;
    out[count++] = text.substr(start);
    return count;
}

constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// Reads `count` integers from the start of a ','-separated field; pieces after them are not
// looked at. Each piece is a whole number within [lo, hi] as the game's number parser reads it.
bool ReadInts(std::string_view field, int count, int64_t lo, int64_t hi, int64_t* out) {
    size_t start = 0;
    for (int k = 0; k < count; ++k) {
        const size_t comma = field.find(',', start);
        // "1,2" read for three numbers stops here at its second piece. The last piece may lack a
        // comma, since the end of the field closes it.
        if (comma == std::string_view::npos && k + 1 < count) return false;  // a piece is missing
        // Without a comma the length is a huge number, which substr cuts down to the end of the
        // field.
        const auto v = NumberFormat::ParseInteger(field.substr(start, comma - start), lo, hi);
        if (!v) return false;
        out[k] = *v;
        start = comma + 1;
    }
    return true;
}

bool ParseTriple(std::string_view field, Vec3i& out) {
    int64_t v[3];
    // The bounds passed are those of int, so the casts below lose nothing. `out` is written only
    // after all three numbers have been read.
    if (!ReadInts(field, 3, kIntMin, kIntMax, v)) return false;
    out = Vec3i(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]));
    return true;
}

bool ParseColor(std::string_view field, Color32& out) {
    int64_t c[4];
    if (!ReadInts(field, 4, 0, 255, c)) return false;
    out = Color32(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                  static_cast<uint8_t>(c[3]));
    return true;
}

}  // namespace

std::optional<Vec3i> ParseVec3i(std::string_view field) {
    Vec3i v;
    if (!ParseTriple(field, v)) return std::nullopt;
    return v;
}

Kind KindOf(std::string_view record) {
    // With no ';' the whole record is the kind, which is how a bare "child_end" is recognised.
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
        // An absent field and one that is present but empty look the same to the caller.
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    return record.substr(start, record.find(';', start) - start);
}

const char* ParseInto(std::string_view text, Record& r) {
    r.kind = KindOf(text);
    // Null here means "nothing wrong", not "filled in": the other members of `r` keep what they
    // held. Callers that reuse a Record must look at its kind first.
    if (r.kind == Kind::ChildEnd || r.kind == Kind::Other) return nullptr;
    const bool main = r.kind == Kind::Main;
    std::string_view fields[4];
    // Five, meaning more than four fields, passes: what follows the fourth field is ignored.
    if (SplitFirst(text, ';', fields) < 4) return "missing field";
    if (!ParseTriple(fields[1], r.size)) return main ? "bad grid size" : "bad division";
    // Zero is allowed, because a leaf cube is written with division 0.
    if (r.size.x < 0 || r.size.y < 0 || r.size.z < 0) return main ? "negative grid size" : "negative division";
    // The third field of a main record must exist but is not read.
    if (!main && !ParseColor(fields[2], r.color)) return "bad colour";
    if (!ParseTriple(fields[3], r.cell)) return main ? "bad position" : "bad cell";
    return nullptr;
}

std::optional<Record> Parse(std::string_view text, std::string* error) {
    // A fresh record each time, so a skipped kind comes back as a Record with default values
    // rather than as nullopt.
    Record r;
    if (const char* why = ParseInto(text, r)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return r;
}

}  // namespace vantor::DesignText
