/*
 * Checks file access against the real file system: atomic writes, bounded reads, the lock on the
 * data folder, asset and cache paths, and the order in which the data folder is chosen, plus the
 * defaults of Device. Tests that need files build them in a ScratchDir of their own, call Files,
 * and then look at the result, the folder's contents or the captured log. The data folder, the
 * asset folder and the device facts are state of the whole process, so a test that changes one
 * puts it back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "tests/engine/io/ScratchDir.h"

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Goes around Files, so the starting state doesn't depend on the code being tested. The temporary
// stream closes at the end of the statement, so the writing is over when this returns.
void writePlain(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

bool loggedError(const LogCapture& log, const std::string& fragment) {
    for (const auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Lowers the largest file this process may write, so a write fails part-way
// the way a full disk makes it fail; restored when it goes.
class FileSizeLimit {
public:
    // Going over the limit sends SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error instead. Only the soft limit is lowered, because an ordinary
    // process can raise that again up to the hard limit but can't raise the hard limit itself.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // The limit goes back before the signal handler, so there is no moment at which a write could
    // hit the low limit with the old handler in place.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

}  // namespace

TEST(FilesAtomicWrite, ReplacesTheWholeFileAndLeavesNothingElse) {
    ScratchDir dir;
    fs::path file = dir / "save.json";
    // The long content comes first: a write in place without truncation would leave its tail
    // behind "new".
    ASSERT_TRUE(Files::writeFileAtomic(file, "a much longer old content"));
    ASSERT_TRUE(Files::writeFileAtomic(file, "new"));
    EXPECT_EQ(Files::readFile(file), std::optional<std::string>("new"));
    EXPECT_EQ(dir.names(), std::set<std::string>{"save.json"});

    // The length is given because the content starts with a zero byte; taken from a plain C string
    // it would be empty.
    ASSERT_TRUE(Files::writeFileAtomic(file, std::string("\0bin\0", 5)));
    EXPECT_EQ(Files::readFile(file), std::optional<std::string>(std::string("\0bin\0", 5)));
}

TEST(FilesAtomicWrite, WriteCutShortLeavesTheOldFile) {
    ScratchDir dir;
    fs::path file = dir / "WL.wat";
    writePlain(file, "old");
    LogCapture log;
    bool ok;
    {
        // Held only for this block: the limit covers the whole process, and the checks and test
        // output after it need normal writes. 64 KiB against 1024 bytes makes sure the write is
        // cut off part-way.
        FileSizeLimit limit(1024);
        ok = Files::writeFileAtomic(file, std::string(64 * 1024, 'x'));
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(loggedError(log, file.string()));
    EXPECT_EQ(Files::readFile(file), std::optional<std::string>("old"));
    EXPECT_EQ(dir.names(), std::set<std::string>{"WL.wat"});
}

// Each target cannot take a file; the folder around it must be left as it was.
TEST(FilesAtomicWrite, ImpossibleTargetsFailAndLeaveTheFolderAlone) {
    struct Case {
        const char* target;
        const char* why;
    };
    const Case cases[] = {
        {"missing/f.txt", "folder does not exist"},
        {"plain/f.txt", "folder is a regular file"},
        {"adir", "target is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScratchDir dir;
        writePlain(dir / "plain", "keep");
        fs::create_directory(dir / "adir");
        auto before = dir.names();
        LogCapture log;
        EXPECT_FALSE(Files::writeFileAtomic(dir / c.target, "data"));
        EXPECT_TRUE(loggedError(log, (dir / c.target).string()));
        EXPECT_EQ(dir.names(), before);
        EXPECT_EQ(Files::readFile(dir / "plain"), std::optional<std::string>("keep"));
        EXPECT_TRUE(fs::is_directory(dir / "adir"));
    }
}

TEST(FilesRead, MissingOrNotAFileGivesNothing) {
    ScratchDir dir;
    LogCapture log;
    EXPECT_EQ(Files::readFile(dir / "absent"), std::nullopt);
    EXPECT_TRUE(log.lines().empty()) << "a missing file is an ordinary answer";
    EXPECT_EQ(Files::readFile(dir.path()), std::nullopt);
}

// Files named from outside (a script, a scenario) are read only when they
// are regular files within the bound: a device or a folder would be read
// without end or give nothing with no reason.
TEST(FilesRead, ABoundedReadRefusesDevicesFoldersAndLargeFilesWithTheReason) {
    ScratchDir dir;
    writePlain(dir / "small", "12345");
    struct Case {
        fs::path file;
        std::size_t limit;
        std::optional<std::string> read;
        std::string why;
    };
    // The limit is inclusive: 5 bytes pass with a limit of 5 and fail with 4. /dev/zero never
    // ends, so it has to be refused by its kind and not by counting bytes.
    const Case cases[] = {
        {dir / "small", 5, "12345", ""},
        {dir / "small", 4, std::nullopt, "larger than 4 bytes"},
        {"/dev/zero", 1 << 20, std::nullopt, "not a regular file"},
        {dir.path(), 1 << 20, std::nullopt, "not a regular file"},
        {dir / "absent", 1 << 20, std::nullopt, std::string(Files::kMissing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string() + " up to " + std::to_string(c.limit));
        std::string why;
        EXPECT_EQ(Files::readFile(c.file, c.limit, &why), c.read);
        EXPECT_EQ(why, c.why);
    }
}

// One copy of the game per data folder: a second process is refused with
// the folder and the holder named, or gets the folder when the first one
// leaves within its wait; a killed holder leaves nothing that keeps it.
TEST(FilesDataLock, ASecondCopyOnOneFolderIsRefusedOrWaits) {
    ScratchDir dir;
    Files::setDataDir(dir.path());
    // The holder: takes the folder, says so, and keeps it until told to go
    // (or, with `die`, is killed while holding it).
    auto holder = [&](int holdMs) {
        // The pipe tells the parent when the folder is taken: the child writes one byte after its
        // lock succeeds, and the parent's read blocks until then. Without it the parent could try
        // the lock first and win.
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            // An empty string means the lock is held; otherwise it is the reason. _exit ends the
            // child without running the exit handlers or flushing the buffered output it copied
            // from the parent, and the codes tell a failed lock (2) from a failed write (3).
            if (!Files::lockDataDir(std::chrono::milliseconds(0)).empty()) _exit(2);
            char c = 1;
            if (::write(ready[1], &c, 1) != 1) _exit(3);
            if (holdMs < 0) ::pause();  // until killed
            ::usleep(static_cast<useconds_t>(holdMs) * 1000);
            _exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        // If the child ends without writing, this returns 0 instead of hanging, but only because
        // the parent has closed its own write end first.
        EXPECT_EQ(::read(ready[0], &c, 1), 1) << "the first copy could not take the folder";
        ::close(ready[0]);
        return pid;
    };
    auto reap = [](pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    };

    // The hold of two seconds has to span the immediate attempt on the next line; if it ran out
    // sooner, there would be no refusal to look at.
    pid_t first = holder(2000);
    const std::string refused = Files::lockDataDir(std::chrono::milliseconds(0));
    EXPECT_NE(refused.find(dir.path().string()), std::string::npos) << refused;
    EXPECT_NE(refused.find("in use by another copy of the game (process " + std::to_string(first) + ")"),
              std::string::npos)
        << refused;
    EXPECT_EQ(Files::lockDataDir(std::chrono::milliseconds(20000)), "") << "the wait outlasts the first copy";
    EXPECT_EQ(reap(first), 0);
    EXPECT_EQ(Files::lockDataDir(std::chrono::milliseconds(0)), "") << "held already by this process";
    // Released here, or the next child would be the one refused.
    Files::unlockDataDir();

    first = holder(-1);
    ::kill(first, SIGKILL);
    // SIGKILL takes effect at some later moment; waiting for the child makes sure it is gone, and
    // what it held is released, before the lock is tried with no wait.
    reap(first);
    EXPECT_EQ(Files::lockDataDir(std::chrono::milliseconds(0)), "") << "a killed copy keeps nothing";
    Files::unlockDataDir();
    Files::setDataDir({});
}

TEST(FilesRead, AssetPathsStayInsideTheAssetFolder) {
    ScratchDir dir;
    fs::create_directories(dir / "assets/sub");
    writePlain(dir / "assets/sub/appConfig.json", "{}");
    // A real file just above the asset folder: "../secret" and "sub/../../secret" both lead to it,
    // so getting nothing can't be put down to an absent file.
    writePlain(dir / "secret", "s");
    Files::setAssetDir(dir / "assets");

    EXPECT_EQ(Files::readAsset("sub/appConfig.json"), std::optional<std::string>("{}"));
    for (const char* escaping : {"../secret", "sub/../../secret", "/etc/passwd", ""}) {
        SCOPED_TRACE(escaping);
        LogCapture log;
        EXPECT_EQ(Files::readAsset(escaping), std::nullopt);
        EXPECT_TRUE(loggedError(log, "refusing asset path"));
    }
    Files::setAssetDir({});
}

TEST(FilesNames, OnlyPlainFileNamesThatAreNotTheStoreAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The zero byte in one row survives because that string is built with its length. A name may
    // have 255 bytes but not 256. The store's names are matched whole and without regard to case:
    // prefs.sqlite and its -wal, -shm and -journal companions are refused, prefs.sqlite.png is
    // not.
    const Case cases[] = {
        {"", false},
        {"/abs", false},
        {"a/b", false},
        {"..", false},
        {".", false},
        {"ok.txt", true},
        {"a\\b", false},
        {".hidden", true},
        {"...", true},
        {"dir/", false},
        {std::string("a\0b", 3), false},
        {"line\nbreak", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"caf\xc3\xa9.png", true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},
        {"prefs.sqlite", false},
        {"prefs.sqlite-wal", false},
        {"prefs.sqlite-shm", false},
        {"prefs.sqlite-journal", false},
        {"PREFS.SQLite", false},
        {"prefs.sqlite.png", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::isSafeFileName(c.name), c.safe) << '"' << c.name << '"';
        EXPECT_EQ(Files::fileNameProblem(c.name).empty(), c.safe) << '"' << c.name << '"';
    }
}

TEST(FilesCache, PlatformLayoutsOfTheirOwnPaths) {
    struct Case {
        engine::Platform platform;
        const char* expected;
    };
    const Case cases[] = {
        {engine::Platform::Android, "/data/user/0/app/WL.wat"},
        {engine::Platform::IPhone, "/var/mobile/Documents/WL.wat"},
        {engine::Platform::Other, "/opt/game/WL.wat"},
    };
    for (const Case& c : cases) {
        const bool ios = c.platform == engine::Platform::IPhone;
        // Android takes the parent of the files folder, IPhone the Documents folder next to
        // Library, and Other the folder that holds Data, so /opt/game/Data gives /opt/game/WL.wat.
        EXPECT_EQ(Files::cacheFileIn(c.platform, ios ? "/var/mobile/Library" : "/data/user/0/app/files",
                                     "/opt/game/Data", "WL.wat"),
                  c.expected);
    }
}

// Every platform's layout puts cache files in the cache folder, where no name
// can reach the store; a write anywhere else is refused.
TEST(FilesCache, CacheFilesStayInTheCacheFolderOnEveryPlatform) {
    ScratchDir dir;
    Files::setDataDir(dir / "data");
    const fs::path cache = dir / "data" / "cache";
    const std::pair<engine::Platform, fs::path> layouts[] = {
        {engine::Platform::Android, cache / "WL.wat"},
        {engine::Platform::IPhone, cache / "Documents" / "WL.wat"},
        {engine::Platform::Other, cache / "WL.wat"},
    };
    for (const auto& [platform, expected] : layouts) {
        engine::Device::setPlatform(platform);
        EXPECT_EQ(Files::cacheFile("WL.wat"), expected);
        EXPECT_TRUE(fs::is_directory(expected.parent_path()));
        EXPECT_TRUE(Files::writeCacheFile(expected, "list"));
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "../x", "/etc/x", ".."}) {
            LogCapture log;
            EXPECT_EQ(Files::cacheFile(name), fs::path()) << name;
            EXPECT_TRUE(loggedError(log, "refused file name")) << name;
        }
    }
    engine::Device::reset();

    writePlain(dir / "data" / "prefs.sqlite", "store");
    // The second path begins with the cache folder yet resolves to the store beside it, so
    // comparing the leading text would not be enough to keep it out.
    for (const fs::path& outside : {dir / "data" / "prefs.sqlite", cache / ".." / "prefs.sqlite", cache,
                                    dir / "elsewhere", fs::path("/etc/x"), fs::path()}) {
        LogCapture log;
        EXPECT_FALSE(Files::writeCacheFile(outside, "clobber")) << outside;
        EXPECT_TRUE(loggedError(log, "not a file in the cache folder")) << outside;
    }
    EXPECT_EQ(Files::readFile(dir / "data" / "prefs.sqlite"), std::optional<std::string>("store"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    Files::setDataDir({});
}

// The data folder's sources in their order of precedence.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVars) {
            const char* v = std::getenv(name);
            // Copied at once, since a later setenv may change the text that getenv points to. An
            // unset variable is kept apart from an empty one, so TearDown can restore either.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i]) setenv(kVars[i], saved_[i]->c_str(), 1);
            else unsetenv(kVars[i]);
        }
        Files::setDataDir({});
    }
    static void setOrUnset(const char* name, const std::string& value) {
        if (value.empty()) unsetenv(name);
        else setenv(name, value.c_str(), 1);
    }

    static constexpr const char* kVars[] = {"ZKGAME_DATA", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
    ScratchDir dir_;
};

TEST_F(DataDirTest, OverridesWinInOrderAndTheFolderIsCreated) {
    struct Case {
        const char* why;
        std::string flag, zkData, xdg, home;
        std::string expected;  // under the scratch folder
    };
    std::string root = dir_.path().string();
    // Each row expects a folder that no earlier row has created, which is why the last one uses
    // home2: the row with the relative XDG path already made the one under home.
    const Case cases[] = {
        {"the flag beats everything", root + "/flag", root + "/env", root + "/xdg", root + "/home", "flag"},
        {"ZKGAME_DATA beats XDG", "", root + "/env", root + "/xdg", root + "/home", "env"},
        {"XDG_DATA_HOME beats HOME", "", "", root + "/xdg", root + "/home", "xdg/zkgame"},
        {"a relative XDG_DATA_HOME is ignored", "", "", "relative/xdg", root + "/home", "home/.local/share/zkgame"},
        {"HOME last", "", "", "", root + "/home2", "home2/.local/share/zkgame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Files::setDataDir(c.flag);
        setOrUnset("ZKGAME_DATA", c.zkData);
        setOrUnset("XDG_DATA_HOME", c.xdg);
        setOrUnset("HOME", c.home);
        fs::path expected = dir_ / c.expected;
        EXPECT_EQ(Files::dataDir(), expected);
        EXPECT_TRUE(fs::is_directory(expected));
    }
}

TEST(DeviceFacts, DefaultsAreThoseOfThePhoneTheGameWasLaidOutFor) {
    // Moves the size, platform and quit request away from their defaults first, so that reset has
    // something to undo.
    engine::Device::setScreenSize(1280, 720);
    engine::Device::setPlatform(engine::Platform::Other);
    engine::Device::requestQuit();
    engine::Device::reset();
    EXPECT_EQ(engine::Device::platform(), engine::Platform::Android);
    EXPECT_EQ(engine::Device::productName(), "zkgame");
    EXPECT_EQ(engine::Device::screenWidth(), 800);
    EXPECT_EQ(engine::Device::screenHeight(), 480);
    EXPECT_FALSE(engine::Device::quitRequested());
    EXPECT_FALSE(engine::Device::isEditor());
}

TEST(DeviceFacts, ANonPositiveScreenSizeIsRefused) {
    engine::Device::reset();
    LogCapture log;
    // One bad dimension at a time: zero is refused as well as a negative number, and both calls
    // leave 800 x 480 in place.
    engine::Device::setScreenSize(0, 480);
    engine::Device::setScreenSize(800, -1);
    EXPECT_EQ(engine::Device::screenWidth(), 800);
    EXPECT_EQ(engine::Device::screenHeight(), 480);
    EXPECT_TRUE(loggedError(log, "screen size"));
}
