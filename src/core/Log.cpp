/*
 * Every message goes through Write, which flattens it to one line and hands it to the live
 * captures, to stderr unless quiet, and to the log file while one is open. Captures form a linked
 * list from newest to oldest; their constructor and destructor join and leave it, so the log never
 * owns them.
 */
#include "core/Log.h"

#include <cstdio>
#include <ctime>

namespace vantor {
namespace {

LogCapture* g_capture = nullptr;
FILE* g_file = nullptr;
bool g_quiet = false;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

namespace Log {

void Write(LogLevel level, const std::string& message) {
    // One message is one line: embedded line breaks would split it.
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // Follows previous_ outwards, so an outer capture also receives what is logged inside a nested
    // one.
    for (LogCapture* c = g_capture; c; c = c->previous_) c->lines_.push_back(line);
    if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (g_file) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(g_file, "%s [%s] %s\n", stamp, LevelName(level), line.c_str());
        // Flushed after each message, so lines already logged are not lost if the process crashes.
        std::fflush(g_file);
    }
}

void Info(const std::string& message) { Write(LogLevel::Info, message); }
void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Error(const std::string& message) { Write(LogLevel::Error, message); }

void OpenFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    // g_file is null here, so this warning reaches only captures and stderr.
    if (!path.empty() && !g_file) Warning("Cannot open log file " + path);
}

void SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace Log

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() {
    // Captures are nested like scopes; unlink this one wherever it sits.
    LogCapture** p = &g_capture;
    while (*p && *p != this) p = &(*p)->previous_;
    // p addresses the link that points here, either g_capture or a newer capture's previous_, so
    // one assignment covers both cases.
    if (*p) *p = previous_;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace vantor
