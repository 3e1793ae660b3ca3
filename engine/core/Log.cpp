#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> gEnabled{true};
std::mutex gSinkMutex;
Log::Sink gSink;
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
        gSink(level, text);
        return;
    }
    const char* label = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", label, static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() : wasEnabled_(Log::enabled()) {
    Log::setEnabled(true);
    std::lock_guard lock(gSinkMutex);
    previous_ = std::move(gSink);
    gSink = [this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); };
}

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
