#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/Prefs.h"

namespace {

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
