#pragma once
// The data folder as a run of zkgame uses it: one copy of the game at a
// time, and no run that ends with progress unsaved while saying nothing.

namespace app {

// Takes the data folder for this run, waiting up to `waitSeconds` (the
// --data-wait option) for another copy to leave it. False when refused, with
// the reason on stderr after `who` ("zkgame", "zkgame play").
bool takeDataFolder(const char* who, double waitSeconds);

// The run's last save point: saves what is still unsaved (a save refused
// earlier is tried once more). False when progress stays unsaved, saying so
// on stderr; the run then exits non-zero.
bool saveProgress(const char* who);

// The exit code for progress left unsaved at the end of a run.
inline constexpr int kUnsavedExit = 3;

}  // namespace app
