#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a run between two steps of its world, never
// in the middle of one: the handler only notes the signal, the run's loops
// ask `checkInterrupt()` before each step, and the program's entry point
// catches `Interrupted`, says what was and was not saved, closes the
// preferences store (so it leaves no journal files) and exits 128 + the
// signal (130, 143).

namespace app {

struct Interrupted {
    int signal;
};

// Installs the handlers; once, before the run starts.
void catchInterrupts();
// The signal that asked the run to end, 0 for none.
int interrupted();
// Throws Interrupted when a signal asked the run to end.
void checkInterrupt();
// Says so after `who` with `what` ("the level's result is not saved"),
// drops the store's unsaved writes and closes it; the exit code to return.
int endInterrupted(const char* who, const char* what, int signal);

}  // namespace app
