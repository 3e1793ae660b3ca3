#pragma once
// Debug logging: log, warning and error lines with one global switch.
//
// The configuration's "LogEnable" flag turns all of the application's debug
// logging on or off. Tests install a capture sink and assert on exact lines.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Concatenates its arguments with operator<< and logs the result.
    template <class... A> static void infof(const A&... a) { if (enabled()) info(join(a...)); }
    template <class... A> static void warningf(const A&... a) { if (enabled()) warning(join(a...)); }
    template <class... A> static void errorf(const A&... a) { if (enabled()) error(join(a...)); }

    static bool enabled();
    static void setEnabled(bool on);

    // Replaces the output (stderr by default); an empty sink restores it.
    static void setSink(Sink sink);

    template <class... A> static std::string join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

// Captures every line written while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;          // exact line
    bool containsPart(std::string_view fragment) const;  // any line holding it
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool wasEnabled_;
    Log::Sink previous_;  // restored when the capture ends, so captures nest
};

}  // namespace engine
