/*
 * Turns command-line arguments into an Options value and writes the usage text, both driven by one
 * table of option rows. ParseOptions splits each argument into a name and a value, finds the row
 * for the name and hands the value to that row's read function, which checks it and stores it in
 * the options. Small readers for numbers, pairs and points are shared by those functions. Parsing
 * stops at the first argument that fails. UsageText walks the same table, so an option added there
 * is both parsed and listed.
 */
#include "app/game/Options.h"

#include "core/NumberFormat.h"

#include <SDL_keyboard.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

namespace vantor {
namespace {

// Reads a whole number within [lo, hi] through the game's one number parser; on failure `why`
// says what was expected.
template <class T>
bool ReadWhole(std::string_view text, long long lo, long long hi, T& out, std::string& why) {
    const auto v = NumberFormat::ParseInteger(text, lo, hi);
    if (!v) {
        why = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    // The cast does not check anything itself, so callers must pass bounds that fit T. On failure
    // out keeps its old value.
    out = static_cast<T>(*v);
    return true;
}

// Reads a decimal number with lo < v <= hi ('.' as the separator whatever the culture).
bool ReadDecimal(std::string_view text, float lo, float hi, float& out) {
    const auto v = NumberFormat::ParseDecimal(text, lo, hi);
    // The range is open at the bottom, so the lower bound itself is turned away here: with lo at
    // 0, a step of 0 fails.
    if (!v || *v <= lo) return false;
    out = static_cast<float>(*v);
    return true;
}

// Splits "A<sep>B" at the first separator.
bool SplitAt(std::string_view text, char sep, std::string_view& a, std::string_view& b) {
    // Both parts are views into text and must not outlive it. Either may come out empty: "5,"
    // gives "5" and "". Without a separator a and b stay as they were.
    const size_t at = text.find(sep);
    if (at == std::string_view::npos) return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

// Splits "A<sep>B" at the last separator, so that A may hold the separator itself.
bool SplitAtLast(std::string_view text, char sep, std::string_view& a, std::string_view& b) {
    // "me@home@30" split at '@' gives "me@home" and "30", where SplitAt would give "me" and
    // "home@30".
    const size_t at = text.rfind(sep);
    if (at == std::string_view::npos) return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

// Screen pixels and frames in injected input: whole numbers, not negative.
constexpr long long kMaxPixel = 100000;
// Largest width or height that --size and --autoresize accept; both start at 1, so a side of zero
// is refused.
constexpr long long kMaxSide = 16384;
constexpr long long kMaxFrame = INT_MAX;

bool ReadPoint(std::string_view text, float& x, float& y) {
    std::string_view a, b;
    std::string ignored;
    long long px = 0, py = 0;
    // The reason from ReadWhole is dropped because the callers describe the whole format
    // themselves. x and y are written only once both numbers are read, so a bad point leaves them
    // alone.
    if (!SplitAt(text, ',', a, b) || !ReadWhole(a, 0, kMaxPixel, px, ignored) || !ReadWhole(b, 0, kMaxPixel, py, ignored))
        return false;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}

// Takes the held modifiers off the front of a key name: "Alt+Return" leaves "Return" with Alt.
// "+" and "Keypad +" stay key names.
bool ReadModifiers(std::string_view& name, uint16_t& mod) {
    const struct {
        std::string_view prefix;
        uint16_t bit;
    } modifiers[] = {{"alt+", KMOD_LALT}, {"ctrl+", KMOD_LCTRL}, {"shift+", KMOD_LSHIFT}};
    // Another pass runs after each one that removed something, so the modifiers may come in any
    // order. "Shift+Ctrl+A" loses "Shift+" in the first pass, "Ctrl+" in the second, and the third
    // finds nothing and ends with "A".
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : modifiers) {
            // A prefix is removed only when something follows it, so the name cannot become empty
            // here: "Alt+" alone is left whole and goes on as a key name.
            if (name.size() <= m.prefix.size()) continue;
            bool same = true;
            // The prefixes in the table are lower case and the name is lowered to match, so "ALT+"
            // works too. The cast to unsigned char is needed because tolower is undefined for
            // negative values.
            for (size_t i = 0; i < m.prefix.size(); ++i)
                same = same && std::tolower(static_cast<unsigned char>(name[i])) == m.prefix[i];
            if (!same) continue;
            mod |= m.bit;
            name.remove_prefix(m.prefix.size());
            found = true;
        }
    }
    return !name.empty();
}

// One option. `value` names the option's value in the usage text (nullptr: a switch without
// one). `read` takes the value into the options; on failure it sets `why` to what the value
// should have been ("a whole number from 0 to 10"), which the error line quotes.
struct OptionRow {
    const char* name;
    const char* alias;
    const char* value;
    const char* help;  // lines after the first start with '\n'
    // For a switch, value arrives empty and ParseOptions has already refused one given with '='.
    std::function<bool(Options&, std::string_view value, std::string& why)> read;
};

template <class T>
auto Whole(T Options::*field, long long lo, long long hi) {
    // The captures are copies, since the function lives on in the table long after this call
    // returns. T comes from the member, so one helper serves fields of different integer types.
    return [=](Options& o, std::string_view v, std::string& why) { return ReadWhole(v, lo, hi, o.*field, why); };
}

auto Text(std::string Options::*field, const char* what) {
    return [=](Options& o, std::string_view v, std::string& why) {
        // The reason is set before the check, so an empty value, as in "--design=", is reported
        // with what was expected.
        why = what;
        if (v.empty()) return false;
        o.*field = std::string(v);
        return true;
    };
}

auto Switch(bool Options::*field) {
    // The assignment yields true, which is also the success result, so a switch cannot fail to
    // read.
    return [=](Options& o, std::string_view, std::string&) { return o.*field = true; };
}

const std::vector<OptionRow>& Rows() {
    // Built once, on the first call, and kept until the program ends, so pointers to its rows stay
    // valid. The order here is the order of the usage text.
    static const std::vector<OptionRow> rows = {
        {"--frames", nullptr, "N", "run N frames, then exit", Whole(&Options::frames, 0, INT_MAX)},
        {"--screenshot", nullptr, "FILE",
         "save the last frame as a PNG (with --autoplay: the frame the\n"
         "outcome shows on, and FILE-start, FILE-play, FILE-combo beside it)",
         Text(&Options::screenshot, "a file name")},
        {"--headless", nullptr, nullptr, "no window, no audio device", Switch(&Options::headless)},
        {"--sandbox", nullptr, "NAME", "open a sandbox scene (physics, ui, designs, video)",
         Text(&Options::sandbox, "a sandbox name")},
        {"--autoplay", nullptr, nullptr, "play the level through injected taps and print its outcome",
         Switch(&Options::autoplay)},
        {"--levels", nullptr, "N", "with --autoplay: play N levels in a row through \"Play again\"",
         Whole(&Options::levels, 1, 1000000)},
        {"--design", nullptr, "NAME|FILE",
         "play one design instead of the galleries: a packaged name or the path of a design text",
         Text(&Options::design, "a design name or file")},
        {"--special", nullptr, "NAME", "play a special design", Text(&Options::special, "a special design name")},
        {"--print-settings", nullptr, nullptr, "print the settings store as one JSON object and exit",
         Switch(&Options::printSettings)},
        {"--level", nullptr, "W,L", "play level L of gallery W (a level already reached)",
         [](Options& o, std::string_view v, std::string& why) {
             std::string_view a, b;
             int w = 0, l = 0;
             why = "a gallery and a level, as W,L";
             // ReadWhole gets the real why here and overwrites it. "3" alone is reported as
             // needing a gallery and a level, while "3,x" is reported as needing a whole number
             // from 0 to 999.
             if (!SplitAt(v, ',', a, b) || !ReadWhole(a, 0, 999, w, why) || !ReadWhole(b, 0, 999, l, why)) return false;
             o.level = UserLevel(w, l);
             return true;
         }},
        {"--seed", nullptr, "N", "seed of the random source",
         [](Options& o, std::string_view v, std::string& why) {
             if (!ReadWhole(v, 0, std::numeric_limits<uint32_t>::max(), o.seed, why)) return false;
             // Zero is a valid seed, so a separate flag records that one was given.
             o.seedSet = true;
             return true;
         }},
        {"--step", nullptr, "S", "advance the clock S seconds a frame, not by the wall clock",
         [](Options& o, std::string_view v, std::string& why) {
             why = "seconds above 0, at most 1";
             return ReadDecimal(v, 0, 1, o.step);
         }},
        {"--size", nullptr, "WxH", "window size in pixels",
         [](Options& o, std::string_view v, std::string& why) {
             std::string_view w, h;
             why = "WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxSide);
             std::string ignored;
             // The separator is a lower-case x. The width is stored before the height is read, so
             // a bad height leaves the new width in the options of a failed parse.
             return SplitAt(v, 'x', w, h) && ReadWhole(w, 1, kMaxSide, o.width, ignored) &&
                    ReadWhole(h, 1, kMaxSide, o.height, ignored);
         }},
        {"--autotap", nullptr, "X,Y@FRAME", "tap screen pixel X,Y (from the bottom-left) at a frame; repeatable",
         [](Options& o, std::string_view v, std::string& why) {
             why = "X,Y@FRAME (pixels from 0 to " + std::to_string(kMaxPixel) + ")";
             std::string_view point, frame;
             AutoTap t;
             std::string ignored;
             // The frame is cut off first, then the point is split at its comma: "640,360@120"
             // taps 640,360 at frame 120. The tap joins the list only when all parts are read, so
             // the list holds no half-filled entry.
             if (!SplitAt(v, '@', point, frame) || !ReadPoint(point, t.x, t.y) ||
                 !ReadWhole(frame, 0, kMaxFrame, t.frame, ignored))
                 return false;
             o.autotaps.push_back(t);
             return true;
         }},
        {"--autodrag", nullptr, "X,Y:X,Y@FRAME", "drag between two screen pixels from a frame on; repeatable",
         [](Options& o, std::string_view v, std::string& why) {
             why = "X,Y:X,Y@FRAME (pixels from 0 to " + std::to_string(kMaxPixel) + ")";
             std::string_view points, frame, from, to;
             AutoDrag d;
             std::string ignored;
             // The separators are taken from the outside in: "100,200:300,400@60" splits at '@',
             // then at ':', then each point at its comma.
             if (!SplitAt(v, '@', points, frame) || !SplitAt(points, ':', from, to) || !ReadPoint(from, d.x0, d.y0) ||
                 !ReadPoint(to, d.x1, d.y1) || !ReadWhole(frame, 0, kMaxFrame, d.frame, ignored))
                 return false;
             o.autodrags.push_back(d);
             return true;
         }},
        {"--autokey", nullptr, "KEY@FRAME",
         "press a key at a frame (Backspace, Return, Escape, F11, Alt+Return, ...);\n"
         "with a window it comes through the desktop's event queue; repeatable",
         [](Options& o, std::string_view v, std::string& why) {
             why = "KEY@FRAME with a key name such as Backspace, Return, Escape, F11 or Alt+Return";
             std::string_view name, frame;
             AutoKey k;
             std::string ignored;
             // Splitting at the last '@' lets the '@' key be named: "@@30" is that key at frame
             // 30.
             if (!SplitAtLast(v, '@', name, frame) || name.empty() || !ReadWhole(frame, 0, kMaxFrame, k.frame, ignored))
                 return false;
             // The modifiers have to come off before the lookup, because SDL knows "Return" but
             // not "Alt+Return".
             if (!ReadModifiers(name, k.mod)) return false;
             // SDL needs a null-terminated string, which a view into the middle of the argument is
             // not, hence the copy.
             k.key = SDL_GetKeyFromName(std::string(name).c_str());
             if (k.key == SDLK_UNKNOWN) return false;
             o.autokeys.push_back(k);
             return true;
         }},
        {"--autoresize", nullptr, "WxH@FRAME",
         "give the window a new size (window coordinates) at a frame, as dragging its edge does; repeatable",
         [](Options& o, std::string_view v, std::string& why) {
             why = "WIDTHxHEIGHT@FRAME, each side from 1 to " + std::to_string(kMaxSide);
             std::string_view size, frame, w, h;
             AutoResize r;
             std::string ignored;
             // The frame must be removed before the size is split, or it would end up in the
             // height: "1280x720@60" gives "1280x720" and "60", then 1280 and 720.
             if (!SplitAtLast(v, '@', size, frame) || !SplitAt(size, 'x', w, h) ||
                 !ReadWhole(w, 1, kMaxSide, r.width, ignored) || !ReadWhole(h, 1, kMaxSide, r.height, ignored) ||
                 !ReadWhole(frame, 0, kMaxFrame, r.frame, ignored))
                 return false;
             o.autoresizes.push_back(r);
             return true;
         }},
        {"--autotype", nullptr, "TEXT@FRAME", "type text into the focused field at a frame; repeatable",
         [](Options& o, std::string_view v, std::string& why) {
             why = "TEXT@FRAME";
             std::string_view text, frame;
             AutoKey k;
             std::string ignored;
             if (!SplitAtLast(v, '@', text, frame) || text.empty() || !ReadWhole(frame, 0, kMaxFrame, k.frame, ignored))
                 return false;
             k.text = std::string(text);
             // Typed text shares the list with --autokey, so both kinds of entry stay in
             // command-line order.
             o.autokeys.push_back(k);
             return true;
         }},
        {"--video", nullptr, "RESULT", "rewarded videos report RESULT at once: finished, skipped or failed",
         [](Options& o, std::string_view v, std::string& why) {
             why = "finished, skipped or failed";
             for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed})
                 if (v == ShowResultName(r)) {
                     o.videoResult = r;
                     // Marks the result as chosen, so BuildMainScene does not put in Finished when
                     // --autoplay is on.
                     o.videoResultSet = true;
                     return true;
                 }
             return false;
         }},
        {"--reminders", nullptr, nullptr, "list the scheduled reminders (local time, title, message) and exit",
         Switch(&Options::reminders)},
        {"--deliver-due-reminders", nullptr, nullptr,
         "show the reminders whose time has passed on the desktop, remove them\nfrom the schedule and exit",
         Switch(&Options::deliverDueReminders)},
        {"--now", nullptr, "YYYY-MM-DDTHH:MM:SS", "the local date and time the game's clock starts at",
         [](Options& o, std::string_view v, std::string& why) {
             why = "a local date and time YYYY-MM-DDTHH:MM:SS";
             o.now = LocalClock::Parse(std::string(v));
             // A text that does not parse leaves now empty, which is what makes the option fail.
             return o.now.has_value();
         }},
        {"--check-texts", nullptr, nullptr,
         "build the screens without a window at --size and list every label\n"
         "without a text id, every id without a text in some language and every\n"
         "text that does not fit its box; exit 1 when there is any",
         Switch(&Options::checkTexts)},
        {"--texts", nullptr, "FILE", "read the screens' texts from this table, not the packaged one",
         Text(&Options::textsTable, "a file name")},
        {"--gles", nullptr, nullptr, "draw through an OpenGL ES 3.0 context in place of OpenGL 3.3",
         Switch(&Options::gles)},
        {"--print-first-frame", nullptr, nullptr, "print \"first frame\" once the first frame is shown (to time the start)",
         Switch(&Options::printFirstFrame)},
        {"--print-frame-times", nullptr, nullptr,
         "print each frame's CPU and wall milliseconds, and when the start tap and the play come (to time a level)",
         Switch(&Options::printFrameTimes)},
        {"--focus-loss", nullptr, "FROM-TO", "the window loses focus at frame FROM and has it again at frame TO",
         [](Options& o, std::string_view v, std::string& why) {
             why = "FROM-TO, two frames with FROM before TO";
             std::string_view from, to;
             std::string ignored;
             // Frames are not negative, so the first '-' is the separator. The comparison comes
             // last because it needs both numbers; "10-10" is refused, as the focus must be away
             // for at least one frame.
             return SplitAt(v, '-', from, to) && ReadWhole(from, 0, kMaxFrame, o.focusLostFrame, ignored) &&
                    ReadWhole(to, 0, kMaxFrame, o.focusBackFrame, ignored) && o.focusLostFrame < o.focusBackFrame;
         }},
        {"--language", nullptr, "en|es|pt", "choose the language of the texts, as the settings' picker does (stored)",
         [](Options& o, std::string_view v, std::string& why) {
             why = "en, es or pt";
             // The index is what gets stored, and BuildMainScene casts it to IdiomaDisponibles, so
             // this order has to follow that enum: "es" stores 1. A negative value there means no
             // choice was made.
             const std::string_view codes[] = {"en", "es", "pt"};
             for (int i = 0; i < 3; ++i)
                 if (v == codes[i]) {
                     o.language = i;
                     return true;
                 }
             return false;
         }},
        {"--screen", nullptr, "NAME",
         "the screen shown at start: main, settings, game, victory, defeat, shop, albums, gallery, special-album or "
         "special-gallery",
         [](Options& o, std::string_view v, std::string& why) {
             why = "main, settings, game, victory, defeat, shop, albums, gallery, special-album or special-gallery";
             // OpenScreen compares against these same strings. A new screen needs a branch there
             // as well as its name here, in the reason above and in the help. "main" has no
             // branch, since BuildMainScene goes to the main screen before calling it.
             for (const char* name : {"main", "settings", "game", "victory", "defeat", "shop", "albums", "gallery",
                                      "special-album", "special-gallery"})
                 if (v == name) {
                     o.screen = std::string(v);
                     return true;
                 }
             return false;
         }},
        {"--clip-texts", nullptr, nullptr, "cut every text at its label's box (a part drawn outside shows as missing)",
         Switch(&Options::clipTexts)},
        {"--data-dir", nullptr, "DIR", "where the game keeps its data (also $VANTOR_DATA_DIR)",
         Text(&Options::dataDir, "a folder")},
        {"--help", "-h", nullptr, "this text", Switch(&Options::help)},
        {"--version", nullptr, nullptr, "the game's version", Switch(&Options::version)},
    };
    return rows;
}

const OptionRow* Find(std::string_view name) {
    // The alias is tested for null first, because comparing a view with a null pointer is
    // undefined. A name must match in full; shortened names are not found.
    for (const OptionRow& row : Rows())
        if (name == row.name || (row.alias && name == row.alias)) return &row;
    return nullptr;
}

std::string Quoted(std::string_view v) {
    // Round brackets matter: braces would make a string of two characters, the first with code 1.
    std::string out(1, '"');
    out.append(v);
    out += '"';
    return out;
}

}  // namespace

std::string UsageText() {
    // Column where the help text starts, counted from the left edge.
    constexpr size_t kColumn = 28;
    std::string out = "Usage: vantor [options]\n";
    for (const OptionRow& row : Rows()) {
        std::string head = "  ";
        head += row.name;
        if (row.alias) (head += ", ") += row.alias;
        if (row.value) (head += ' ') += row.value;
        // A head of up to 26 characters shares the line with its help and keeps at least two
        // spaces before it. "--autodrag" with its value makes exactly 26 and fits; "--now" with
        // its value makes 27, so its help starts on the next line. The branch also keeps the
        // subtraction below from wrapping around.
        if (head.size() + 1 < kColumn) {
            head.append(kColumn - head.size(), ' ');
        } else {
            head += '\n';
            head.append(kColumn, ' ');
        }
        out += head;
        for (const char* c = row.help; *c; ++c) {
            out += *c;
            // Continuation lines are indented to the help column. Lines are broken only where the
            // help text has a '\n' of its own.
            if (*c == '\n') out += std::string(kColumn, ' ');
        }
        out += '\n';
    }
    return out;
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    // Every element is read as an option, so args must not include the program name. A repeated
    // option overwrites its earlier value, except for the injected input options, which add to
    // their lists. After a failure o keeps whatever was stored before it.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The rfind from position 0 tests only whether the argument starts with "--". The first
        // '=' ends the name, so "--design=a=b" has the value "a=b". Without one, eq is npos and
        // the substr below takes the whole argument.
        const size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, eq);
        const OptionRow* row = Find(name);
        if (!row) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        std::string_view value;
        if (!row->value) {
            // Even "--headless=" fails here, as the '=' alone counts as giving a value.
            if (eq != std::string_view::npos) {
                error = std::string(name) + " takes no value";
                return false;
            }
        } else if (eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken as it stands, even when it begins with dashes.
            value = args[++i];
        } else {
            error = std::string(name) + " needs a value (" + row->value + ")";
            return false;
        }
        std::string why;
        if (!row->read(o, value, why)) {
            // For "--size 0x5" this reads: --size needs WIDTHxHEIGHT, each from 1 to 16384, not
            // "0x5". Each why is therefore worded to follow "needs".
            error = std::string(name) + " needs " + why + ", not " + Quoted(value);
            return false;
        }
    }
    return true;
}

}  // namespace vantor
