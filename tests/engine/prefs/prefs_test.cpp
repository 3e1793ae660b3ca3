#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/io/ScratchDir.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& file) { return engine::Files::readFile(file).value_or("<missing>"); }

void writePlain(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool loggedError(const LogCapture& log, const std::string& fragment) {
    for (const auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool anyError(const LogCapture& log) {
    for (const auto& l : log.lines())
        if (l.level == LogLevel::Error) return true;
    return false;
}

}  // namespace

// Each test gets its own store file; closing drops whatever was not saved.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::open(file_); }
    void TearDown() override { Prefs::close(); }

    ScratchDir dir_;
    fs::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(PrefsTest, EveryKindRoundTripsThroughTheFile) {
    using V = std::variant<int, float, std::string>;
    const std::pair<const char*, V> values[] = {
        {"zero", 0},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"tenth", 0.1f},
        {"negZero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"big", 3.4e38f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"empty", std::string()},
        {"utf8", std::string("Zombie \xE2\x98\xA0 mode")},
        {"nul", std::string("a\0b", 3)},
        {"numberText", std::string("12")},
        {"P.name with blanks", std::string(100000, 'q')},
    };
    for (const auto& [key, v] : values) {
        std::visit(
            [key = key](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, int>) Prefs::setInt(key, x);
                if constexpr (std::is_same_v<T, float>) Prefs::setFloat(key, x);
                if constexpr (std::is_same_v<T, std::string>) Prefs::setString(key, x);
            },
            v);
    }
    Prefs::setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(Prefs::save());
    Prefs::reopen();

    for (const auto& [key, v] : values) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Prefs::hasKey(key));
        std::visit(
            [key = key](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, int>) {
                    EXPECT_EQ(Prefs::getInt(key, 7), x);
                } else if constexpr (std::is_same_v<T, float>) {
                    EXPECT_EQ(Prefs::getFloat(key, 7), x);
                    EXPECT_EQ(std::signbit(Prefs::getFloat(key)), std::signbit(x));
                } else {
                    EXPECT_EQ(Prefs::getString(key, "fallback"), x);
                }
            },
            v);
    }
    EXPECT_TRUE(std::isnan(Prefs::getFloat("nan", 7)));
}

TEST_F(PrefsTest, ReadingAnotherKindOrAMissingKeyGivesTheFallback) {
    Prefs::setInt("W.LVAK47", 5);
    Prefs::setFloat("sensitivity", 2.5f);
    Prefs::setString("S.sound", "7");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(Prefs::getFloat("W.LVAK47", -1), -1);
        EXPECT_EQ(Prefs::getString("W.LVAK47", "d"), "d");
        EXPECT_EQ(Prefs::getInt("sensitivity", -1), -1);
        EXPECT_EQ(Prefs::getString("sensitivity", "d"), "d");
        EXPECT_EQ(Prefs::getInt("S.sound", -1), -1);
        EXPECT_EQ(Prefs::getFloat("S.sound", -1), -1);
        EXPECT_EQ(Prefs::getInt("absent"), 0);
        EXPECT_EQ(Prefs::getFloat("absent"), 0);
        EXPECT_EQ(Prefs::getString("absent"), "");
        EXPECT_FALSE(Prefs::hasKey("absent"));
        ASSERT_TRUE(Prefs::save());
        Prefs::reopen();
    }

    // A key written again with another kind takes the new kind, on disk too.
    Prefs::setString("W.LVAK47", "five");
    ASSERT_TRUE(Prefs::save());
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("W.LVAK47", -1), -1);
    EXPECT_EQ(Prefs::getString("W.LVAK47"), "five");
}

TEST_F(PrefsTest, OnlySavedChangesSurviveARestart) {
    Prefs::setInt("P.coins", 15000);
    Prefs::setString("P.pid", "pid");
    ASSERT_TRUE(Prefs::save());

    Prefs::setInt("P.coins", 1);
    Prefs::setInt("YDSTR", 3);
    Prefs::deleteKey("P.pid");
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("P.coins"), 15000);
    EXPECT_FALSE(Prefs::hasKey("YDSTR"));
    EXPECT_EQ(Prefs::getString("P.pid"), "pid");

    Prefs::deleteAll();
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("P.coins"), 15000) << "an unsaved deleteAll is dropped too";
}

// The game sets what it read back at every start; that must not cost a
// write, yet a change of kind, or a change not saved yet, is still written.
TEST_F(PrefsTest, SettingTheValueAKeyHoldsLeavesNothingToSave) {
    Prefs::setInt("P.coins", 15000);
    Prefs::setFloat("P.speed", 1.5f);
    Prefs::setString("M.activemap1", "True");
    ASSERT_TRUE(Prefs::save());

    Prefs::setInt("P.coins", 15000);
    Prefs::setFloat("P.speed", 1.5f);
    Prefs::setString("M.activemap1", "True");
    EXPECT_FALSE(Prefs::hasUnsaved());

    Prefs::setFloat("P.coins", 15000.0f);
    EXPECT_TRUE(Prefs::hasUnsaved()) << "the same number as another kind";
    Prefs::setString("M.activemap1", "False");
    Prefs::setString("M.activemap1", "False");
    ASSERT_TRUE(Prefs::save());
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("P.coins", -1), -1);
    EXPECT_EQ(Prefs::getFloat("P.coins"), 15000.0f);
    EXPECT_EQ(Prefs::getString("M.activemap1"), "False") << "a change set twice before its save";
}

TEST_F(PrefsTest, DeletesArePersistedBySave) {
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::setInt("c", 3);
    ASSERT_TRUE(Prefs::save());

    Prefs::deleteKey("a");
    Prefs::setInt("d", 4);
    Prefs::deleteKey("d");  // never reached the file
    ASSERT_TRUE(Prefs::save());
    Prefs::reopen();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_FALSE(Prefs::hasKey("d"));
    EXPECT_EQ(Prefs::getInt("b"), 2);

    // What is written after a deleteAll in the same save is all that remains.
    Prefs::deleteAll();
    Prefs::setInt("c", 30);
    ASSERT_TRUE(Prefs::save());
    Prefs::reopen();
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_EQ(Prefs::getInt("c"), 30);
    EXPECT_EQ(Prefs::saveCount(), 0) << "a reopened store starts counting again";
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(Prefs::saveCount(), 1);
}

TEST_F(PrefsTest, RowsThatDoNotMatchTheirKindAreSkipped) {
    Prefs::setInt("good", 1);
    ASSERT_TRUE(Prefs::save());
    Prefs::close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs (key, kind, value) VALUES ('text', 'int', 'abc'), ('odd', 'bogus', 1),"
                           " ('huge', 'int', 9999999999), ('num', 'string', 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    Prefs::open(file_);
    EXPECT_EQ(Prefs::getInt("good"), 1);
    for (const char* key : {"text", "odd", "huge", "num"}) EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_FALSE(anyError(log));
    EXPECT_TRUE(log.containsPart("ignoring preference 'huge'"));
}

// A damaged file is kept for inspection under another name, never written over.
TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndAFreshStoreStarted) {
    for (int i = 0; i < 300; ++i) Prefs::setString("key" + std::to_string(i), std::string(50, 'v'));
    ASSERT_TRUE(Prefs::save());
    Prefs::close();
    std::string valid = slurp(file_);
    ASSERT_GT(valid.size(), 8192u);

    struct Case {
        const char* why;
        std::string bytes;
        const char* asideName;
    };
    const Case cases[] = {
        {"not a database at all", std::string(4096, 'z'), "prefs.sqlite.corrupt"},
        {"pages overwritten", valid.substr(0, 4096) + std::string(valid.size() - 4096, '\xff'),
         "prefs.sqlite.corrupt2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writePlain(file_, c.bytes);
        LogCapture log;
        Prefs::open(file_);
        EXPECT_TRUE(loggedError(log, c.asideName));
        EXPECT_EQ(slurp(dir_ / c.asideName), c.bytes);
        EXPECT_FALSE(Prefs::hasKey("key1"));

        Prefs::setInt("P.coins", 42);
        EXPECT_TRUE(Prefs::save());
        Prefs::reopen();
        EXPECT_EQ(Prefs::getInt("P.coins"), 42);
        Prefs::close();
    }
    EXPECT_EQ(slurp(dir_ / "prefs.sqlite.corrupt"), cases[0].bytes) << "the earlier damaged file is kept";
}

// A store that cannot be opened is not damaged: nothing is moved or created.
TEST_F(PrefsTest, AStoreThatCannotBeOpenedWorksInMemory) {
    Prefs::close();
    fs::create_directory(dir_ / "adir");
    const fs::path targets[] = {dir_ / "missing" / "prefs.sqlite", dir_ / "adir", fs::path()};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        auto before = dir_.names();
        LogCapture log;
        Prefs::open(target);
        EXPECT_TRUE(loggedError(log, "keeping preferences in memory only"));
        Prefs::setInt("P.coins", 9);
        EXPECT_EQ(Prefs::getInt("P.coins"), 9);
        EXPECT_FALSE(Prefs::save());
        EXPECT_EQ(Prefs::saveCount(), 0);
        EXPECT_EQ(dir_.names(), before);
        EXPECT_TRUE(fs::is_directory(dir_ / "adir"));
    }
}

// Another copy holding the file is no damage and no reason to play on
// unsaved: open and save wait for it, say so when it lasts, and move nothing.
TEST_F(PrefsTest, AFileHeldByAnotherCopyIsWaitedForAndNeverMovedAside) {
    Prefs::setInt("P.coins", 5);
    ASSERT_TRUE(Prefs::save());
    Prefs::setLockWait(std::chrono::milliseconds(50));

    // The other copy: a connection that keeps the file to itself while it lives.
    struct OtherCopy {
        sqlite3* db = nullptr;
        explicit OtherCopy(const fs::path& file, const char* lockSql) {
            sqlite3_open(file.c_str(), &db);
            EXPECT_EQ(sqlite3_exec(db, lockSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        }
        ~OtherCopy() { sqlite3_close(db); }
    };
    {
        // An exclusive holder keeps out readers too: the open cannot load.
        Prefs::close();
        OtherCopy other(file_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value");
        LogCapture log;
        EXPECT_FALSE(Prefs::open(file_));
        EXPECT_TRUE(loggedError(log, "another copy of the game"));
        EXPECT_FALSE(Prefs::isSaving());
        EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite.corrupt"));
    }
    ASSERT_TRUE(Prefs::open(file_));
    EXPECT_EQ(Prefs::getInt("P.coins"), 5);
    Prefs::setLockWait(std::chrono::milliseconds(-1));  // the 10 s of a real start
    {
        // A save runs inside a frame: it fails at once instead of waiting
        // out the holder, and keeps the change for the next save point.
        OtherCopy other(file_, "BEGIN IMMEDIATE");
        LogCapture log;
        Prefs::setInt("P.coins", 6);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(Prefs::save());
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5)) << "the save waited for the lock";
        EXPECT_TRUE(loggedError(log, "another copy of the game"));
        EXPECT_TRUE(Prefs::isSaving()) << "a held save is tried again, not dropped to memory";
        EXPECT_TRUE(Prefs::hasUnsaved());
    }
    EXPECT_TRUE(Prefs::save()) << "the change waited for the next save";
    EXPECT_FALSE(Prefs::hasUnsaved());
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("P.coins"), 6);
}

// Saves inside a transaction wait for its one save at the outermost end; a
// transaction left by a fault saves nothing, and the next save writes what
// it left in memory.
TEST_F(PrefsTest, ATransactionSavesOnceAtItsOutermostEnd) {
    auto savesDuring = [](const std::function<void()>& work) {
        const int before = Prefs::saveCount();
        work();
        return Prefs::saveCount() - before;
    };
    EXPECT_EQ(savesDuring([&] {
                  Prefs::Transaction outer;
                  {
                      Prefs::Transaction inner;
                      Prefs::setInt("coins", 1);
                      EXPECT_TRUE(Prefs::save());
                      EXPECT_TRUE(inner.commit());
                  }
                  Prefs::setInt("goods", 1);
                  EXPECT_TRUE(Prefs::save());
                  EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(outer.commit()); }), 1);
              }),
              1);
    EXPECT_EQ(savesDuring([] { Prefs::Transaction nothingAsked; }), 0);
    EXPECT_EQ(savesDuring([] {
                  Prefs::Transaction scope;
                  Prefs::setInt("coins", 2);
                  Prefs::save();
              }),
              1)
        << "the end of the scope commits";
    try {
        Prefs::Transaction t;
        Prefs::setInt("coins", 3);
        Prefs::save();
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {}
    EXPECT_TRUE(Prefs::hasUnsaved());
    EXPECT_EQ(savesDuring([] { EXPECT_TRUE(Prefs::save()); }), 1) << "the faulted transaction is over";
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("coins"), 3);
    EXPECT_EQ(Prefs::getInt("goods"), 1);
}

TEST_F(PrefsTest, TheDefaultFileIsInTheDataFolderAndOpenedOnFirstUse) {
    Prefs::close();
    engine::Files::setDataDir(dir_ / "data");
    EXPECT_EQ(Prefs::file(), dir_ / "data" / "prefs.sqlite");
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.sqlite"));
    Prefs::setInt("YDSTR", 1);
    EXPECT_TRUE(Prefs::save());
    Prefs::close();
    Prefs::open(dir_ / "data" / "prefs.sqlite");
    EXPECT_EQ(Prefs::getInt("YDSTR"), 1);
    engine::Files::setDataDir({});
}

namespace {

// Flips one byte of the first `text` in the file (a byte of a key or a value
// as the disk holds it); false when the text is not there.
bool flipByteOf(const fs::path& file, const std::string& text) {
    std::string bytes = slurp(file);
    const auto at = bytes.find(text);
    if (at == std::string::npos) return false;
    bytes[at + 1] ^= 0x01;
    writePlain(file, bytes);
    return true;
}

std::string quickCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace

// A byte flipped on the disk inside a key or a value passes SQLite's own
// check; the store notices it, moves the file aside and restores the copy
// kept when it was last opened whole, saying so.
TEST_F(PrefsTest, AFlippedByteIsNoticedAndTheLastGoodCopyRestored) {
    const struct {
        const char* where;
        const char* text;  // the bytes flipped
    } cases[] = {{"in a key", "P.coins"}, {"in a value", "Elite Sniper"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Prefs::close();
        for (const char* f : {"prefs.sqlite", "prefs.sqlite.good", "prefs.sqlite.corrupt"}) fs::remove(dir_ / f);
        Prefs::open(file_);
        Prefs::setInt("P.coins", 4321);
        Prefs::setString("P.name", "Elite Sniper");
        ASSERT_TRUE(Prefs::save());
        ASSERT_TRUE(Prefs::reopen());  // opened whole: the copy to come back to
        Prefs::setInt("P.coins", 5000);
        ASSERT_TRUE(Prefs::save());
        Prefs::close();

        ASSERT_TRUE(flipByteOf(file_, c.text));
        ASSERT_EQ(quickCheck(file_), "ok") << "SQLite's own check sees the flip";
        LogCapture log;
        Prefs::open(file_);
        EXPECT_TRUE(loggedError(log, "does not match its checksum")) << "the damage went unnoticed";
        EXPECT_TRUE(loggedError(log, "restored the last good copy"));
        EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.corrupt"));
        EXPECT_EQ(Prefs::getInt("P.coins"), 4321);
        EXPECT_EQ(Prefs::getString("P.name"), "Elite Sniper");
        EXPECT_TRUE(Prefs::isSaving());
    }
}

// A store written before rows had checksums is read whole and given them,
// so a later flip is noticed in it too.
TEST_F(PrefsTest, AStoreWithoutChecksumsIsReadAndUpgraded) {
    Prefs::close();
    fs::remove(file_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
                     "INSERT INTO prefs VALUES ('P.coins', 'int', 777), ('P.name', 'string', 'Old Hand'),"
                     " ('P.sens', 'float', 0.5)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    ASSERT_TRUE(Prefs::open(file_));
    EXPECT_FALSE(anyError(log));
    EXPECT_EQ(Prefs::getInt("P.coins"), 777);
    EXPECT_EQ(Prefs::getString("P.name"), "Old Hand");
    EXPECT_EQ(Prefs::getFloat("P.sens"), 0.5f);
    Prefs::close();

    ASSERT_TRUE(flipByteOf(file_, "Old Hand"));
    LogCapture later;
    Prefs::open(file_);
    EXPECT_TRUE(loggedError(later, "does not match its checksum"));
    EXPECT_EQ(Prefs::getString("P.name"), "Old Hand") << "restored from the copy kept at the upgrade";
}

// Another program that commits to the store after this copy read it (a copy
// of the game on another folder linked to the same file): a save that would
// write a key the other changed since, from a value read before its commit,
// is refused and the other's write stays; the other's changes to keys this
// copy left alone are taken in.
TEST_F(PrefsTest, ASaveNeverWritesOverAnotherProgramsLaterCommit) {
    Prefs::setInt("P.coins", 100);
    Prefs::setInt("P.level", 1);
    ASSERT_TRUE(Prefs::save());
    auto otherCommits = [&](const char* sql) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    };

    otherCommits("INSERT INTO prefs (key, kind, value) VALUES ('P.medals', 'int', 3)");
    Prefs::setInt("P.level", 2);
    EXPECT_TRUE(Prefs::save()) << "the other changed nothing this copy changed";
    EXPECT_EQ(Prefs::getInt("P.medals"), 3);

    otherCommits("UPDATE prefs SET value = 400, sum = NULL WHERE key = 'P.coins'");
    LogCapture log;
    Prefs::setInt("P.coins", 150);  // 100 read earlier, plus a reward
    EXPECT_FALSE(Prefs::save());
    EXPECT_TRUE(loggedError(log, "another program has saved 'P.coins' since this copy read it"));
    EXPECT_FALSE(Prefs::save()) << "and every later save";
    EXPECT_TRUE(Prefs::hasUnsaved());
    Prefs::reopen();
    EXPECT_EQ(Prefs::getInt("P.coins"), 400);
    EXPECT_EQ(Prefs::getInt("P.level"), 2);
    Prefs::setInt("P.coins", 450);
    EXPECT_TRUE(Prefs::save()) << "a store read again saves";
}
