// A level played while another process holds the preferences store: every
// save of the run fails at once (no frame waits for the lock), the last save
// point says the progress is lost, and the run exits non-zero instead of
// reporting a result as if it were kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/app/ShellRun.h"
#include "tests/engine/io/ScratchDir.h"

namespace {

ShellRun play(const std::filesystem::path& data) {
    return runShell(std::string(ZKGAME_PATH) + " play --mode competitive --map 1 --level 1 --seed 1 --data '" +
                    data.string() + "'");
}

TEST(UnsavedProgress, ARunWhoseSavesAreRefusedSaysSoAndFails) {
    ScratchDir dir;
    const auto file = dir / "prefs.sqlite";
    // A store that exists, as after an earlier run.
    engine::Prefs::open(file);
    engine::Prefs::setInt("P.coins", 15000);
    ASSERT_TRUE(engine::Prefs::save());
    engine::Prefs::close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ShellRun held = play(dir.path());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(held.exitCode, 3) << held.output;
    EXPECT_NE(held.output.find("zkgame play: progress not saved"), std::string::npos) << held.output;

    const ShellRun unheld = play(dir.path());
    EXPECT_EQ(unheld.exitCode, 0) << unheld.output;
    EXPECT_EQ(unheld.output.find("progress not saved"), std::string::npos) << unheld.output;
}

}  // namespace
