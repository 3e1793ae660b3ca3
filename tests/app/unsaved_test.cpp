// A level played while another process holds the preferences store: every
// save of the run fails at once (no frame waits for the lock), the last save
// point says the progress is lost, and the run exits non-zero instead of
// reporting a result as if it were kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/engine/io/ScratchDir.h"

namespace {

struct PlayRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

PlayRun play(const std::filesystem::path& data) {
    const std::string cmd = std::string(ZKGAME_PATH) + " play --mode competitive --map 1 --level 1 --seed 1 --data '" +
                            data.string() + "' 2>&1";
    PlayRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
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
    const PlayRun held = play(dir.path());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(held.exitCode, 3) << held.output;
    EXPECT_NE(held.output.find("zkgame play: progress not saved"), std::string::npos) << held.output;

    const PlayRun unheld = play(dir.path());
    EXPECT_EQ(unheld.exitCode, 0) << unheld.output;
    EXPECT_EQ(unheld.output.find("progress not saved"), std::string::npos) << unheld.output;
}

}  // namespace
