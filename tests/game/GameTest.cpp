#include "tests/game/GameTest.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/GameR.h"

namespace gametest {

namespace {
constexpr std::uint64_t kSeed = 1;
}  // namespace

void GameTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zk-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The store in the data folder, as the game keeps it; cache files go to
    // the data folder's cache sub-folder in every platform layout.
    engine::Files::setDataDir(dir);
    engine::Prefs::open(engine::Prefs::defaultFile());
    engine::ProcessState::resetAll();
    // The same random sequence in every run: a test's draws that it does not
    // script are still the same each time.
    engine::Random::seed(kSeed);
    // The catalogues log every start; a test that reads the log captures it
    // itself (a capture turns logging on while it lives).
    engine::Log::setEnabled(false);
    world.emplace();
}

void GameTest::TearDown() {
    world.reset();
    engine::ProcessState::resetAll();
    engine::Prefs::close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::setEnabled(true);
}

void GameTest::restart() {
    world.reset();
    engine::ProcessState::resetAll();
    engine::Random::seed(kSeed);
    engine::Prefs::reopen();
    world.emplace();
}

engine::Object& GameTest::createRoot() {
    engine::Object& root = w().createObject("GameR");
    root.addComponent<GameR>();
    return root;
}

int GameTest::savesDuring(const std::function<void()>& action) {
    const int before = engine::Prefs::saveCount();
    action();
    return engine::Prefs::saveCount() - before;
}

}  // namespace gametest
