#include "platform/PackageThread.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<PackageThread*> threads;
    double now = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

PackageThread::PackageThread(std::string name) : name_(std::move(name)) {
    worker_ = std::thread([this] { loop(); });
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.threads.push_back(this);
}

PackageThread::~PackageThread() {
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        r.threads.erase(std::remove(r.threads.begin(), r.threads.end(), this), r.threads.end());
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    // The last owner may let go inside one of this thread's own callbacks.
    if (worker_.get_id() == std::this_thread::get_id()) worker_.detach();
    else worker_.join();
}

void PackageThread::post(double delaySeconds, std::function<void()> fn) {
    if (!fn) throw std::invalid_argument("PackageThread::post: empty callback");
    const double due = now() + std::max(0.0, delaySeconds);
    std::lock_guard lock(mutex_);
    tasks_.emplace(Key{due, serial_++}, std::move(fn));
}

std::size_t PackageThread::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

double PackageThread::now() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.now;
}

void PackageThread::resetClock() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.now = 0;
}

void PackageThread::advance(double seconds) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.now += std::max(0.0, seconds);
    // A callback may post to another package's thread: go round until a
    // whole pass finds nothing due.
    for (bool any = true; any;) {
        any = false;
        for (PackageThread* t : r.threads) any = t->runDue(r.now) || any;
    }
}

bool PackageThread::runDue(double until) {
    std::unique_lock lock(mutex_);
    if (tasks_.empty() || tasks_.begin()->first.first > until) return false;
    until_ = until;
    working_ = true;
    ran_ = false;
    wake_.notify_all();
    done_.wait(lock, [this] { return !working_; });
    return ran_;
}

void PackageThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || working_; });
        if (stop_) return;
        while (!tasks_.empty() && tasks_.begin()->first.first <= until_) {
            auto fn = std::move(tasks_.begin()->second);
            tasks_.erase(tasks_.begin());
            ran_ = true;
            lock.unlock();
            // A package swallows its listeners' failures; one must not end the thread.
            try {
                fn();
            } catch (...) {
            }
            lock.lock();
            if (stop_) break;
        }
        working_ = false;
        done_.notify_all();
    }
}

}  // namespace platform
