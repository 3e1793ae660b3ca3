/*
 * Checks how cache file names become paths, how files are written and read, and how a download
 * replaces a cached file. A bare name is mapped to a path in the cache folder, while a refused
 * name gives an empty path; that empty path then makes a save return false, a read throw and a
 * download write nothing. The second fixture adds a loopback HTTP server and a component to run
 * the download routine on. Failed downloads are judged by the old file's bytes and by the reload
 * flag.
 */
#include <gtest/gtest.h>

#include <optional>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "bridge/AdsWL.h"
#include "bridge/FileManager.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/GameTest.h"
#include "tests/support/LoopbackServer.h"

using engine::Device;
using engine::Files;
using engine::Platform;
using gametest::GameTest;

namespace {

class FileManagerTest : public GameTest {
protected:
    void TearDown() override {
        // The platform is set through a static call and would otherwise carry over into the next
        // test.
        Device::setPlatform(Platform::Other);
        GameTest::TearDown();
    }
    FileManager files;
};

TEST_F(FileManagerTest, CacheFilesLiveInTheDataFoldersCacheOnEveryPlatform) {
    const std::string cache = (Files::dataDir() / "cache").string();
    const std::pair<Platform, std::string> cases[] = {
        {Platform::Android, cache + "/WL.wat"},
        {Platform::IPhone, cache + "/Documents/WL.wat"},
        {Platform::Other, cache + "/WL.wat"},
    };
    for (const auto& [platform, expected] : cases) {
        Device::setPlatform(platform);
        EXPECT_EQ(files.PathForFile("WL.wat"), expected);
    }
}

TEST_F(FileManagerTest, NamesThatLeaveTheCacheFolderOrNameTheStoreAreRefused) {
    // Covers the empty name, absolute and parent paths, both kinds of slash, a control character,
    // an overlong name, and the store's own file with its SQLite side files.
    const std::string names[] = {"",
                                 "/etc/passwd",
                                 "../WL.wat",
                                 "..",
                                 ".",
                                 "a/b.png",
                                 "img\\x.png",
                                 "x\ny.png",
                                 std::string(256, 'n'),
                                 "prefs.sqlite",
                                 "prefs.sqlite-wal",
                                 "prefs.sqlite-journal",
                                 "prefs.sqlite-shm"};
    for (const std::string& name : names) {
        // A new capture for each name, so the refusal must have been logged for this one.
        engine::LogCapture log;
        EXPECT_EQ(files.PathForFile(name), "") << name;
        EXPECT_TRUE(log.containsPart("refused file name")) << name;
    }
    EXPECT_FALSE(files.SaveNativeFile("bytes", files.PathForFile("../x")));
    EXPECT_THROW(files.ReadFile(files.PathForFile("../x")), std::runtime_error);
}

// A cache write can never replace the store, so saved progress survives it.
TEST_F(FileManagerTest, ACacheWriteNeverReachesTheStore) {
    engine::Prefs::setInt("P.coins", 777);
    ASSERT_TRUE(engine::Prefs::save());
    const std::filesystem::path store = engine::Prefs::file();
    // The store itself, its write-ahead log, and the store reached by going through the cache
    // folder and back out. These paths do not come from PathForFile, so SaveNativeFile has to
    // refuse them on its own. The "-wal" is added to a copy, which leaves store unchanged.
    for (const std::filesystem::path& target :
         {store, std::filesystem::path(store) += "-wal", Files::dataDir() / "cache" / ".." / store.filename()}) {
        engine::LogCapture log;
        EXPECT_FALSE(files.SaveNativeFile("not a store", target.string())) << target;
    }
    restart();
    EXPECT_EQ(engine::Prefs::getInt("P.coins"), 777);
}

TEST_F(FileManagerTest, SavedBytesReadBackWholeAndAMissingFileThrows) {
    const std::string path = files.PathForFile("WL.wat");
    // The explicit length of 4 keeps the bytes after the embedded NUL; built from the literal
    // alone, the string would end after "a".
    const std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(files.SaveNativeFile(bytes, path));
    EXPECT_EQ(files.ReadFile(path), bytes);
    // A second save replaces the content as a whole, with nothing of the earlier four bytes left.
    ASSERT_TRUE(files.SaveNativeFile("short", path));
    EXPECT_EQ(files.ReadFile(path), "short");
    // A try block instead of EXPECT_THROW, because the message is checked as well: it has to name
    // the missing file.
    try {
        files.ReadFile(files.PathForFile("none.png"));
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("none.png"), std::string::npos);
    }
}

// A local server the downloads fetch from.
class DownloadTest : public FileManagerTest {
protected:
    void SetUp() override {
        FileManagerTest::SetUp();
        httplib::Server& s = local->server();
        s.Get("/ok.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("PNG", "image/png"); });
        s.Get("/empty.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "image/png"); });
        // The error reply carries a body, so a download that looked only for non-empty content
        // would wrongly save it.
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        local->start();
        ASSERT_GT(local->port(), 0);
        path = files.PathForFile("btn.png");
        // Known old content, so each test can tell a replaced file from a kept one.
        ASSERT_TRUE(files.SaveNativeFile("OLD", path));
        owner = &w().createObject("AdsWL").addComponent<engine::Component>();
    }
    void TearDown() override {
        // Held in an optional so that the server can be destroyed here, before the base fixture is
        // torn down.
        local.reset();
        FileManagerTest::TearDown();
    }
    std::string url(const char* p) const { return local->url(p); }

    // Steps frames until the download routine has ended. The transfer runs
    // on the HTTP thread, so this waits on it, bounded by wall time.
    void download(const std::string& from) {
        // The routine is started under the name that the wait below polls.
        owner->startRoutine("DownloadFile", files.DownloadFile(from, path));
        ASSERT_TRUE(testsupport::stepWhile([this] { w().step(0.02f); },
                                           [this] { return owner->isRoutineRunning("DownloadFile"); }))
            << "the download never ended";
    }

    std::optional<testsupport::LoopbackServer> local{std::in_place};
    std::string path;
    engine::Component* owner = nullptr;
};

TEST_F(DownloadTest, AGoodDownloadReplacesTheFileAndRaisesTheReloadFlag) {
    download(url("/ok.png"));
    EXPECT_EQ(files.ReadFile(path), "PNG");
    EXPECT_TRUE(AdsWL::bUpdateImageToBtn);
}

TEST_F(DownloadTest, AFailedDownloadKeepsTheOldFileAndIsLogged) {
    struct Case {
        const char* what;
        std::string from;
    };
    // Three ways to fail: a 404 with a body, a success with nothing in it, and an address where no
    // server is expected to answer.
    const Case cases[] = {
        {"error status", url("/missing.png")},
        {"empty body", url("/empty.png")},
        {"no server", "http://127.0.0.1:1/x.png"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        download(c.from);
        EXPECT_EQ(files.ReadFile(path), "OLD") << c.what;
        // The flag is not reset between cases, so it must stay down through all three.
        EXPECT_FALSE(AdsWL::bUpdateImageToBtn) << c.what;
        EXPECT_TRUE(log.containsPart("download of")) << c.what;
    }
}

TEST_F(DownloadTest, ADownloadToARefusedPathWritesNothing) {
    // The refused name leaves path empty, and that empty path is what the routine is given as its
    // target.
    path = files.PathForFile("../escape.png");
    engine::LogCapture log;
    download(url("/ok.png"));
    EXPECT_FALSE(AdsWL::bUpdateImageToBtn);
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));
}

}  // namespace
