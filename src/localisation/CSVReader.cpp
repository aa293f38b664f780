/*
 * Splits comma-separated text into a grid of optional strings and picks the id and text columns
 * from it. MatchAt finds one field, ForEachField walks a line with it, and ForEachLine cuts the
 * text into lines. A grid takes two passes: the first counts lines and the widest line, the
 * second, Fill, stores the cells. Both must walk the text alike, since Fill writes without a
 * bounds check. A separate UTF-8 walker serves the encoding check and the mending of texts.
 */
#include "localisation/CSVReader.h"

#include <algorithm>
#include <cstdint>

#include "core/Log.h"

namespace vantor::CSVReader {

namespace {

bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

struct FieldMatch {
    std::string_view value;
    // Past the start in each branch of MatchAt, which is what makes the loop in ForEachField end.
    size_t next;  // where the search for the next field starts
};

// The match of the field expression that starts at `p` (< size): one always exists there.
FieldMatch MatchAt(std::string_view s, size_t p) {
    const size_t n = s.size();
    if (IsBreak(s[p])) {
        // The empty field: it takes the comma that follows; before CR or LF the match is empty
        // and the search moves one character on.
        return {s.substr(p, 0), p + 1};
    }
    if (s[p] == '"') {
        // Items are single characters other than a quote, or pairs of quotes, taken greedily;
        // the closing quote is the first lone quote after them. At the end of the line the
        // expression backtracks item by item, so the last pair's first quote closes the field.
        size_t q = p + 1;
        // Needed when no lone quote closes the field. In "a"" the pair starts at index 2 and runs
        // to the end, so index 2 becomes the close: the field is a, and the last quote is matched
        // next as a plain field.
        size_t lastPair = std::string_view::npos;
        while (q < n) {
            if (s[q] != '"') {
                ++q;
            } else if (q + 1 < n && s[q + 1] == '"') {
                lastPair = q;
                q += 2;
            } else {
                break;
            }
        }
        size_t close = std::string_view::npos;
        if (q < n)
            close = q;
        else if (lastPair != std::string_view::npos)
            close = lastPair;
        // With no item between the quotes the match falls through to the plain field, so "" keeps
        // both quotes here and Unquote later leaves one.
        if (close != std::string_view::npos && close > p + 1) {  // at least one item
            size_t next = close + 1;
            if (next < n && s[next] == ',') ++next;
            return {s.substr(p + 1, close - p - 1), next};
        }
    }
    // Also reached by an opening quote that finds no close: the quote stays in the value, and the
    // field ends at the next comma, CR or LF.
    size_t q = p;
    while (q < n && !IsBreak(s[q])) ++q;
    const std::string_view value = s.substr(p, q - p);
    // Taking the comma here is why a,,b gives three fields and a, only one.
    if (q < n && s[q] == ',') ++q;
    return {value, q};
}

template <class Fn>
void ForEachField(std::string_view line, Fn&& fn) {
    for (size_t p = 0; p < line.size();) {
        const FieldMatch m = MatchAt(line, p);
        fn(m.value);
        p = m.next;
    }
}

size_t FieldCount(std::string_view line) {
    size_t count = 0;
    ForEachField(line, [&](std::string_view) { ++count; });
    return count;
}

// What follows the last LF counts as a line even when empty: text ending in LF has one more, empty
// line, and empty text has one line. An LF inside quotes cuts too, as lines are found before
// fields.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            fn(text.substr(start));
            return;
        }
        fn(text.substr(start, lf - start));
        start = lf + 1;
    }
}

// Pairs are taken from the left, so three quotes in a row become two, and a single quote stays.
std::string Unquote(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return out;
}

// `lines` and `width` must be counted from this same text, or At would index outside the cells.
// Three lines of at most four fields make 5 columns by 4 rows, 20 cells, with the spare column and
// row left null.
CsvGrid Fill(std::string_view text, size_t lines, size_t width) {
    CsvGrid grid;
    grid.columns = static_cast<int>(width + 1);
    grid.rows = static_cast<int>(lines + 1);
    grid.cells.resize(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows));
    int y = 0;
    ForEachLine(text, [&](std::string_view line) {
        int x = 0;
        ForEachField(line, [&](std::string_view field) { grid.At(x++, y) = Unquote(field); });
        ++y;
    });
    return grid;
}

// Code points of well-formed UTF-8, U+FFFD for each bad byte.
template <class Fn>
void ForEachCodepoint(std::string_view s, Fn&& fn) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes the lead byte calls for; -1 marks a byte that cannot
        // start a sequence.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // `ok` is tested first because `extra` may be -1, which cannot index kMin. The bytes C0 80
        // decode to 0, below the 0x80 a two-byte form starts at, and are refused.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            fn(0xFFFDu, false);
            // Moves on by one byte only, so a good character right after a broken sequence is
            // still read. E2 82 at the end of the text gives two U+FFFD.
            ++i;
            continue;
        }
        fn(cp, true);
        i += static_cast<size_t>(extra) + 1;
    }
}

// Makes no check of its own: `cp` must be a value ForEachCodepoint passed on. U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    ForEachField(line, [&](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

CsvGrid SplitCsvGrid(std::string_view csvText) {
    size_t lines = 0, width = 0;
    ForEachLine(csvText, [&](std::string_view line) {
        ++lines;
        width = std::max(width, FieldCount(line));
    });
    return Fill(csvText, lines, width);
}

std::optional<CsvGrid> SplitCsvGridChecked(std::string_view csvText, std::string& problem) {
    if (!IsUtf8(csvText)) {
        problem = "the text is not UTF-8";
        return std::nullopt;
    }
    size_t lines = 0, width = 0, longLine = 0;
    ForEachLine(csvText, [&](std::string_view line) {
        ++lines;
        // An overlong line is not split at all. `lines` has already been raised, so the number
        // kept for the message counts from 1.
        if (line.size() > kMaxLineBytes) {
            if (!longLine) longLine = lines;
            return;
        }
        if (!longLine) width = std::max(width, FieldCount(line));
    });
    if (longLine) {
        problem = "line " + std::to_string(longLine) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return std::nullopt;
    }
    // Tested before Fill allocates, with the spare column and row included: 1023 lines of 1023
    // fields make exactly kMaxCells and pass.
    if ((width + 1) * (lines + 1) > kMaxCells) {
        problem = std::to_string(lines) + " lines of up to " + std::to_string(width) + " fields are more than " +
                  std::to_string(kMaxCells) + " cells";
        return std::nullopt;
    }
    return Fill(csvText, lines, width);
}

std::optional<std::vector<Texto>> OutputColumnaIdioma(const CsvGrid& grid, int indexIdioma) {
    const int column = indexIdioma + 2;
    if (column < 0 || column >= grid.columns || grid.rows < 1) return std::nullopt;
    std::vector<Texto> textos;
    // Stops before the spare row. The empty line after a final LF is still passed on, as an entry
    // whose id and text are null.
    for (int y = 1; y < grid.rows - 1; ++y) textos.emplace_back(grid.At(0, y), grid.At(column, y));
    return textos;
}

void DebugOutputGrid(const CsvGrid& grid) {
    std::string text;
    for (int y = 0; y < grid.rows; ++y) {
        for (int x = 0; x < grid.columns; ++x) {
            text += grid.At(x, y).value_or("");
            text += '|';
        }
        text += '\n';
    }
    Log::Info(text);
}

void DebugOutIdioma(const CsvGrid& grid, int colIdioma) {
    if (colIdioma < 0 || colIdioma >= grid.columns) {
        Log::Warning("The grid has no column " + std::to_string(colIdioma));
        return;
    }
    std::string all;
    for (int y = 0; y < grid.rows; ++y) {
        const std::string cell = grid.At(colIdioma, y).value_or("");
        Log::Info("contenido = " + Utf8ToUtf16(cell) + "\n");
        all += cell;
        all += '\n';
    }
    Log::Info(all);
}

std::string Utf8ToUtf16(std::string_view utf8String) {
    std::string kept;
    auto keep = [&](uint32_t unit) {
        if (unit & 0xFF) kept += static_cast<char>(unit & 0xFF);
    };
    // A U+00E9 misread as the two characters U+00C3 and U+00A9 leaves the bytes C3 A9, which read
    // as U+00E9 again.
    ForEachCodepoint(utf8String, [&](uint32_t cp, bool) {
        if (cp < 0x10000) {
            keep(cp);
        } else {
            // Splits into a surrogate pair, as UTF-16 does. U+1F600 gives D83D and DE00; 3D is
            // kept, and the zero low byte of DE00 is dropped.
            const uint32_t v = cp - 0x10000;
            keep(0xD800 + (v >> 10));
            keep(0xDC00 + (v & 0x3FF));
        }
    });
    Log::Info(std::string(utf8String) + " Lenght = " + std::to_string(kept.size()));
    std::string out;
    ForEachCodepoint(kept, [&](uint32_t cp, bool) { AppendUtf8(out, cp); });
    return out;
}

bool IsUtf8(std::string_view s) {
    bool ok = true;
    // The flag, not the code point, decides: a U+FFFD written in the text itself is valid.
    ForEachCodepoint(s, [&](uint32_t, bool valid) { ok = ok && valid; });
    return ok;
}

}  // namespace vantor::CSVReader
