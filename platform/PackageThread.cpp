#include "platform/PackageThread.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform {

// The clock and the threads it drives. Held weakly: a thread that is gone
// drops out, and nothing here is held while callbacks run, so a callback may
// post, and may even let go of its own thread.
struct PackageThreadRegistry {
    std::mutex mutex;
    std::vector<std::weak_ptr<PackageThread::State>> threads;
    double now = 0;
};

namespace {
PackageThreadRegistry& registry() {
    static PackageThreadRegistry r;
    return r;
}
}  // namespace

PackageThread::PackageThread(std::string name) : name_(std::move(name)) {
    worker_ = std::thread([state = state_] { loop(state); });
    PackageThreadRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.threads.push_back(state_);
}

PackageThread::~PackageThread() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stop = true;
        state_->tasks.clear();
    }
    state_->wake.notify_all();
    // The last owner may let go inside one of this thread's own callbacks:
    // the worker then ends by itself on the state it shares.
    if (worker_.get_id() == std::this_thread::get_id()) worker_.detach();
    else worker_.join();
}

void PackageThread::post(double delaySeconds, std::function<void()> fn) {
    if (!fn) throw std::invalid_argument("PackageThread::post: empty callback");
    const double due = now() + std::max(0.0, delaySeconds);
    std::lock_guard lock(state_->mutex);
    state_->tasks.emplace(Key{due, state_->serial++}, std::move(fn));
}

std::size_t PackageThread::pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->tasks.size();
}

double PackageThread::now() {
    PackageThreadRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.now;
}

void PackageThread::resetClock() {
    PackageThreadRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.now = 0;
}

void PackageThread::advance(double seconds) {
    PackageThreadRegistry& r = registry();
    double until;
    std::vector<std::shared_ptr<State>> threads;
    {
        std::lock_guard lock(r.mutex);
        r.now += std::max(0.0, seconds);
        until = r.now;
        std::erase_if(r.threads, [](const std::weak_ptr<State>& w) { return w.expired(); });
        for (const auto& w : r.threads)
            if (auto s = w.lock()) threads.push_back(std::move(s));
    }
    // A callback may post to another package's thread: go round until a
    // whole pass finds nothing due.
    for (bool any = true; any;) {
        any = false;
        for (const auto& s : threads) any = runDue(*s, until) || any;
    }
}

bool PackageThread::runDue(State& s, double until) {
    std::unique_lock lock(s.mutex);
    if (s.stop || s.tasks.empty() || s.tasks.begin()->first.first > until) return false;
    s.until = until;
    s.working = true;
    s.ran = false;
    s.wake.notify_all();
    s.done.wait(lock, [&s] { return !s.working; });
    return s.ran;
}

void PackageThread::loop(const std::shared_ptr<State>& state) {
    State& s = *state;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stop || s.working; });
        if (s.stop) return;
        while (!s.tasks.empty() && s.tasks.begin()->first.first <= s.until) {
            auto fn = std::move(s.tasks.begin()->second);
            s.tasks.erase(s.tasks.begin());
            s.ran = true;
            lock.unlock();
            // A package swallows its listeners' failures; one must not end the thread.
            try {
                fn();
            } catch (...) {}
            fn = nullptr;  // its captures go here, outside the lock
            lock.lock();
            if (s.stop) break;
        }
        s.working = false;
        s.done.notify_all();
    }
}

}  // namespace platform
