/*
 * Writes analytics events to a file in a temporary folder and reads the lines back through a small
 * JSON parser of its own. Lines splits the file, ParseLine turns one line into a Json tree, and
 * the tests compare that tree with what was given to CustomEvent. JsonReader walks the text with
 * one shared index, so each method starts where the one before it stopped. Other tests look at the
 * echo to the log, a path that cannot be written, and a write cut short by a file-size limit. That
 * last one runs in a forked child, because the limit and the signal setting apply to a whole
 * process.
 */
#include "engine/platform/JsonlAnalytics.h"

#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <regex>
#include <sstream>

#include "TempDir.h"
#include "core/Log.h"

namespace vantor {
namespace {

// A strict reader of one JSON value, written independently of the sink so that the sink's
// output is checked against the grammar rather than against itself.
struct Json {
    // Says which of the fields below is filled. The reader accepts both true and false as Bool
    // without keeping which it was.
    enum Kind { Null, Bool, Number, String, Object, Array } kind = Null;
    double number = 0;
    std::string text;
    // A list of pairs rather than a map: it keeps the order of the line and would keep a repeated
    // key, so tests can check both order and count.
    std::vector<std::pair<std::string, Json>> members;
    std::vector<Json> items;

    // Gives the first member with the key, or null if there is none, which is also the answer for
    // a value that is not an object. The pointer lasts as long as this Json is left unchanged.
    const Json* Get(const std::string& key) const {
        for (const auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
};

class JsonReader {
public:
    // Keeps a reference and makes no copy, so the string has to outlive the reader.
    explicit JsonReader(const std::string& s) : s_(s) {}

    // False on any departure from the grammar, including trailing bytes.
    bool Read(Json& out) {
        // One value, then optional whitespace, then the end: "{} " passes while "{} x" fails at
        // the size comparison.
        if (!Value(out)) return false;
        Space();
        return i_ == s_.size();
    }

private:
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips whitespace even when the character then does not match. That does no harm between
    // tokens, but inside a string it would swallow text, so String compares bytes itself.
    bool Eat(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    // Moves the index on a full match only, so Value can try one word after another from the same
    // place. Near the end of the text the comparison covers fewer bytes and simply fails.
    bool Literal(const char* word) {
        const size_t n = std::strlen(word);
        if (s_.compare(i_, n, word) != 0) return false;
        i_ += n;
        return true;
    }
    // Chooses the rule by the first character after whitespace and calls itself for nested values.
    // Members, items and text are appended to `out`, so it should come in fresh.
    bool Value(Json& out) {
        Space();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') {
            out.kind = Json::Object;
            ++i_;
            // The empty object is settled here because the loop insists on a member in each round.
            // For the same reason a trailing comma as in {"a":1,} is refused: String finds } where
            // a quote must be.
            if (Eat('}')) return true;
            do {
                std::string key;
                Json v;
                // String does not skip whitespace, so a key after a comma and a space needs this.
                Space();
                if (!String(key) || !Eat(':') || !Value(v)) return false;
                out.members.emplace_back(std::move(key), std::move(v));
            } while (Eat(','));
            return Eat('}');
        }
        if (c == '[') {
            out.kind = Json::Array;
            ++i_;
            if (Eat(']')) return true;
            do {
                // The item is made first and filled in place. The nested call adds to the item's
                // own lists, not to this one, so the reference stays valid.
                out.items.emplace_back();
                if (!Value(out.items.back())) return false;
            } while (Eat(','));
            return Eat(']');
        }
        if (c == '"') return out.kind = Json::String, String(out.text);
        if (Literal("null")) return out.kind = Json::Null, true;
        if (Literal("true") || Literal("false")) return out.kind = Json::Bool, true;
        // Whatever is left must be a number. A stray letter ends here too and fails, as Number
        // finds no digit.
        out.kind = Json::Number;
        return Number(out.number);
    }
    bool Digits() {
        const size_t start = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        return i_ > start;
    }
    bool Number(double& out) {
        const size_t start = i_;
        if (s_[i_] == '-') ++i_;
        // A leading zero stands alone. In "01" this takes the 0 and leaves the 1, which the caller
        // then refuses because it is neither a comma, a closing bracket nor the end.
        if (i_ < s_.size() && s_[i_] == '0')
            ++i_;
        else if (!Digits())
            return false;
        // The comma expression steps over the point and then demands a digit, so "1." fails.
        if (i_ < s_.size() && s_[i_] == '.' && (++i_, !Digits())) return false;
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!Digits()) return false;
        }
        // strtod gets just the slice that passed the checks, so the looser forms it accepts, such
        // as hex, cannot slip in.
        out = std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
        return true;
    }
    // Reads four hex digits, most significant first: "00e9" gives 14 * 16 + 9 = 233. Setting bit
    // 0x20 turns an upper-case letter into lower case before the subtraction.
    bool Hex4(unsigned& out) {
        if (i_ + 4 > s_.size()) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[i_++];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
            out = out * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        return true;
    }
    static void PutUtf8(std::string& out, unsigned cp) {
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
    // One raw UTF-8 character, decoded and checked (no overlongs, surrogates or values past U+10FFFF).
    bool RawUtf8(std::string& out) {
        const auto b = static_cast<unsigned char>(s_[i_]);
        // The lead byte gives the length. A continuation byte, 0x80 to 0xBF, gets 0 here and is
        // refused because no lead came before it.
        const int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (len == 0 || i_ + static_cast<size_t>(len) > s_.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. The euro sign E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        unsigned cp = b & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s_[i_ + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point for each length, indexed by the length. C0 AF decodes to 0x2F, below
        // the 0x80 that two bytes need, and so is refused as overlong.
        static const unsigned minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.append(s_, i_, static_cast<size_t>(len));
        i_ += static_cast<size_t>(len);
        return true;
    }
    // Expects the index on the opening quote and leaves it after the closing one. Text that ends
    // before a closing quote is refused.
    bool String(std::string& out) {
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        ++i_;
        while (i_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') return ++i_, true;
            // Raw control characters are not allowed in a JSON string, so a sink that failed to
            // escape one is caught here.
            if (c < 0x20) return false;
            // Comes before the index moves on, since RawUtf8 needs it on the lead byte and
            // advances it by the whole character.
            if (c >= 0x80) {
                if (!RawUtf8(out)) return false;
                continue;
            }
            ++i_;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned lo = 0;
                        if (!Literal("\\u") || !Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    PutUtf8(out, cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    const std::string& s_;
    // Stays at or below the size of the text, which string::compare in Literal relies on: a start
    // past the end would throw.
    size_t i_ = 0;
};

// getline drops the newline and also returns a last piece that has none, so a half-written line
// shows up as a line of its own.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(test::ReadFile(path));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller gets a partial tree, so members should be checked for null before use.
Json ParseLine(const std::string& line) {
    Json j;
    EXPECT_TRUE(JsonReader(line).Read(j)) << line;
    EXPECT_EQ(j.kind, Json::Object) << line;
    return j;
}

// Each text serves as event name, parameter name and parameter value at once, so all three places
// must escape alike.
TEST(JsonlAnalytics, TextIsEscapedIntoValidJsonThatReadsBackTheSame) {
    std::string allControls;
    // Starts at 1 because NUL has a case of its own, where the length is given so that the literal
    // is not cut at it.
    for (int c = 1; c < 0x20; ++c) allControls += static_cast<char>(c);
    const std::string ufffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string text;
        std::string readBack;
        bool rawInLine;  // non-ASCII text is written as it is, not as \u escapes
    };
    // Invalid input is expected to give one replacement character for each rejected byte: the
    // three bytes of the encoded surrogate read back as three of them.
    const std::vector<Case> cases = {
        {"plain", "purchasedSkin", "purchasedSkin", true},
        {"quotes and backslashes", R"(say "hi" \ C:\path\)", R"(say "hi" \ C:\path\)", false},
        {"every control character", allControls, allControls, false},
        {"nul and delete", std::string("a\0b\x7F", 4), std::string("a\0b\x7F", 4), false},
        {"accents, symbols and astral characters", "ñandú €5 𝄞 日本", "ñandú €5 𝄞 日本", true},
        {"stray continuation byte", "a\x80z", "a" + ufffd + "z", false},
        {"lead byte cut short", "a\xE2\x82", "a" + ufffd + ufffd, false},
        {"overlong slash", "\xC0\xAF", ufffd + ufffd, false},
        {"encoded surrogate", "\xED\xA0\x80", ufffd + ufffd + ufffd, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", ufffd + ufffd + ufffd + ufffd, false},
        {"byte 0xFF", "\xFF", ufffd, false},
    };
    test::TempDir dir;
    JsonlAnalytics sink(dir.File("analytics.jsonl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.CustomEvent(c.text, {{c.text, c.text}});
        // The sink is still open, so the event has to be in the file by the time CustomEvent
        // returns.
        const auto lines = Lines(sink.path());
        ASSERT_FALSE(lines.empty());
        const Json event = ParseLine(lines.back());
        ASSERT_NE(event.Get("event"), nullptr);
        EXPECT_TRUE(event.Get("event")->text == c.readBack);
        const Json* params = event.Get("params");
        ASSERT_NE(params, nullptr);
        ASSERT_EQ(params->members.size(), 1u);
        EXPECT_TRUE(params->members[0].first == c.readBack);
        EXPECT_TRUE(params->members[0].second.text == c.readBack);
        if (c.rawInLine) {
            EXPECT_NE(lines.back().find(c.text), std::string::npos);
        }
    }
    // One line for each event, even for the text that holds a newline: written raw, it would have
    // split its line in two.
    EXPECT_EQ(Lines(sink.path()).size(), cases.size());
}

TEST(JsonlAnalytics, EventsAppendTypedParamsWithATimestampAndEchoToTheLog) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    LogCapture cap;
    // The events' clock, not time(): glibc's time() reads a coarse clock that can still show the
    // last second while the precise clock has passed into the next one.
    const auto wallSecond = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const std::time_t before = wallSecond();
    // The temporary sink is gone at the end of this statement, before the next one opens the same
    // file.
    JsonlAnalytics(path).CustomEvent("world_0_level_3_complete", {{"nivel", 3},
                                                                  {"min", std::numeric_limits<int>::min()},
                                                                  {"tiempo", 0.1f},
                                                                  {"grande", 3.0e38f},
                                                                  {"roto", std::nanf("")},
                                                                  {"skinName", std::string("Bosque")}});
    JsonlAnalytics(path).CustomEvent("retry_10seconds");  // a second sink appends, never truncates
    const std::time_t after = wallSecond();

    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    const Json first = ParseLine(lines[0]);
    const Json* params = first.Get("params");
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->members.size(), 6u);
    const std::vector<std::string> order = {"nivel", "min", "tiempo", "grande", "roto", "skinName"};
    for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(params->members[k].first, order[k]);
    EXPECT_EQ(params->Get("nivel")->number, 3.0);
    EXPECT_EQ(params->Get("min")->number, static_cast<double>(std::numeric_limits<int>::min()));
    // The number is narrowed to float before comparing. The text 0.1 read as a double differs from
    // 0.1f widened to double, but narrows to the same float.
    EXPECT_EQ(static_cast<float>(params->Get("tiempo")->number), 0.1f);
    EXPECT_EQ(static_cast<float>(params->Get("grande")->number), 3.0e38f);
    EXPECT_EQ(params->Get("roto")->kind, Json::Null);  // JSON has no NaN
    EXPECT_EQ(params->Get("skinName")->text, "Bosque");

    for (const std::string& line : lines) {
        const Json j = ParseLine(line);
        const Json* ts = j.Get("ts");
        ASSERT_NE(ts, nullptr);
        ASSERT_TRUE(std::regex_match(ts->text, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << ts->text;
        std::tm tm{};
        strptime(ts->text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
        // timegm takes the fields as UTC, matching the Z; mktime would shift them by the local
        // zone. strptime stopped before the milliseconds, so t is a whole second and the bounds
        // include equality.
        const std::time_t t = timegm(&tm);
        EXPECT_GE(t, before);
        EXPECT_LE(t, after);
    }
    EXPECT_EQ(ParseLine(lines[1]).Get("params")->kind, Json::Object);

    // The log gets the same params text as the file, after the event name.
    ASSERT_EQ(cap.Lines().size(), 2u);
    // 9 is the length of "params": with its quotes and colon. The last byte cut off is the brace
    // that closes the event, so this needs params to be the last member.
    const size_t at = lines[0].find("\"params\":") + 9;
    EXPECT_EQ(cap.Lines()[0], "analytics: world_0_level_3_complete " + lines[0].substr(at, lines[0].size() - at - 1));
    EXPECT_EQ(cap.Lines()[1], "analytics: retry_10seconds {}");
}

TEST(JsonlAnalytics, UnwritableFileIsReportedOnceAndEventsStillReachTheLog) {
    test::TempDir dir;
    JsonlAnalytics sink(dir.File("missing-folder/analytics.jsonl"));
    // Starts after the sink is built, so the one warning counted below has to come from an event,
    // not from the constructor.
    LogCapture cap;
    for (int i = 0; i < 3; ++i) sink.CustomEvent("purchasedSkin", {{"skinName", std::string("Mar")}});
    int warnings = 0, echoes = 0;
    for (const auto& l : cap.Lines()) {
        warnings += l.find("cannot write") != std::string::npos;
        echoes += l == R"(analytics: purchasedSkin {"skinName":"Mar"})";
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(echoes, 3);
}

TEST(JsonlAnalytics, EachEventIsWrittenWholeOrNotAtAll) {
    // A file-size limit a little past the first line cuts the second event's write short, as a
    // full disk does; the third comes once there is room again.
    test::TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit; returning would make it run the remaining tests a second
    // time.
    if (pid == 0) {
        Log::SetQuiet(true);
        ::signal(SIGXFSZ, SIG_IGN);
        JsonlAnalytics sink(path);
        sink.CustomEvent("world_0_level_1_complete", {{"nivel", 1}});
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Leaves room for 30 more bytes, while the next line is over 200 long. With SIGXFSZ
        // ignored, going past the limit fails the write instead of killing the process. The hard
        // limit is kept, so the soft one can be raised again.
        const rlimit tight{static_cast<rlim_t>(test::ReadFile(path).size() + 30), limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        sink.CustomEvent("world_0_level_2_complete", {{"nivel", 2}, {"skinName", std::string(200, 'x')}});
        ::setrlimit(RLIMIT_FSIZE, &limit);
        sink.CustomEvent("world_0_level_3_complete", {{"nivel", 3}});
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child checks nothing itself: a clean exit shows that it survived the short write, and
    // the file is judged below.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A line that an earlier writer left half done stays, and the next event starts a line of its own.
    test::WriteFile(path, test::ReadFile(path) + "{\"ts\":\"2026-");
    // The file now ends without a newline. Unless the sink ends that line first, this event would
    // be glued to the fragment and neither could be read.
    JsonlAnalytics(path).CustomEvent("retry_10seconds");

    const auto lines = Lines(path);
    // Events one and three, the fragment and the retry. The second event must leave none of its 30
    // bytes behind.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(ParseLine(lines[0]).Get("event")->text, "world_0_level_1_complete");
    EXPECT_EQ(ParseLine(lines[1]).Get("event")->text, "world_0_level_3_complete");
    EXPECT_EQ(lines[2], "{\"ts\":\"2026-");
    EXPECT_EQ(ParseLine(lines[3]).Get("event")->text, "retry_10seconds");
}

}  // namespace
}  // namespace vantor
