// The table reader: how lines split into fields (the field expression's matches, including its
// backtracking), how the text becomes the grid, and how a language's column is taken from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/CSVReader.h"

namespace vantor {
namespace {

using Fields = std::vector<std::string>;

TEST(CSVReaderTest, SplitsALineAsTheFieldExpressionMatches) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,b,", {"a", "b"}},              // a comma ending the line adds no field
        {"a,b\r", {"a", "b", ""}},         // a CR at the end adds an empty one
        {"", {}},                          // an empty line has none
        {"\r", {""}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {",,", {"", ""}},
        {",,\r", {"", "", ""}},
        {"\"x,y\",z", {"x,y", "z"}},       // a quoted comma
        {"\"a\"\"b\"", {"a\"\"b"}},        // pairs stay doubled in the line's fields
        {"a\"\"b", {"a\"\"b"}},            // a plain field may hold quotes
        {"\"\"", {"\"\""}},                // an empty quoted field is a plain field of two quotes
        {"\"\",a", {"\"\"", "a"}},
        {"\" \"", {" "}},
        {"\"abc", {"\"abc"}},              // unclosed: read as a plain field
        {"\"abc\"\"", {"abc", "\""}},      // backtracks: the last pair's first quote closes it
        {"\"a\"\"\"\"", {"a\"\"", "\""}},
        {"\"\"\"\"", {"\"\""}},              // a quoted pair
        {"\"a\"b,c", {"a", "b", "c"}},     // what follows a closing quote starts a new field
        {"\"a,b\"\r", {"a,b", ""}},
        {"\"a\rb\",c", {"a\rb", "c"}},     // a quoted CR stays in the field
        {" a , b ", {" a ", " b "}},       // spaces are kept
        {"x,\"\"\"hi\"\"\"", {"x", "\"\"hi\"\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << "line: " << c.line;
}

TEST(CSVReaderTest, GridHasAColumnAndARowMoreThanTheText) {
    const CsvGrid grid = CSVReader::SplitCsvGrid("id,note,en\nhi,,Hello\nshort\n");
    ASSERT_EQ(grid.columns, 4);  // widest line: 3 fields
    ASSERT_EQ(grid.rows, 5);     // 4 lines (the last one empty)
    EXPECT_EQ(grid.At(0, 0), "id");
    EXPECT_EQ(grid.At(1, 1), "");
    EXPECT_EQ(grid.At(2, 1), "Hello");
    EXPECT_EQ(grid.At(0, 2), "short");
    EXPECT_FALSE(grid.At(1, 2));  // a short row's missing cells are null
    for (int y = 0; y < grid.rows; ++y) EXPECT_FALSE(grid.At(3, y)) << y;
    for (int x = 0; x < grid.columns; ++x) {
        EXPECT_FALSE(grid.At(x, 3)) << x;  // the empty last line
        EXPECT_FALSE(grid.At(x, 4)) << x;
    }
}

TEST(CSVReaderTest, GridCellsLoseCrAndHalveQuotePairs) {
    const CsvGrid grid =
        CSVReader::SplitCsvGrid("id,n,en\r\nq,,\"Say \"\"hi\"\", then go\"\r\np,,a\"\"b\r\ne,,\"\"\r\n");
    ASSERT_EQ(grid.columns, 5);  // each CRLF row gains an empty field
    EXPECT_EQ(grid.At(2, 0), "en");
    EXPECT_EQ(grid.At(3, 0), "");
    EXPECT_EQ(grid.At(2, 1), "Say \"hi\", then go");
    EXPECT_EQ(grid.At(2, 2), "a\"b");  // in plain fields too
    EXPECT_EQ(grid.At(2, 3), "\"");    // an empty quoted field: one quote
}

TEST(CSVReaderTest, LanguageColumnDropsTheHeaderAndKeepsNulls) {
    const CsvGrid grid = CSVReader::SplitCsvGrid("id,n,English,Spanish\nid,,Header?,No\nDay,,Day\n");
    const auto spanish = CSVReader::OutputColumnaIdioma(grid, 1);
    ASSERT_TRUE(spanish);
    ASSERT_EQ(spanish->size(), 3u);  // the header row is gone, the empty last line stays
    EXPECT_EQ((*spanish)[0].id, "id");  // a row that repeats the header's id is an ordinary row
    EXPECT_EQ((*spanish)[0].contenido, "No");
    EXPECT_EQ((*spanish)[1].id, "Day");
    EXPECT_FALSE((*spanish)[1].contenido);
    EXPECT_FALSE((*spanish)[2].id);
    EXPECT_FALSE((*spanish)[2].contenido);
    // Column 4 is the grid's last, all null; past it there is no column.
    EXPECT_TRUE(CSVReader::OutputColumnaIdioma(grid, 2));
    EXPECT_FALSE(CSVReader::OutputColumnaIdioma(grid, 3));
    EXPECT_FALSE(CSVReader::OutputColumnaIdioma(grid, -3));
}

TEST(CSVReaderTest, CheckedSplitRefusesDamagedTables) {
    std::string problem;
    EXPECT_TRUE(CSVReader::SplitCsvGridChecked("id,n,en\nDay,,Día\n", problem)) << problem;
    const std::string cases[] = {
        std::string("id,n,en\nDay,,D\xED" "a\n"),  // Latin-1, not UTF-8
        std::string("id,n,en\n") + std::string(1 << 20, 'x') + "\n",
        std::string(200000, ',') + "\n" + std::string(200000, '\n'),
    };
    for (const std::string& text : cases) {
        problem.clear();
        EXPECT_FALSE(CSVReader::SplitCsvGridChecked(text, problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST(CSVReaderTest, Utf8ToUtf16MendsTextReadByteByByte) {
    // "Día" whose two UTF-8 bytes for "í" were read as two characters (Ã and ­).
    EXPECT_EQ(CSVReader::Utf8ToUtf16("D\xC3\x83\xC2\xAD" "a"), "Día");
    EXPECT_EQ(CSVReader::Utf8ToUtf16("plain"), "plain");
}

}  // namespace
}  // namespace vantor
