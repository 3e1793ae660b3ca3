// The game's own files as real runs of zkgame meet them: one store reached
// from two data folders through links, a lock file or a log that is a link or
// a pipe, inputs that are pipes, and a disk with no room left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "tests/app/ShellRun.h"
#include "tests/engine/io/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A run killed after three minutes if it blocks (exit code 137).
ShellRun run(const std::string& command) { return runShell("timeout -s KILL 180 " + command); }

std::string zkgame(const fs::path& data, const std::string& more = "--headless --seconds 1 --scene UI2") {
    return std::string(ZKGAME_PATH) + " --data " + quoted(data) + " " + more;
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool has(const ShellRun& r, const std::string& part) { return r.output.find(part) != std::string::npos; }

}  // namespace

// Two data folders whose stores are one file (a symbolic link, a hard link):
// while a copy plays on one, a copy on the other is refused, so no two copies
// save their own view of one balance.
TEST(StoreFiles, FoldersLinkedToOneStoreDoNotPlayAtOnce) {
    ScratchDir dir;
    const fs::path first = dir / "first", bySymlink = dir / "symlinked", byHardLink = dir / "hardlinked";
    ASSERT_EQ(run(zkgame(first)).exitCode, 0) << "the first folder's store";
    fs::create_directories(bySymlink);
    fs::create_directories(byHardLink);
    fs::create_symlink(first / "prefs.sqlite", bySymlink / "prefs.sqlite");
    fs::create_hard_link(first / "prefs.sqlite", byHardLink / "prefs.sqlite");

    // The first copy plays in real time until it is told to stop.
    const pid_t playing = ::fork();
    ASSERT_GE(playing, 0);
    if (playing == 0) {
        const std::string cmd = "exec " + zkgame(first, "--seconds 600 --scene UI2") + " >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Until it holds its store (a lock of the kernel's on the file).
    const int fd = ::open((first / "prefs.sqlite").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    bool held = false;
    for (int i = 0; i < 3000 && !held; ++i) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            ::flock(fd, LOCK_UN);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a real process starting
        } else {
            held = true;
        }
    }
    ::close(fd);
    ASSERT_TRUE(held) << "the first copy never took its store";

    for (const fs::path& other : {bySymlink, byHardLink}) {
        SCOPED_TRACE(other.filename().string());
        const ShellRun r = run(zkgame(other));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_TRUE(has(r, "is in use by another copy of the game, through another data folder that links to it"))
            << r.output;
    }
    ::kill(playing, SIGTERM);
    int status = 0;
    ::waitpid(playing, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << "the first copy ended with " << status;
    EXPECT_EQ(run(zkgame(bySymlink)).exitCode, 0) << "the store is free again";
}

// The game's own files are opened as files of its own: a lock file that is a
// link is never followed (the file it names keeps its text), and a log that
// is a pipe is refused at once; inputs named on the command line that are
// pipes are refused instead of waiting for a writer for ever.
TEST(StoreFiles, LinksAndPipesAmongTheGamesFilesAreRefused) {
    ScratchDir dir;
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "a file of the player's\n";
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    const struct {
        const char* name;
        std::function<void(const fs::path& data)> prepare;
        std::string more;
        int exitCode;
        const char* says;
    } cases[] = {
        {"a linked lock file", [&](const fs::path& d) { fs::create_symlink(outside, d / "zkgame.lock"); },
         "--headless --seconds 1 --scene UI2", 1, "zkgame.lock: a symbolic link"},
        {"a log that is a pipe", [&](const fs::path& d) { ::mkfifo((d / "zkgame.log").c_str(), 0600); },
         "--headless --seconds 1 --scene UI2", 1, "zkgame.log is not a plain file"},
        {"a log that is a link", [&](const fs::path& d) { fs::create_symlink(outside, d / "zkgame.log"); },
         "--headless --seconds 1 --scene UI2", 1, "zkgame.log is not a plain file (a symbolic link)"},
        {"a script that is a pipe", [](const fs::path&) {}, "--headless --script " + quoted(pipe), 2,
         "not a regular file"},
        {"remote configuration that is a pipe", [](const fs::path&) {},
         "--headless --seconds 1 --scene UI2 --remote-config " + quoted(pipe), 2,
         "cannot read the remote-configuration values"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / ("data" + std::to_string(++n));
        fs::create_directories(data);
        c.prepare(data);
        const ShellRun r = run(zkgame(data, c.more));
        EXPECT_EQ(r.exitCode, c.exitCode) << (r.exitCode == 137 ? "it blocked: " : "") << r.output;
        EXPECT_TRUE(has(r, c.says)) << r.output;
        EXPECT_EQ(textOf(outside), "a file of the player's\n") << "written through the link";
    }
}

// A disk with no room left: the run says the disk is full, in those words,
// and ends without playing on unsaved. Needs a small file system of its own
// (a private mount of tmpfs), skipped where none can be made.
TEST(StoreFiles, AFullDiskIsCalledOne) {
    if (run("unshare -rm true").exitCode != 0) GTEST_SKIP() << "no private mounts here (unshare -rm)";
    ScratchDir dir;
    const std::string play =
        std::string(ZKGAME_PATH) + " play --mode competitive --map 1 --level 1 --seed 1 --data " + quoted(dir / "data");
    // On a file system of 4 MiB: one run makes the store, then the disk is
    // filled and a level is played on it.
    const ShellRun r =
        run("unshare -rm sh -c \"mount -t tmpfs -o size=4m none " + quoted(dir.path()) + " && " + zkgame(dir / "data") +
            " >/dev/null 2>&1; cat /dev/zero > " + quoted(dir / "fill") + " 2>/dev/null; " + play + "\"");
    EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 3) << r.output;
    EXPECT_TRUE(has(r, "disk full (no space left on the device)")) << r.output;
    EXPECT_FALSE(has(r, "disk I/O error")) << r.output;
}
