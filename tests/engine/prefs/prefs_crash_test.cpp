// A real process is killed at a random moment while it saves over and over;
// the store must then hold exactly one whole save, the last or the one after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/io/ScratchDir.h"
#include "tests/engine/prefs/KillAtRandom.h"

using engine::Prefs;
namespace fs = std::filesystem;

namespace {

constexpr int kSideKeys = 8;

std::string sideKey(int i) { return "side" + std::to_string(i); }

// Runs in the child: every save writes the counter and keys that must agree
// with it, then reports the counter once the save has returned.
[[noreturn]] void saveForever(const fs::path& file, int reportFd) {
    engine::Log::setEnabled(false);
    Prefs::open(file);
    for (int n = Prefs::getInt("counter") + 1; n < 10'000'000; ++n) {
        Prefs::setInt("counter", n);
        for (int i = 0; i < kSideKeys; ++i) Prefs::setInt(sideKey(i), n);
        Prefs::setFloat("half", static_cast<float>(n) * 0.5f);
        Prefs::setString("text", std::string(200, 'x') + std::to_string(n));
        if (!Prefs::save()) _exit(3);
        if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
}

}  // namespace

TEST(PrefsCrash, AKilledSaverLeavesTheLastSaveWhole) {
    ScratchDir dir;
    fs::path file = dir / "prefs.sqlite";
    Prefs::close();  // no open connection may cross the fork

    for (int round = 0; round < 5; ++round) {
        const KilledChild child = killAtRandom([&](int fd) { saveForever(file, fd); }, 3, 100);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(child.killedAfterMs) +
                     " ms");
        ASSERT_TRUE(child.killed) << "the saver stopped by itself with code " << child.exitCode;
        const int last = child.lastReport;

        engine::LogCapture log;
        Prefs::open(file);
        int counter = Prefs::getInt("counter", -1);
        EXPECT_GE(counter, last) << "a save that returned was lost";
        EXPECT_LE(counter, last + 1);
        for (int i = 0; i < kSideKeys; ++i) EXPECT_EQ(Prefs::getInt(sideKey(i), -1), counter) << sideKey(i);
        EXPECT_EQ(Prefs::getFloat("half"), static_cast<float>(counter) * 0.5f);
        EXPECT_EQ(Prefs::getString("text"), std::string(200, 'x') + std::to_string(counter));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt"));
        Prefs::close();
    }
}

// Connections started at once on one file (the game takes one copy per data
// folder; a tool may still open the file): none falls back to memory, and
// every change of each lands, a held save being carried by the next.
TEST(PrefsCopies, CopiesOnOneFolderAllSaveEverything) {
    ScratchDir dir;
    fs::path file = dir / "prefs.sqlite";
    Prefs::close();  // no open connection may cross the fork
    constexpr int kCopies = 4, kSaves = 60;

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            engine::Log::setEnabled(false);
            char go;
            if (::read(start[0], &go, 1) != 0) _exit(5);  // all copies start when the pipe closes
            if (!Prefs::open(file)) _exit(2);
            const std::string me = "copy" + std::to_string(copy);
            // A save held up by another copy fails at once; the next one
            // carries its changes.
            for (int n = 1; n <= kSaves; ++n) {
                Prefs::setInt(me + ".n", n);
                Prefs::setString(me + ".text", std::string(100, 'x') + std::to_string(n));
                Prefs::save();
            }
            for (int tries = 0; !Prefs::save(); ++tries) {
                if (tries == 5000) _exit(3);
                ::usleep(1000);
            }
            _exit(0);
        }
        copies.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a copy could not open (2) or save (3): " << WEXITSTATUS(status);
    }

    engine::LogCapture log;
    ASSERT_TRUE(Prefs::open(file));
    for (int copy = 0; copy < kCopies; ++copy) {
        const std::string me = "copy" + std::to_string(copy);
        EXPECT_EQ(Prefs::getInt(me + ".n"), kSaves) << me;
        EXPECT_EQ(Prefs::getString(me + ".text"), std::string(100, 'x') + std::to_string(kSaves)) << me;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    Prefs::close();
}
