/*
 * Brackets a run's use of the data folder: takeDataFolder() locks it at the start, saveProgress()
 * writes outstanding preferences at the end. Both explain a refusal on stderr and leave the exit
 * to the caller.
 */
#include "DataFolder.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"

namespace app {

bool takeDataFolder(const char* who, double waitSeconds) {
    // Fractions below a millisecond are cut off: 1.5 seconds waits 1500 ms.
    const auto wait = std::chrono::milliseconds(static_cast<long long>(waitSeconds * 1000));
    const std::string why = engine::Files::lockDataDir(wait);
    if (why.empty()) return true;
    // Another copy can be quit or waited for; a folder that cannot be written or locked needs another folder.
    const bool held = why.find("in use by another copy") != std::string::npos;
    // The advice depends on the wording of lockDataDir()'s reason, so the phrase searched for must
    // match it.
    std::fprintf(stderr, "%s: %s; not starting (%s)\n", who, why.c_str(),
                 held ? "quit it, use another --data folder, or wait for it with --data-wait SECONDS"
                      : "give --data a folder this user can write, or remove the file named");
    return false;
}

bool saveProgress(const char* who) {
    // With nothing unsaved, no write is attempted.
    if (!engine::Prefs::hasUnsaved() || engine::Prefs::save()) return true;
    std::fprintf(stderr,
                 "%s: progress not saved: the preferences store %s could not be written (see the errors "
                 "above); this run's changes are lost\n",
                 who, engine::Prefs::file().string().c_str());
    return false;
}

}  // namespace app
