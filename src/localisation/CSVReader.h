// The reader of the localisation table: comma-separated lines split into a grid of strings.
//
// A line's fields are the successive matches, left to right, of
//   (((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?)
// tried in that order at each position: an empty field before a comma, CR or LF; a quoted field
// (pairs of quotes kept doubled); a plain field. Each may be followed by one comma, which it
// takes. So a comma ending a line adds no field, a line ending in CR gets one more empty field, an
// empty line has none, and "" alone is a plain field of two quotes. The matching is written by
// hand (the standard library's engine recurses per character and overflows on long lines) and
// gives the expression's results, backtracking included.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// One text of the table in one language; either may be absent (a null cell).
struct Texto {
    std::optional<std::string> id;
    std::optional<std::string> contenido;
    Texto() = default;
    Texto(std::optional<std::string> i, std::optional<std::string> c) : id(std::move(i)), contenido(std::move(c)) {}
};

// Cells indexed [column, row]; cells no field fills are null, so the last column and the last
// row are always null.
struct CsvGrid {
    int columns = 0;
    int rows = 0;
    std::vector<std::optional<std::string>> cells;  // column after column

    const std::optional<std::string>& At(int column, int row) const {
        return cells[static_cast<size_t>(column) * static_cast<size_t>(rows) + static_cast<size_t>(row)];
    }
    std::optional<std::string>& At(int column, int row) {
        return cells[static_cast<size_t>(column) * static_cast<size_t>(rows) + static_cast<size_t>(row)];
    }
};

namespace CSVReader {

// What a table the game loads may hold: longer lines, or more cells, and it is refused whole.
inline constexpr size_t kMaxLineBytes = 16 * 1024;
inline constexpr size_t kMaxCells = size_t(1) << 20;

std::vector<std::string> SplitCsvLine(std::string_view line);

// Lines are cut at every LF (a CR before it stays); the grid has (widest line's field count + 1)
// columns and (line count + 1) rows; every pair of quotes in a field becomes one quote.
CsvGrid SplitCsvGrid(std::string_view csvText);

// SplitCsvGrid for outside input: nothing, with the reason in `problem`, when the text is not
// UTF-8, has a line longer than kMaxLineBytes or would make more than kMaxCells cells.
std::optional<CsvGrid> SplitCsvGridChecked(std::string_view csvText, std::string& problem);

// (id = cell [0, y], text = cell [indexIdioma + 2, y]) for every line y, the header (line 0)
// dropped. Nothing when the grid has no such column.
std::optional<std::vector<Texto>> OutputColumnaIdioma(const CsvGrid& grid, int indexIdioma);

// Diagnostics for translators (vantor-texts dump): the grid, row by row, each cell followed by
// "|"; and one column's cells, each logged through Utf8ToUtf16.
void DebugOutputGrid(const CsvGrid& grid);
void DebugOutIdioma(const CsvGrid& grid, int colIdioma);
// Mends text whose UTF-8 bytes were read one byte per character: keeps the low byte of every
// UTF-16 unit whose low byte is not zero and reads the bytes kept as UTF-8 (bad sequences
// become U+FFFD). Logs the text and the number of bytes kept.
std::string Utf8ToUtf16(std::string_view utf8String);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view s);

}  // namespace CSVReader

}  // namespace vantor
