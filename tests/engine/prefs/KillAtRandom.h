#pragma once
// Runs a piece of work in a real child process and kills it with SIGKILL at a
// random moment, the way a phone ends a game: for tests of what a store holds
// after a kill. The child reports progress as ints on a pipe.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Random.h"

struct KilledChild {
    int firstReport = 0;  // the first int the child reported (0: none)
    int lastReport = 0;   // the last one before it died
    int killedAfterMs = 0;
    bool killed = false;  // false: it ended by itself, with exitCode
    int exitCode = 0;
};

// `work` runs in the child and reports on the descriptor it is given; it
// must not return (end it with _exit). The kill lands minMs to maxMs after
// the first report. No open store connection may cross the fork: close it first.
inline KilledChild killAtRandom(const std::function<void(int reportFd)>& work, int minMs, int maxMs) {
    KilledChild out;
    int fds[2];
    if (::pipe(fds) != 0) return out;
    pid_t pid = ::fork();
    if (pid < 0) return out;
    if (pid == 0) {
        ::close(fds[0]);
        work(fds[1]);
        _exit(0);
    }
    ::close(fds[1]);
    if (::read(fds[0], &out.firstReport, sizeof out.firstReport) == sizeof out.firstReport) {
        out.killedAfterMs = engine::Random::range(minMs, maxMs + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(out.killedAfterMs));  // a wait on a real process
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.lastReport = out.firstReport;
    for (int n; ::read(fds[0], &n, sizeof n) == sizeof n;) out.lastReport = std::max(out.lastReport, n);
    ::close(fds[0]);
    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
