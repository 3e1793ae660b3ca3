#pragma once
// What a stand-in records of its calls and events, for tests and the play
// log to read: the latest kCapacity entries only, so that a long run (a
// hundred levels in one process) stays bounded. Not thread-safe: the owner
// holds its own lock.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace platform {

template <class Entry>
class LatestLog {
public:
    // About twenty levels' worth of the analytics traffic; a test reads far fewer.
    static constexpr std::size_t kCapacity = 1024;

    void push(Entry e) {
        if (entries_.size() >= kCapacity) entries_.pop_front();
        entries_.push_back(std::move(e));
    }
    std::vector<Entry> list() const { return {entries_.begin(), entries_.end()}; }
    void clear() { entries_.clear(); }
    // Oldest first.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::deque<Entry> entries_;
};

}  // namespace platform
