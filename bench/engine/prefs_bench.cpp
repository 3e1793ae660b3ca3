#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

// A scratch folder for one benchmark, removed afterwards.
struct ScratchStore {
    std::string dir = (std::filesystem::temp_directory_path() / "zk-bench-XXXXXX").string();
    bool ok = mkdtemp(dir.data()) != nullptr;
    std::filesystem::path file() const { return std::filesystem::path(dir) / "prefs.sqlite"; }
    ~ScratchStore() {
        engine::Prefs::close();
        std::error_code ec;
        if (ok) std::filesystem::remove_all(dir, ec);
    }
};

// What a catalogue's seeding of a fresh install does per weapon: look the
// key up, write the spare clips and the "not owned" flag. `perKey` saves
// after every write, as the setters do outside a seeding; else one save at
// the end. Each iteration starts from an empty store.
void seedWeapons(benchmark::State& state, bool perKey) {
    ScratchStore scratch;
    if (!scratch.ok) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    const int weapons = static_cast<int>(state.range(0));
    std::vector<std::string> sprites;
    for (int i = 0; i < weapons; ++i) sprites.push_back("weapon" + std::to_string(i));
    engine::Prefs::open(scratch.file());
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::deleteAll();
        engine::Prefs::save();
        state.ResumeTiming();
        bool saved = true;
        for (const std::string& s : sprites) {
            if (!engine::Prefs::hasKey("W.clips" + s)) engine::Prefs::setInt("W.clips" + s, 3);
            if (perKey) saved &= engine::Prefs::save();
            if (!engine::Prefs::hasKey("W.active" + s)) engine::Prefs::setString("W.active" + s, "false");
            if (perKey) saved &= engine::Prefs::save();
        }
        if (!perKey) saved = engine::Prefs::save();
        if (!saved) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * weapons);
}

void BM_SeedWeaponsOneSave(benchmark::State& state) { seedWeapons(state, false); }
BENCHMARK(BM_SeedWeaponsOneSave)->Arg(20000)->Unit(benchmark::kMillisecond);
// Saving per key is slow enough that a smaller catalogue shows its cost per weapon.
void BM_SeedWeaponsSavePerKey(benchmark::State& state) { seedWeapons(state, true); }
BENCHMARK(BM_SeedWeaponsSavePerKey)->Arg(500)->Unit(benchmark::kMillisecond);

// What a saving setter of the game costs: one key written, then a save.
void BM_PrefsSetAndSave(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "zk-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    engine::Prefs::open(std::filesystem::path(dir) / "prefs.sqlite");
    int n = 0;
    for (auto _ : state) {
        engine::Prefs::setInt("P.coins", ++n);
        if (!engine::Prefs::save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    engine::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSetAndSave);

}  // namespace
