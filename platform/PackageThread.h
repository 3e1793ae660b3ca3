#pragma once
// A thread of a phone package's own, on which its stand-in delivers callbacks,
// the way the real package calls back on its threads.
//
// Callbacks fall due on the stand-ins' shared clock, which the host moves on:
// the app by its real time each frame, tests by exact amounts. advance()
// returns only once every callback then due has run on its thread, so a test
// that advances the clock and then steps its world sees every answer, and no
// test ever sleeps. Due callbacks run in order of due time, then of posting.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform {

class PackageThread {
public:
    explicit PackageThread(std::string name);
    ~PackageThread();  // callbacks still pending are dropped
    PackageThread(const PackageThread&) = delete;
    PackageThread& operator=(const PackageThread&) = delete;

    const std::string& name() const { return name_; }
    // Runs fn on this thread once `delaySeconds` (0 or more) of stand-in time
    // have passed from now; a delay of 0 runs it at the next advance. Any thread.
    void post(double delaySeconds, std::function<void()> fn);
    std::size_t pending() const;

    // The stand-ins' clock, seconds.
    static double now();
    // Moves the clock on by `seconds` (0 or more; 0 delivers what is due) and
    // returns once every callback due by then has run. Not from a callback.
    static void advance(double seconds);
    // The clock back to 0 for a new process; pending callbacks stay pending.
    static void resetClock();

private:
    friend struct PackageThreadRegistry;
    using Key = std::pair<double, std::uint64_t>;
    // Shared with the worker, so that a thread let go inside its own
    // callback can leave the worker to finish on its own.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable done;
        std::map<Key, std::function<void()>> tasks;
        std::uint64_t serial = 0;
        double until = 0;
        bool working = false;
        bool stop = false;
        bool ran = false;
    };

    // Runs what is due by `until` on the state's worker; true when anything ran.
    static bool runDue(State& s, double until);
    static void loop(const std::shared_ptr<State>& state);

    std::string name_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread worker_;
};

}  // namespace platform
