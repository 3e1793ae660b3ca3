#pragma once
// The one way anything crosses from another thread to the main thread: items
// posted from any thread, taken on the main thread in posting order.
//
// A post takes a short lock and appends. The main thread swaps the whole
// pending list for its own working list under the lock and runs the items
// outside it, so a poster never waits for an item to run, and an item posted
// while the main thread runs a batch waits for the next take. When nothing is
// pending a take costs one atomic read. Both lists keep their capacity, so a
// steady frame allocates nothing.
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class HandOffQueue {
public:
    // Any thread.
    void post(T item) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(item));
        empty_.store(false, std::memory_order_release);
    }

    // Main thread: everything posted so far, in posting order, replaces what
    // `work` held. False (and `work` left empty) when nothing was pending.
    bool take(std::vector<T>& work) {
        work.clear();
        if (empty_.load(std::memory_order_acquire)) return false;
        std::lock_guard lock(mutex_);
        work.swap(pending_);
        empty_.store(true, std::memory_order_relaxed);
        return !work.empty();
    }

    // Main thread: takes the pending items and calls fn on each in posting
    // order, then drops them (and what they hold) at once. fn decides what a
    // failing item means; it must not throw, or the rest of the batch is lost.
    template <class Fn>
    void drain(std::vector<T>& work, Fn&& fn) {
        if (!take(work)) return;
        for (T& item : work) fn(item);
        work.clear();
    }

    // Drops everything pending.
    void clear() {
        std::lock_guard lock(mutex_);
        pending_.clear();
        empty_.store(true, std::memory_order_relaxed);
    }

    bool empty() const { return empty_.load(std::memory_order_acquire); }

private:
    std::mutex mutex_;
    std::vector<T> pending_;
    std::atomic<bool> empty_{true};
};

}  // namespace engine
