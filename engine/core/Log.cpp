/*
 * Sends each log line either to an installed sink or to the log file and stderr. The on/off switch
 * is atomic and read before any locking, so a disabled line costs one load; everything else is
 * shared under gSinkMutex. Helpers that touch gFile expect the caller to hold that mutex and do
 * not take it themselves. A log file that fails is closed and forgotten, after which lines go on
 * to stderr alone.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

#include "engine/core/OwnFile.h"

namespace engine {
namespace {
std::atomic<bool> gEnabled{true};
std::mutex gSinkMutex;  // guards everything below
Log::Sink gSink;
LogLevel gStderrLevel = LogLevel::Info;

// A null file means none is open; path is then empty as well, because closing resets the whole
// struct.
struct LogFile {
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t bytes = 0;  // in the current file
};
LogFile gFile;

const char* label(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

// The log file opened for appending (after emptying it with `fresh`), as
// one of the game's own files; nullptr with the reason in `why`.
std::FILE* openLog(const std::filesystem::path& file, bool fresh, std::string& why) {
    const int fd = openOwnFile(file, O_WRONLY | O_CREAT | O_APPEND | (fresh ? O_TRUNC : 0), why);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) {
        // Read before close(), which may change errno. The descriptor is still ours to close when
        // fdopen fails.
        why = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

void closeLocked() {
    if (gFile.file) std::fclose(gFile.file);
    gFile = LogFile{};
}

// A file that cannot take more lines (a full disk, a folder gone) is given
// up with one warning on stderr rather than one per line.
void giveUp(const char* what) {
    // Must come before closeLocked(), which clears the path printed here and may change errno.
    std::fprintf(stderr, "warning: the log file %s %s: %s; the log goes on without it\n", gFile.path.c_str(), what,
                 std::strerror(errno));
    closeLocked();
}

void rotateLocked() {
    std::fclose(gFile.file);
    gFile.file = nullptr;
    std::filesystem::path old = gFile.path;
    old += ".1";
    std::error_code ec;
    // A failed rename is ignored: the reopening below empties the file anyway, so the size limit
    // holds but the old lines are lost.
    std::filesystem::rename(gFile.path, old, ec);
    std::string why;
    gFile.file = openLog(gFile.path, true, why);
    gFile.bytes = 0;
    if (!gFile.file) giveUp("cannot be started again");
}

void toFileLocked(LogLevel level, std::string_view text) {
    if (!gFile.file) return;
    // Checked before writing, so the line that crosses the limit stays whole. With maxBytes 100
    // and 95 bytes held, a 20-byte line brings the file to 115 and the next line rotates it.
    if (gFile.bytes >= gFile.maxBytes) {
        rotateLocked();
        if (!gFile.file) return;
    }
    // The precision is needed because a string_view need not end in a null. n counts the label and
    // newline too: "warning: " with a 5-character text adds 15.
    const int n = std::fprintf(gFile.file, "%s%.*s\n", label(level), static_cast<int>(text.size()), text.data());
    // Flushing each line brings a full disk to light here rather than at some later write.
    if (n < 0 || std::fflush(gFile.file) != 0) giveUp("cannot be written");
    else gFile.bytes += static_cast<std::uintmax_t>(n);
}
}  // namespace

bool Log::enabled() { return gEnabled.load(std::memory_order_relaxed); }
void Log::setEnabled(bool on) { gEnabled.store(on, std::memory_order_relaxed); }

void Log::setSink(Sink sink) {
    std::lock_guard lock(gSinkMutex);
    gSink = std::move(sink);
}

void Log::write(LogLevel level, std::string_view text) {
    if (!enabled()) return;
    std::lock_guard lock(gSinkMutex);
    if (gSink) {
        // Runs with gSinkMutex held, so a sink must not log or call anything else that locks it:
        // the mutex is not recursive.
        gSink(level, text);
        return;
    }
    toFileLocked(level, text);
    if (level >= gStderrLevel)
        std::fprintf(stderr, "%s%.*s\n", label(level), static_cast<int>(text.size()), text.data());
}

void Log::setStderrLevel(LogLevel least) {
    std::lock_guard lock(gSinkMutex);
    gStderrLevel = least;
}

bool Log::openFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error) {
    std::lock_guard lock(gSinkMutex);
    // The previous file is closed first, so it stays closed even if the new one cannot be opened.
    closeLocked();
    std::string why;
    std::FILE* f = openLog(file, false, why);
    if (!f) {
        error = "cannot open the log file " + file.string() + ": " + why;
        return false;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Bytes from earlier runs count towards the limit: a file of 900 with maxBytes 1000 has 100
    // left. An unreadable size counts as 0.
    gFile = LogFile{f, file, maxBytes, ec ? 0 : size};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char when[32] = "?";
    if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    toFileLocked(LogLevel::Info, std::string("--- log opened ") + when);
    // The marker line doubles as a write test, since a failure in toFileLocked closes the file.
    if (gFile.file) return true;
    error = "cannot write the log file " + file.string();
    return false;
}

void Log::closeFile() {
    std::lock_guard lock(gSinkMutex);
    closeLocked();
}

std::filesystem::path Log::filePath() {
    std::lock_guard lock(gSinkMutex);
    return gFile.path;
}

LogCapture::LogCapture() : wasEnabled_(Log::enabled()) {
    Log::setEnabled(true);
    std::lock_guard lock(gSinkMutex);
    previous_ = std::move(gSink);
    // The sink holds this, so the capture must stay at one address while installed.
    gSink = [this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); };
}

// Nested captures must end in reverse order, as each puts back the sink it found. Taking the lock
// waits for a write still using lines_.
LogCapture::~LogCapture() {
    {
        std::lock_guard lock(gSinkMutex);
        gSink = std::move(previous_);
    }
    Log::setEnabled(wasEnabled_);
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

bool LogCapture::containsPart(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
