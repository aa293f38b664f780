// The engine log: plain one-line messages (info, warning, error) to stderr and to a log file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantor {

enum class LogLevel { Info, Warning, Error };

namespace Log {

void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
void Write(LogLevel level, const std::string& message);

// Sends lines to a file as well as stderr (append). An empty path closes the file.
void OpenFile(const std::string& path);
// Silences stderr echo (the file and captures still receive lines).
void SetQuiet(bool quiet);

}  // namespace Log

// Collects every line written while it lives (nesting allowed); tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log::Write(LogLevel, const std::string&);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace vantor
