// vantor-settings: the settings store of a data folder from the command line, for support and for
// the store's reliability runs.
//   list                        every key with its type and value
//   get KEY                     one value
//   set KEY int|float|string VALUE
//   bump KEY N                  adds one to an int N times, flushing after each, and prints each
//                               value once it is flushed
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <limits>
#include <utility>
#include <variant>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SqliteSettingsStore.h"

using namespace vantor;

namespace {

// Reads, writes and exercises a key and value store from the shell. main applies the folder
// options first, then hands the remaining arguments to one command function, whose result becomes
// the exit status: 0 for success, 1 for a failure while working, 2 for a wrong command line. The
// reading commands open the store read-only. The writing ones check their arguments, make the
// folder, open the store and stop if it could keep changes in memory only, so that a 0 from them
// stands for flushed values.
const char* kUsage =
    "Usage: vantor-settings [--data-dir DIR] COMMAND [ARGS]\n"
    "\n"
    "The settings store settings.db of the data folder ($XDG_DATA_HOME/vantor unless --data-dir or\n"
    "VANTOR_DATA_DIR says otherwise). list and get open it read-only and create nothing.\n"
    "\n"
    "Commands:\n"
    "  list                            every key, its type and its value, one a line (tab-separated)\n"
    "  get KEY                         the value of KEY (exit 1 when there is none)\n"
    "  set KEY int|float|string VALUE  stores VALUE under KEY and flushes\n"
    "  bump KEY N                      adds one to the int KEY N times (1 to 1000000000), flushing\n"
    "                                  after each, and prints each value as soon as it is flushed\n"
    "\n"
    "  --help       this text\n";

// Returns the status as well as printing, so that a caller can report and leave in one return
// statement. The default 1 is for failures while working; callers pass 2 for a wrong command line.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "vantor-settings: %s\n", message.c_str());
    return code;
}

// Worked out anew on each call from the current data folder, so main has to apply the command line
// before a command asks for it. Set and Bump make the folder themselves before they open this
// path.
std::string StorePath() { return Paths::DataFolderPath() + "/settings.db"; }

// The type and the text of a value; floats as the shortest text that reads back the same.
std::pair<const char*, std::string> Describe(const SettingValue& v) {
    if (const int* i = std::get_if<int>(&v)) return {"int", std::to_string(*i)};
    if (const float* f = std::get_if<float>(&v)) return {"float", NumberFormat::Float(*f)};
    // Whatever is neither int nor float is taken as a string; std::get would throw for another
    // alternative, so a new type in SettingValue needs its own branch above.
    return {"string", std::get<std::string>(v)};
}

// Prints in the order in which Values() iterates. A store without keys prints nothing and still
// returns 0.
int List(const std::vector<std::string>& args) {
    if (!args.empty()) return Fail("list takes no arguments", 2);
    const SqliteSettingsStore s(StorePath(), SqliteSettingsStore::Access::ReadOnly);
    for (const auto& [key, value] : s.Values()) {
        const auto [type, text] = Describe(value);
        std::printf("%s\t%s\t%s\n", key.c_str(), type, text.c_str());
    }
    return 0;
}

int Get(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("get needs one KEY", 2);
    const SqliteSettingsStore s(StorePath(), SqliteSettingsStore::Access::ReadOnly);
    const auto it = s.Values().find(args[0]);
    // A missing key gives status 1 and leaves stdout empty, so a script can tell it from a key
    // that holds an empty string, which prints a blank line with status 0.
    if (it == s.Values().end()) return Fail("no key " + args[0]);
    std::printf("%s\n", Describe(it->second).second.c_str());
    return 0;
}

// The value is parsed in full before the folder is made or the store opened, so a mistyped command
// leaves no trace on disk. The type word decides which alternative the variant holds, and that in
// turn picks the setter.
int Set(const std::vector<std::string>& args) {
    if (args.size() != 3) return Fail("set needs KEY, a type (int, float or string) and VALUE", 2);
    const std::string& key = args[0];
    const std::string& type = args[1];
    const std::string& text = args[2];
    SettingValue value;
    if (type == "int") {
        const auto v = NumberFormat::ParseInt(text);
        if (!v) return Fail("int value out of range or not a number: " + text, 2);
        value = *v;
    } else if (type == "float") {
        // '.' whatever the culture, as every command line reads.
        const auto v = NumberFormat::ParseDecimal(text, -std::numeric_limits<float>::max(),
                                                  std::numeric_limits<float>::max());
        if (!v) return Fail("float value not a number: " + text, 2);
        // The limits passed to the parser are those of float, which keeps this narrowing in range;
        // digits beyond float's precision are rounded away.
        value = static_cast<float>(*v);
    } else if (type == "string") {
        value = text;
    } else {
        return Fail("unknown type " + type + " (int, float or string)", 2);
    }
    if (!Paths::EnsureDirectory(Paths::DataFolderPath())) return Fail("cannot make the data folder");
    SqliteSettingsStore s(StorePath());
    // Checked before the change is made: a store that keeps its changes in memory would lose them
    // when this short process ends.
    if (s.KeepsChangesInMemory()) return Fail("the settings store " + StorePath() + " cannot be written now");
    if (const int* i = std::get_if<int>(&value))
        s.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        s.SetFloat(key, *f);
    else
        s.SetString(key, std::get<std::string>(value));
    // Flushed here and not left to the store's destructor, which has no way to pass a failure on
    // to the exit status.
    return s.Flush() ? 0 : Fail("the flush failed; nothing was stored");
}

// Each pass reads the key back from the store, adds one, flushes and then prints, so the output is
// a record of what was flushed.
int Bump(const std::vector<std::string>& args) {
    if (args.size() != 2) return Fail("bump needs KEY and N", 2);
    const auto times = NumberFormat::ParseInteger(args[1], 1, 1000000000);
    if (!times) return Fail("bump N must be a whole number from 1 to 1000000000: " + args[1], 2);
    if (!Paths::EnsureDirectory(Paths::DataFolderPath())) return Fail("cannot make the data folder");
    SqliteSettingsStore s(StorePath());
    if (s.KeepsChangesInMemory()) return Fail("the settings store " + StorePath() + " cannot be written now");
    // Counts passes, of which there are at most 1000000000, so an int is wide enough.
    int failed = 0;
    for (int64_t i = 0; i < *times; ++i) {
        const int next = s.GetInt(args[0]) + 1;
        s.SetInt(args[0], next);
        if (!s.Flush()) {
            ++failed;
            // A failed flush prints no line but does not end the run. With N = 3 and one failure,
            // two lines come out and the status is 1.
            continue;
        }
        // write(2), not stdio: a line printed is a value already flushed, even when killed next.
        const std::string line = std::to_string(next) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return Fail("cannot write to the output");
    }
    return failed == 0 ? 0 : Fail(std::to_string(failed) + " flushes failed");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Looked for before anything else is parsed, so help is printed even beside a wrong
        // option, and also when the word stands where a KEY or VALUE would.
        for (const std::string& a : args)
            if (a == "--help" || a == "-h") {
                std::fputs(kUsage, stdout);
                return 0;
            }
        if (std::string error; !Paths::ApplyCommandLine(args, error)) return Fail(error, 2);
        if (args.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        // A copy, not a reference: the erase below shifts the arguments down, and a reference to
        // args[0] would then name the command's first argument.
        const std::string command = args[0];
        args.erase(args.begin());
        if (command == "list") return List(args);
        if (command == "get") return Get(args);
        if (command == "set") return Set(args);
        if (command == "bump") return Bump(args);
        return Fail("unknown command " + command, 2);
    } catch (const std::exception& e) {
        // Exceptions thrown by the store or the path code end as a message and status 1 instead of
        // terminating the program.
        return Fail(e.what());
    }
}
