#include "engine/core/ProcessState.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Entry {
    const char* tag;
    std::function<void()> reset;
};

// A function-local list: registrations run from static initialisers of
// several libraries, in an order nobody controls.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

std::mutex& lock() {
    static std::mutex m;
    return m;
}

}  // namespace

void ProcessState::add(const char* tag, Reset reset) { add(tag, std::function<void()>(reset)); }

void ProcessState::add(const char* tag, std::function<void()> reset) {
    std::lock_guard<std::mutex> g(lock());
    entries().push_back({tag, std::move(reset)});
}

void ProcessState::resetAll() {
    std::vector<Entry> copy;
    {
        std::lock_guard<std::mutex> g(lock());
        copy = entries();
    }
    for (const Entry& e : copy) e.reset();
}

std::size_t ProcessState::count() {
    std::lock_guard<std::mutex> g(lock());
    return entries().size();
}

}  // namespace engine
