/*
 * Keeps the process-wide list of harness bodies and gives each input the same silent, in-memory
 * surroundings.
 */
#include "fuzz/FuzzTarget.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace zkfuzz {

namespace {
std::vector<Target>& targets() {
    // A function-local static exists from its first use, so harnesses can register from static
    // initialisers in other source files whatever order those run in.
    static std::vector<Target> list;
    return list;
}
}  // namespace

bool Targets::add(const char* name, Body body) {
    targets().push_back({name, body});
    return true;
}

const std::vector<Target>& Targets::all() { return targets(); }

void setUpOnce() {
    static const bool done = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        engine::Log::setEnabled(false);
        // SQLite's in-memory database: saves cost no disk and leave no file.
        engine::Prefs::open(":memory:");
        return true;
    }();
    (void)done;
}

void afterInput() { engine::Prefs::deleteAll(); }

}  // namespace zkfuzz
