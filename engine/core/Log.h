#pragma once
// Debug logging: log, warning and error lines with one global switch.
//
// The configuration's "LogEnable" flag turns all of the application's debug
// logging on or off. Tests install a capture sink and assert on exact lines.
//
// Without a sink every line goes to the log file while one is open, and to
// stderr when it is at the stderr level or above: every line by default (tests
// and tools see all), warnings and errors only in the game unless it runs
// verbose, so that a person's terminal shows what went wrong and nothing else.
#include <cstdint>
#include <filesystem>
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
    template <class... A>
    static void infof(const A&... a) {
        if (enabled()) info(join(a...));
    }
    template <class... A>
    static void warningf(const A&... a) {
        if (enabled()) warning(join(a...));
    }
    template <class... A>
    static void errorf(const A&... a) {
        if (enabled()) error(join(a...));
    }

    static bool enabled();
    static void setEnabled(bool on);

    // Replaces the output (the log file and stderr); an empty sink restores it.
    static void setSink(Sink sink);

    // The least level written to stderr (Info until set).
    static void setStderrLevel(LogLevel least);
    // Appends every line to `file` from now on, after a line marking the
    // start. The file never grows without end: once it holds `maxBytes` it is
    // moved to `file` + ".1" (replacing the one before) and a new one begun,
    // so the two keep the latest lines in at most twice `maxBytes`. False
    // with the reason when it cannot be opened; lines then go to stderr only.
    static bool openFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error);
    static void closeFile();
    static std::filesystem::path filePath();  // empty while no file is open

    template <class... A>
    static std::string join(const A&... a) {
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
