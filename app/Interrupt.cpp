/*
 * Carries a signal out of its handler through one flag, which ordinary code polls and turns into
 * an exception.
 */
#include "Interrupt.h"

#include <csignal>
#include <cstdio>

#include "engine/prefs/Prefs.h"

namespace app {

namespace {
volatile std::sig_atomic_t gSignal = 0;

extern "C" void noteSignal(int s) { gSignal = s; }
}  // namespace

void catchInterrupts() {
    // Zeroed flags leave SA_RESTART off, so a blocking system call can fail with EINTR.
    struct sigaction a {};
    a.sa_handler = noteSignal;
    sigemptyset(&a.sa_mask);
    sigaction(SIGINT, &a, nullptr);
    sigaction(SIGTERM, &a, nullptr);
}

int interrupted() { return gSignal; }

void checkInterrupt() {
    // Nothing clears the flag, so later calls throw again.
    if (const int s = gSignal) throw Interrupted{s};
}

int endInterrupted(const char* who, const char* what, int signal) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: interrupted: %s\n", who, what);
    engine::Prefs::close();
    std::fflush(stderr);
    return 128 + signal;
}

}  // namespace app
