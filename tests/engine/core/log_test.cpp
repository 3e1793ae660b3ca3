/*
 * Checks where log lines go: to a capture, to stderr or to a file of bounded size. The log is one
 * set of static functions, so its sink, level, switch and open file are shared by all tests, and
 * each test or the fixture's TearDown puts back what it changed. The file tests write through
 * engine::Log, then read the file and the captured stderr back as text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace {

TEST(Log, CapturesNestAndTheSwitchSilencesEverything) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::Log::info("inner line");
        EXPECT_TRUE(inner.contains("inner line"));
    }
    engine::Log::warning("outer line");
    EXPECT_TRUE(outer.contains("outer line")) << "the inner capture gave the sink back";
    EXPECT_FALSE(outer.contains("inner line"));

    // The switch holds for the whole process, so it goes back on before the check; otherwise later
    // tests would log nothing.
    engine::Log::setEnabled(false);
    engine::Log::error("hidden");
    engine::Log::setEnabled(true);
    EXPECT_FALSE(outer.containsPart("hidden"));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A log file in a fresh folder of its own, closed and the stderr level set back after.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // remove_all clears leftovers from an earlier process with the same id.
        dir = fs::temp_directory_path() / ("zk_log_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "zkgame.log";
    }
    void TearDown() override {
        // Closed before the folder is removed, so that the shared log does not go on writing to a
        // deleted file.
        engine::Log::closeFile();
        engine::Log::setStderrLevel(engine::LogLevel::Info);
        fs::remove_all(dir);
    }
    fs::path dir, file;
};

TEST_F(LogFileTest, EveryLineGoesToTheFileAndOnlyWarningsAndErrorsToStderr) {
    std::string error;
    // A bound of 1 MiB is far more than these few lines need, so the file does not move aside
    // during the test.
    ASSERT_TRUE(engine::Log::openFile(file, 1 << 20, error)) << error;
    engine::Log::setStderrLevel(engine::LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    engine::Log::info("player blood:100");
    engine::Log::warning("a warning");
    engine::Log::error("an error");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "warning: a warning\nerror: an error\n");
    const std::string text = readAll(file);
    EXPECT_EQ(text.substr(0, 15), "--- log opened ");
    // The leading newline shows that the first message starts right after the opening line; info
    // text has no prefix.
    EXPECT_NE(text.find("\nplayer blood:100\nwarning: a warning\nerror: an error\n"), std::string::npos) << text;

    engine::Log::setStderrLevel(engine::LogLevel::Info);  // verbose
    ::testing::internal::CaptureStderr();
    engine::Log::info("player blood:90");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "player blood:90\n");
}

TEST_F(LogFileTest, AFullFileMovesAsideSoTheTwoStayBoundedAndKeepTheLatestLines) {
    std::string error;
    // A hundred lines of up to 19 characters come to nearly 1900, so a bound of 200 makes the file
    // move aside several times, with just the latest old one kept as ".1".
    ASSERT_TRUE(engine::Log::openFile(file, 200, error)) << error;
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    for (int i = 0; i < 100; ++i) engine::Log::infof("line ", i, " of the run");
    engine::Log::closeFile();
    fs::path old = file;
    old += ".1";
    ASSERT_TRUE(fs::exists(old));
    const std::string latest = readAll(file), before = readAll(old);
    // A line starts a new file only once the old one is full, so neither passes the bound by more than a line.
    EXPECT_LE(latest.size(), 200u + 20u);
    EXPECT_LE(before.size(), 200u + 20u);
    EXPECT_NE(latest.find("line 99 of the run\n"), std::string::npos);
    // The older file ends where the newer begins.
    const auto last = before.rfind("line ");
    ASSERT_NE(last, std::string::npos);
    // stoi stops at the space after the number, so this is the last line number in the older file;
    // the newer must begin with n + 1.
    const int n = std::stoi(before.substr(last + 5));
    EXPECT_EQ(latest.rfind("line " + std::to_string(n + 1) + " ", 0), 0u) << latest;

    // Opened again, the file is appended to, not replaced.
    ASSERT_TRUE(engine::Log::openFile(file, 200, error)) << error;
    engine::Log::info("next run");
    EXPECT_EQ(readAll(file).rfind(latest, 0), 0u);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedSaysWhyAndLinesStillReachStderr) {
    std::string error;
    // The folder "missing" does not exist and openFile does not create it, so opening fails.
    EXPECT_FALSE(engine::Log::openFile(dir / "missing" / "zkgame.log", 200, error));
    EXPECT_NE(error.find("missing/zkgame.log: No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(engine::Log::filePath().empty());
    ::testing::internal::CaptureStderr();
    engine::Log::error("still seen");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: still seen\n");
}

}  // namespace
