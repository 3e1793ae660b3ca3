#pragma once
// A local HTTP server on loopback for the tests that fetch over HTTP (the
// engine's client, the game's downloads, the SDK's lists and pictures).
// Handlers are added through server(); a handler may park in hold() until
// the server is let go, which happens before it stops, so a stalled answer
// never outlives its test.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// Steps a world until a transfer on the HTTP thread has ended, bounded by wall
// time. Each step gives the other threads a millisecond: a loop that only
// yields keeps its core busy, and on a loaded machine (a parallel ctest, a
// sanitizer build) the transfer it waits on can starve past the bound.
// Returns whether `busy` went false in time.
template <class Step, class Busy>
bool stepWhile(Step step, Busy busy, std::chrono::seconds bound = std::chrono::seconds(60)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (busy()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class LoopbackServer {
public:
    // Routes must be added before start().
    httplib::Server& server() { return server_; }
    void start() {
        server_.set_keep_alive_max_count(1);  // close each connection, so stopping need not wait on one
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ < 0) return;  // no socket: requests fail, nothing to stop
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenEnded_ = true;
        });
        // stop() only ends a loop that is already running: one asked before
        // the thread got there would leave it listening for ever.
        while (!server_.is_running() && !listenEnded_) std::this_thread::yield();
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    // Blocks a handler until the server is let go.
    void hold() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return released_; });
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::atomic<bool> listenEnded_{false};
};

}  // namespace testsupport
