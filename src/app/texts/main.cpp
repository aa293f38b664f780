// vantor-texts: the localisation table from the command line, for translators and tests.
//   grid [FILE]                      the table's string grid as JSON
//   get ID --lang en|es|pt [--fallback TEXT] [--table FILE]
//                                    what a label with that id and authored text shows
//   check [FILE]                     ids without a text in some language, and unused rows
//   dump [FILE] [--lang en|es|pt]    the grid (or one language's column) in the log
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "localisation/CSVReader.h"
#include "localisation/ControladorIdioma.h"
#include "localisation/DesignNames.h"
#include "localisation/TextIds.h"

using namespace vantor;

namespace {

// Reads a localisation table and shows it, looks one text up in it or checks it against the ids
// the game uses. main separates the command's options from its positional arguments and calls one
// command function; grid, check and dump go through ReadTable and ReadGrid, while get hands the
// raw text to the game's own lookup. In the grid, x is the column and y the row: column 0 holds
// the id and the languages start at column 2. Status 2 means a command line main could not accept,
// 1 a failure or, from check, missing texts.
const char* kUsage =
    "Usage: vantor-texts COMMAND [ARGS]\n"
    "\n"
    "Commands (FILE: a table in the localisation table's layout; default: the packaged BaseIdiomas):\n"
    "  grid [FILE]                                   the string grid as JSON: an array of columns,\n"
    "                                                each an array of rows, each a string or null\n"
    "  get ID --lang en|es|pt [--fallback TEXT] [--table FILE]\n"
    "                                                the text a label with authored text TEXT shows\n"
    "                                                for ID with that language chosen\n"
    "  check [FILE]                                  ids of the game (the packaged designs' names too)\n"
    "                                                that lack a text in some language\n"
    "                                                (exit 1 when there are any) and rows nothing uses\n"
    "  dump [FILE] [--lang en|es|pt]                 the grid, or one language's column, in the log\n"
    "\n"
    "  --help       this text\n"
    "  --version    the program's version\n";

// For errors met inside a command, wrong arguments to it included; main prints its own messages
// and returns 2 for what it rejects earlier.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vantor-texts: %s\n", message.c_str());
    return 1;
}

// The table's text: FILE, or the packaged one.
std::optional<std::string> ReadTable(const std::string& file, std::string& error) {
    // Kept apart from `error`, which is written only when there is no text to return.
    std::string problem;
    std::optional<std::string> text;
    if (file.empty()) {
        text = ControladorIdioma::LoadPackagedTable(problem);
        // The loader can come back with neither a text nor a problem; that case is reported as a
        // table that was not found, so the caller always has a message to print.
        if (!text && problem.empty()) problem = "no packaged table BaseIdiomas in " + Paths::AssetsFolder();
    } else {
        text = ControladorIdioma::LoadTableFile(file, problem);
        if (!text && problem.empty()) problem = "no such file: " + file;
    }
    if (!text) error = problem;
    return text;
}

// A reading error is passed on as it is. A splitting error gets the table's name in front, the
// packaged table's when `file` is empty, since the splitter is given only the text and cannot name
// its source.
std::optional<CsvGrid> ReadGrid(const std::string& file, std::string& error) {
    std::optional<std::string> text = ReadTable(file, error);
    if (!text) return std::nullopt;
    std::optional<CsvGrid> grid = CSVReader::SplitCsvGridChecked(*text, error);
    if (grid) return grid;
    error = (file.empty() ? std::string("BaseIdiomas") : file) + ": " + error;
    return std::nullopt;
}

// Matches the lower-case codes exactly: "EN" or "en-US" gives nothing, and the callers turn that
// into an error.
std::optional<IdiomaDisponibles> ParseLanguage(const std::string& code) {
    if (code == "en") return IdiomaDisponibles::English;
    if (code == "es") return IdiomaDisponibles::Spanish;
    if (code == "pt") return IdiomaDisponibles::Portuguese;
    return std::nullopt;
}

// Appends `s` in quotes, with quotes, backslashes and control characters escaped. Bytes from 0x80
// up pass through unchanged, so accented letters in UTF-8 stay as they are.
void AppendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (const char ch : s) {
        // Where char is signed, the bytes of an accented letter are negative and would pass the
        // test below for control characters; as unsigned they are 128 or more.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Takes the positional FILE and the options of `names` out of args.
bool TakeArgs(const std::vector<std::string>& args, const std::vector<std::string>& names, std::vector<std::string>& positional,
              std::vector<std::pair<std::string, std::string>>& options, std::string& error) {
    // Starts at 1 because args[0] is the command itself.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "--" and words with a single dash count as positional arguments, so an ID or a
        // file name may begin with one dash.
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            bool known = false;
            for (const auto& n : names) known = known || n == a;
            if (!known) {
                error = "unknown option " + a;
                return false;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like, so a fallback text may itself begin
            // with two dashes. The increment keeps the loop from reading the value again.
            options.emplace_back(a, args[++i]);
        } else {
            positional.push_back(a);
        }
    }
    return true;
}

// When an option is given more than once, the first one counts.
std::string Option(const std::vector<std::pair<std::string, std::string>>& options, const std::string& name,
                   const std::string& fallback = "") {
    for (const auto& [n, v] : options)
        if (n == name) return v;
    return fallback;
}

// Tells an option that was left out from one given with an empty value, which Option alone cannot
// do.
bool HasOption(const std::vector<std::pair<std::string, std::string>>& options, const std::string& name) {
    for (const auto& o : options)
        if (o.first == name) return true;
    return false;
}

// The outer array runs over columns and the inner ones over rows, so the table comes out
// transposed: its first line is spread over the first element of each inner array. The output is
// built whole before it is printed.
int Grid(const std::vector<std::string>& positional) {
    if (positional.size() > 1) return Fail("grid takes one FILE at most");
    std::string error;
    const std::optional<CsvGrid> grid = ReadGrid(positional.empty() ? "" : positional[0], error);
    if (!grid) return Fail(error);
    std::string out = "[";
    for (int x = 0; x < grid->columns; ++x) {
        out += x ? ",\n [" : "\n [";
        for (int y = 0; y < grid->rows; ++y) {
            if (y) out += ", ";
            const auto& cell = grid->At(x, y);
            // A cell without a value becomes null, while a cell holding an empty string becomes
            // "", so the two stay distinct in the JSON.
            if (cell)
                AppendJsonString(out, *cell);
            else
                out += "null";
        }
        out += "]";
    }
    out += "\n]\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

// Runs the game's lookup instead of searching the grid here, so the output follows its rules for
// fallbacks. The language setting and the table source both have to be in place before
// ObtenerTexto is called.
int Get(const std::vector<std::string>& positional, const std::vector<std::pair<std::string, std::string>>& options) {
    if (positional.size() != 1) return Fail("get needs one ID");
    if (!HasOption(options, "--lang")) return Fail("get needs --lang en|es|pt");
    const auto language = ParseLanguage(Option(options, "--lang"));
    if (!language) return Fail("--lang needs en, es or pt, not " + Option(options, "--lang"));
    const std::string table = Option(options, "--table");
    std::string error;
    const std::optional<std::string> text = ReadTable(table, error);
    if (!text) return Fail(error);

    // The label's lookup as the game makes it, with that language chosen.
    MemorySettingsStore store;
    store.SetInt(std::string(keys::prefLanguage), static_cast<int>(*language));
    SetSettings(&store);
    // Supplies the text already read, so that the lookup works on the table named by --table. The
    // lambda holds a reference, so `text` has to live as long as lookups are made.
    ControladorIdioma::tableSource = [&text](std::string&) { return text; };
    // Set up before the lookup to gather what it logs. The lines are repeated on stderr
    // afterwards, which leaves stdout with just the text.
    LogCapture capture;
    Log::SetQuiet(true);
    const std::string shown = ControladorIdioma::ObtenerTexto(positional[0], Option(options, "--fallback"));
    Log::SetQuiet(false);
    // The store is a local of this function, so the global pointer to it is cleared before it goes
    // away.
    SetSettings(nullptr);
    for (const std::string& line : capture.Lines())
        if (line.rfind("Idioma detectado", 0) != 0) std::fprintf(stderr, "vantor-texts: %s\n", line.c_str());
    std::printf("%s\n", shown.c_str());
    return 0;
}

// Goes over the table twice: first from the ids in use to their rows, to find missing texts, then
// from the rows back to the ids, to find rows that are repeated or unused.
int Check(const std::vector<std::string>& positional) {
    if (positional.size() > 1) return Fail("check takes one FILE at most");
    const std::string file = positional.empty() ? "" : positional[0];
    std::string error;
    const std::optional<CsvGrid> grid = ReadGrid(file, error);
    if (!grid) return Fail(error);
    static const char* kLanguages[] = {"English", "Spanish", "Portuguese"};

    // The first row of each id, as the game reads it.
    auto rowOf = [&](std::string_view id) -> int {
        // Skips the heading row and the grid's last row: with 5 rows, it looks at 1 to 3. The loop
        // over the rows further down has to keep the same bounds, or a row it visits could be one
        // this search never finds.
        for (int y = 1; y < grid->rows - 1; ++y)
            if (grid->At(0, y) && *grid->At(0, y) == id) return y;
        return -1;
    };
    // The game's ids: the enumerations', the screens' and the packaged designs' names.
    const std::vector<std::string> designs = DesignNames::PackagedTextIds();
    std::vector<TextIdUse> used = AllTextIds();
    for (const std::string& id : designs) used.push_back({id, "design name"});
    int missing = 0;
    for (const TextIdUse& u : used) {
        const int y = rowOf(u.id);
        std::string lacks;
        for (int lang = 0; lang < 3; ++lang) {
            // English is column 2, Spanish 3 and Portuguese 4, so the order of kLanguages has to
            // follow the table's columns.
            const int column = lang + 2;
            // The order of the tests matters: the row and the column are known to exist before At
            // is asked for the cell. An id without a row therefore lacks all three languages.
            const bool has = y >= 0 && column < grid->columns && grid->At(column, y) && !grid->At(column, y)->empty();
            if (!has) lacks += std::string(lacks.empty() ? "" : ", ") + kLanguages[lang];
        }
        if (lacks.empty()) continue;
        // Counts ids, not languages: an id that lacks both Spanish and Portuguese adds one.
        ++missing;
        std::printf("missing: %.*s (%.*s): %s\n", static_cast<int>(u.id.size()), u.id.data(),
                    static_cast<int>(u.where.size()), u.where.data(), y < 0 ? "no row" : lacks.c_str());
    }
    int unused = 0, repeated = 0;
    for (int y = 1; y < grid->rows - 1; ++y) {
        const auto& id = grid->At(0, y);
        if (!id || id->empty()) continue;
        if (rowOf(*id) != y) {
            ++repeated;
            std::printf("repeated: %s on line %d (line %d is the one read)\n", id->c_str(), y + 1, rowOf(*id) + 1);
            // A copy is not tested for use as well, so no row is counted both as repeated and as
            // unused.
            continue;
        }
        bool known = false;
        for (const TextIdUse& u : used) known = known || u.id == *id;
        if (!known) {
            ++unused;
            std::printf("unused: %s (line %d)\n", id->c_str(), y + 1);
        }
    }
    std::printf("%zu ids, %d without a text in some language, %d rows unused, %d repeated\n", used.size(), missing,
                unused, repeated);
    // Unused and repeated rows are reported but do not change the status; a missing text does.
    return missing ? 1 : 0;
}

// Writes through the log by way of CSVReader, unlike grid, which prints to stdout. Without --lang
// the whole grid is written.
int Dump(const std::vector<std::string>& positional, const std::vector<std::pair<std::string, std::string>>& options) {
    if (positional.size() > 1) return Fail("dump takes one FILE at most");
    std::string error;
    const std::optional<CsvGrid> grid = ReadGrid(positional.empty() ? "" : positional[0], error);
    if (!grid) return Fail(error);
    if (!HasOption(options, "--lang")) {
        CSVReader::DebugOutputGrid(*grid);
        return 0;
    }
    const auto language = ParseLanguage(Option(options, "--lang"));
    if (!language) return Fail("--lang needs en, es or pt, not " + Option(options, "--lang"));
    // The same offset of 2 as in Check turns the language's number into its column.
    CSVReader::DebugOutIdioma(*grid, static_cast<int>(*language) + 2);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("vantor-texts %s\n", VANTOR_VERSION);
        return 0;
    }
    const std::string& command = args[0];
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::string error;
    std::vector<std::string> names;
    // Each command accepts only the options listed here. For grid and check the list stays empty,
    // so TakeArgs rejects any option given to them.
    if (command == "get") names = {"--lang", "--fallback", "--table"};
    if (command == "dump") names = {"--lang"};
    if (command != "grid" && command != "get" && command != "check" && command != "dump") {
        std::fprintf(stderr, "vantor-texts: unknown command %s\n%s", command.c_str(), kUsage);
        return 2;
    }
    // Comes before TakeArgs, which would reject --help as an unknown option. An unknown command
    // has already been refused by then, even with --help after it.
    for (const std::string& a : args)
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    if (!TakeArgs(args, names, positional, options, error)) {
        std::fprintf(stderr, "vantor-texts: %s\n", error.c_str());
        return 2;
    }
    if (command == "grid") return Grid(positional);
    if (command == "get") return Get(positional, options);
    if (command == "check") return Check(positional);
    // Only dump is left here, since other names were refused above; a new command needs its own
    // line before this one as well as a place in that test.
    return Dump(positional, options);
}
