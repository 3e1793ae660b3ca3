/*
 * Pins down how SavePrefs maps booleans, longs and typed reads onto the engine's Prefs, and when
 * data is really saved. Many checks write through one layer and read through the other, so the
 * stored form is tested and not just the round trip. The last tests cover flushing, restarts and
 * the rule that keeps first-time seeding from overwriting progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/SavePrefs.h"
#include "tests/game/GameTest.h"

using engine::Prefs;
using gametest::GameTest;

namespace {

class SavePrefsTest : public GameTest {};

TEST_F(SavePrefsTest, BooleansAreTheStringsTrueAndFalse) {
    SavePrefs::SetBool("b.on", true);
    SavePrefs::SetBool("b.off", false);
    EXPECT_EQ(Prefs::getString("b.on"), "true");
    EXPECT_EQ(Prefs::getString("b.off"), "false");

    struct Case {
        const char* stored;
        bool read;
    };
    // Only the exact string reads true, whatever the default.
    for (Case c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"1", false}, Case{"", false},
                   Case{"false", false}}) {
        // Written through Prefs directly, because SetBool could only ever store the two proper
        // spellings.
        Prefs::setString("b.k", c.stored);
        EXPECT_EQ(SavePrefs::GetBool("b.k"), c.read) << c.stored;
        // The default covers a missing key only. With "1" stored, a default of true still gives
        // false.
        EXPECT_EQ(SavePrefs::GetBool("b.k", true), c.read) << c.stored;
    }
}

TEST_F(SavePrefsTest, MissingAndWrongKindKeysReadTheDefault) {
    EXPECT_FALSE(SavePrefs::GetBool("missing"));
    EXPECT_TRUE(SavePrefs::GetBool("missing", true));
    EXPECT_EQ(SavePrefs::GetInt("missing"), 0);
    EXPECT_EQ(SavePrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(SavePrefs::GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(SavePrefs::GetString("missing", "pid"), "pid");

    // A key stored as one kind and read as another is the default, not a conversion.
    SavePrefs::SetInt("k.int", 3);
    // The text looks like a number on purpose: GetInt must give its default of -1 and not 12.
    // Likewise 2.5 is not cut to 2, and the int 3 is not read as 3.0.
    SavePrefs::SetString("k.str", "12");
    SavePrefs::SetFloat("k.float", 2.5f);
    // Asked with both defaults, so the answer can only be the default and not something worked out
    // from the stored 3.
    EXPECT_TRUE(SavePrefs::GetBool("k.int", true));
    EXPECT_FALSE(SavePrefs::GetBool("k.int"));
    EXPECT_EQ(SavePrefs::GetInt("k.str", -1), -1);
    EXPECT_EQ(SavePrefs::GetInt("k.float", -1), -1);
    EXPECT_EQ(SavePrefs::GetFloat("k.int", -1.0f), -1.0f);
    EXPECT_EQ(SavePrefs::GetString("k.int", "d"), "d");
}

TEST_F(SavePrefsTest, LongsTravelAsFloats) {
    struct Case {
        std::int64_t written;
        std::int64_t read;
    };
    // 16777217 lies halfway between two floats and rounds to 16777216, so one is lost. Two to the
    // power 40 is far larger but survives, since a power of two needs a single bit.
    const Case cases[] = {
        {0, 0},
        {-123, -123},
        {(1 << 24) + 1, 1 << 24},  // a float holds 24 bits
        {std::int64_t(1) << 40, std::int64_t(1) << 40},
    };
    for (const Case& c : cases) {
        SavePrefs::SetLong("l", c.written);
        EXPECT_EQ(Prefs::getFloat("l"), static_cast<float>(c.written));
        // The default of 5 matches no case, so a stored 0 cannot be mistaken for a missing key.
        EXPECT_EQ(SavePrefs::GetLong("l", 5), c.read) << c.written;
    }
    EXPECT_EQ(SavePrefs::GetLong("missing", 42), 42);

    // Truncated toward zero; no long for infinity or NaN.
    const std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    struct Stored {
        float f;
        std::int64_t read;
    };
    for (Stored s : {Stored{2.9f, 2}, Stored{-2.9f, -2}, Stored{INFINITY, smallest}, Stored{-INFINITY, smallest},
                     Stored{NAN, smallest}, Stored{1e30f, smallest}, Stored{-9223372036854775808.0f, smallest}}) {
        // Stored directly as a float, since SetLong takes an integer and could not produce a
        // fraction, infinity or NaN.
        Prefs::setFloat("l", s.f);
        EXPECT_EQ(SavePrefs::GetLong("l", 0), s.read) << s.f;
    }
}

TEST_F(SavePrefsTest, OnlyFlushSavesAndASavedWriteSurvivesARestart) {
    // Each kind of setter and a delete run here, and none may cause a save by itself.
    EXPECT_EQ(savesDuring([] {
                  SavePrefs::SetInt("a", 1);
                  SavePrefs::SetFloat("b", 2);
                  SavePrefs::SetString("c", "x");
                  SavePrefs::SetBool("d", true);
                  SavePrefs::SetLong("e", 5);
                  SavePrefs::DeleteKey("a");
              }),
              0);
    // Needed again because the block above deleted the key.
    SavePrefs::SetInt("a", 1);
    EXPECT_EQ(savesDuring([] { EXPECT_TRUE(SavePrefs::Flush()); }), 1);
    // Written after the flush, so the restart must lose it while "a" comes back.
    SavePrefs::SetInt("unsaved", 9);
    restart();
    EXPECT_EQ(SavePrefs::GetInt("a"), 1);
    EXPECT_FALSE(SavePrefs::HasKey("unsaved"));

    SavePrefs::DeleteAll();
    EXPECT_FALSE(SavePrefs::HasKey("a"));
}

TEST_F(SavePrefsTest, SeedingSkipsOnlyAnInitialisingWriteOverASavedKey) {
    // The second argument marks an initialising write. Skipping needs both that flag and an
    // existing key; either one missing means the write goes ahead.
    EXPECT_FALSE(SavePrefs::SkipSeed("k", true));  // fresh install: seed it
    SavePrefs::SetInt("k", 1);
    EXPECT_TRUE(SavePrefs::SkipSeed("k", true));    // progress is kept
    EXPECT_FALSE(SavePrefs::SkipSeed("k", false));  // a real change always writes
}

}  // namespace
