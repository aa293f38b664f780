/*
 * Turns an event into one JSON line and appends it to a file, opening and closing that file for
 * every event. The parameters are rendered once and serve both the log line and the file line. All
 * text goes through one quoting routine, which escapes line breaks and replaces broken UTF-8, so a
 * record can't spill over into a second line. The append works on the whole line and tries to undo
 * a partial write; its result drives the flag that limits warnings.
 */
#include "engine/platform/JsonlAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "core/Log.h"
#include "engine/platform/Paths.h"

namespace vantor {
namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one.
size_t Utf8SequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // Bytes 0x80 to 0xBF can't start a sequence, 0xC0 and 0xC1 would only start overlong ones, and
    // anything above 0xF4 lies past Unicode: all of these end in 0.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below: a character cut off by the end of the string is refused
    // without touching bytes past it.
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

std::string NumberJson(float f) {
    if (!std::isfinite(f)) return "null";  // JSON has no NaN or infinity
    char buf[32];
    // Gives the shortest text that reads back as the same float, with a point whatever the locale:
    // 0.1f becomes 0.1. It writes no terminator, hence the end pointer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : "null";
}

std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Taken from the same `now` as the seconds, so the two parts can't fall on different sides of
    // a second's turn.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

bool AppendLine(const std::string& path, const std::string& line, std::string& error) {
    // O_APPEND sends each write to the file's current end; read access is needed for the look at
    // the last byte below.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // A line cut short before (a kill, a full disk) must not swallow this one: it starts anew.
    struct stat st {};
    // With -1, when the size is unknown, both the last-byte check and the rollback are skipped,
    // but the line is still written.
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) != 1) last = '\n';
    const std::string whole = last == '\n' ? line : "\n" + line;
    // The whole line or nothing: a write cut short is taken back, so no half line is left for
    // the next event to be glued to.
    size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(fd, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is saved before ftruncate and close, since either may change errno.
            error = n < 0 ? std::strerror(errno) : "nothing written";
            if (before >= 0 && done > 0 && ::ftruncate(fd, before) != 0) error += " (and a part of the line stays)";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string JsonlAnalytics::DefaultPath() { return Paths::DataFolder() + "/analytics.jsonl"; }

JsonlAnalytics::JsonlAnalytics() : JsonlAnalytics(DefaultPath()) {}
JsonlAnalytics::JsonlAnalytics(std::string path) : path_(std::move(path)) {}

std::string JsonlAnalytics::Quote(const std::string& s) {
    std::string out = "\"";
    out.reserve(s.size() + 2);
    // The loop has no step of its own: each branch moves `i` by the bytes it used, one for ASCII
    // or a bad byte, two to four for a valid sequence.
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out += buf;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
        } else if (const size_t len = Utf8SequenceLength(s, i)) {
            out.append(s, i, len);
            i += len;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    out += '"';
    return out;
}

std::string JsonlAnalytics::ParamsJson(const AnalyticsParams& params) {
    std::string out = "{";
    for (const auto& [key, value] : params) {
        // The opening brace is the one character present before the first pair, so only later
        // pairs get a comma.
        if (out.size() > 1) out += ',';
        out += Quote(key);
        out += ':';
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            out += NumberJson(*f);
        else
            out += Quote(std::get<std::string>(value));
    }
    out += '}';
    return out;
}

void JsonlAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    const std::string json = ParamsJson(params);
    // Logged before the file is tried, so the event reaches the log even when the append fails.
    Log::Info("analytics: " + name + " " + json);
    const std::string line =
        "{\"ts\":\"" + UtcTimestamp() + "\",\"event\":" + Quote(name) + ",\"params\":" + json + "}\n";
    std::string error;
    if (AppendLine(path_, line, error)) {
        // A success re-arms the warning, so the next outage is reported again.
        reportedWriteFailure_ = false;
    } else if (!reportedWriteFailure_) {
        // Once per outage: a missing folder would otherwise add a line to every event.
        Log::Warning("analytics: cannot write " + path_ + ": " + error);
        reportedWriteFailure_ = true;
    }
}

}  // namespace vantor
