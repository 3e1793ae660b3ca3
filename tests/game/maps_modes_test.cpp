/*
 * Checks the map and mode managers' rules: which maps and modes are open, how levels and stars are
 * keyed in the prefs, and what a mode does to the gun in hand. The tests change values through the
 * managers, then read them back from memory, from the prefs or after restart() and createRoot(),
 * which shows whether a change was saved. Maps are looked up from zero, but the current map's
 * index counts from one.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/SavePrefs.h"
#include "modes/ModeRoles.h"
#include "player/PlayerRManager.h"
#include "tests/game/GameTest.h"

using engine::Prefs;
using gametest::GameTest;

namespace {

class MapsModesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
    }
    // Goes through the static pointer at each call, so the tests can keep using it after a restart
    // has built new managers.
    MapManagerR& maps() { return *GameR::mapManager; }
    ModeManagerR& modes() { return *GameR::modeManager; }
};

TEST_F(MapsModesTest, TheFiveMapsAndOnlyTheLastCanBeLocked) {
    ASSERT_EQ(maps().maps.size(), 5u);
    const char* names[] = {"Middle East", "Arab", "Civilian Area", "Square Town", "map5"};
    const char* sprites[] = {"map1", "map2", "map3", "map4", "map3t"};
    for (int i = 0; i < 5; ++i) {
        const MapR& m = *maps().GetMapByIndex(i);
        EXPECT_EQ(m.name, names[i]);
        EXPECT_EQ(m.spriteName, sprites[i]);
        EXPECT_EQ(m.getIndex(), i);
        EXPECT_EQ(m.isActive(), i < 4) << i;
    }
    // The two numberings differ by one: current index 3 is the map at position 2. Mixing them up
    // selects the neighbouring map.
    EXPECT_EQ(maps().GetCurMapIndex(), 3);
    EXPECT_EQ(maps().GetCurMap(), maps().GetMapByIndex(2));
    EXPECT_EQ(maps().GetMapByIndex(5), nullptr);
    EXPECT_TRUE(maps().GetMapByIndex(3)->posPlayerAtUp[19]);
    EXPECT_FALSE(maps().GetMapByIndex(0)->posPlayerAtUp[1]);

    // Deleting the keys does not lock maps 0 to 3 at the next start.
    for (int i = 0; i < 4; ++i) Prefs::deleteKey("M.activemap" + std::to_string(i + 1));
    // The deletions must reach the disk before the restart, or the next start would simply read
    // the old flags.
    Prefs::save();
    restart();
    createRoot();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(maps().GetMapByIndex(i)->isActive()) << i;
    EXPECT_FALSE(maps().GetMapByIndex(4)->isActive());
}

TEST_F(MapsModesTest, ZombieLevelsUnlockMaps) {
    // The fifth map stays locked at level 10 and is open at 40; the exact level between them is
    // not pinned here.
    modes().SetZombieModeLevel(10);
    EXPECT_FALSE(maps().GetMapByIndex(4)->isActive());
    modes().SetZombieModeLevel(40);
    EXPECT_TRUE(maps().GetMapByIndex(4)->isActive());
    restart();
    createRoot();
    EXPECT_TRUE(maps().GetMapByIndex(4)->isActive()) << "the unlock is saved";
}

TEST_F(MapsModesTest, TheZombieLevelKeepsProgressAboveTheFirstOfferedLevel) {
    EXPECT_EQ(modes().zombieModeLevel(), 4) << "fresh install";
    struct Case {
        int saved;
        int atStart;
    };
    // The start raises a saved level below 4 up to 4 and leaves higher ones as they are. The order
    // counts: 12 comes last and is the value the final check expects back once the unsaved 30 is
    // lost.
    for (Case c : {Case{1, 4}, Case{4, 4}, Case{12, 12}}) {
        modes().SetZombieModeLevel(c.saved);
        restart();
        createRoot();
        EXPECT_EQ(modes().zombieModeLevel(), c.atStart) << c.saved;
    }
    // The property alone changes memory only.
    EXPECT_EQ(savesDuring([&] { modes().zombieModeLevel(30); }), 0);
    restart();
    createRoot();
    EXPECT_EQ(modes().zombieModeLevel(), 12);
}

TEST_F(MapsModesTest, PerMapLevelsSaveAtOnceAndSurviveACrash) {
    using Set = void (ModeManagerR::*)(int, int);
    using Get = int (ModeManagerR::*)(int) const;
    // Member pointers let one loop drive three setter and getter pairs. A key is the mode's prefix
    // plus the map's display name, so renaming a map would orphan its saved levels.
    struct Case {
        const char* key;
        Set set;
        Get get;
    };
    const Case cases[] = {
        {"SniperModeLevelMiddle East", &ModeManagerR::setSniperModeLevel, &ModeManagerR::getSniperModeLevel},
        {"HostageRescueModeLevelMiddle East", &ModeManagerR::setHostageRescueModeLevel,
         &ModeManagerR::getHostageRescueModeLevel},
        {"BombBreakModeLevelMiddle East", &ModeManagerR::setBombBreakModeLevel, &ModeManagerR::getBombBreakModeLevel},
    };
    for (const Case& c : cases) {
        // The inner parentheses are needed, as a call binds tighter than the .* operator. An
        // unsaved level reads as 1, not 0.
        EXPECT_EQ((modes().*c.get)(0), 1) << c.key;
        EXPECT_EQ(savesDuring([&] { (modes().*c.set)(0, 3); }), 1) << c.key;
        EXPECT_EQ((modes().*c.get)(0), 3);
        EXPECT_EQ(Prefs::getInt(c.key), 3);
    }
    restart();  // no saving write in between: the levels must already be on disk
    createRoot();
    for (const Case& c : cases) EXPECT_EQ((modes().*c.get)(0), 3) << c.key;
}

TEST_F(MapsModesTest, StarsAreKeyedByDisplayNameAndLevel) {
    // Map position 2 is "Civilian Area", so level 7 there ends the key in "Civilian Area7". The
    // BreakBomb value saves under the prefix "BombBreak", and the saved keys depend on that
    // spelling.
    modes().setStars(GameMode::HostageRescue, 2, 7, 3);
    EXPECT_EQ(Prefs::getInt("HostageRescueModeStarsCivilian Area7"), 3);
    modes().setStars(GameMode::BreakBomb, 0, 1, 2);
    EXPECT_EQ(Prefs::getInt("BombBreakModeStarsMiddle East1"), 2);
    EXPECT_EQ(modes().getStars(GameMode::HostageRescue, 2, 7), 3);

    // Modes without stars ignore the store both ways: a value planted by hand still reads 0, and
    // setting stars for the zombie mode saves nothing.
    Prefs::setInt("CompetitiveModeStarsMiddle East1", 3);
    EXPECT_EQ(modes().getStars(GameMode::CompetitiveMode, 0, 1), 0);
    EXPECT_EQ(savesDuring([&] { modes().setStars(GameMode::ZombieMode, 0, 1, 3); }), 0);
}

TEST_F(MapsModesTest, ModeUnlocksAndPrices) {
    EXPECT_FALSE(modes().getModeActive(GameMode::KnifeMode));
    modes().setModeActive(GameMode::KnifeMode);
    // Elite still gets its "true" written to the prefs, yet getModeActive does not read it back,
    // so the saved text alone does not open a mode.
    modes().setModeActive(GameMode::EliteMode);
    EXPECT_TRUE(modes().getModeActive(GameMode::KnifeMode));
    EXPECT_FALSE(modes().getModeActive(GameMode::EliteMode)) << "only sniper and knife keep a flag";
    EXPECT_EQ(SavePrefs::GetString("mode.activeEliteMode"), "true");
    restart();
    createRoot();
    EXPECT_TRUE(modes().knifeModeActive);
    EXPECT_FALSE(modes().sniperModeActive);
    EXPECT_EQ(ModeManagerR::getModePrice(GameMode::SniperMode), 18000);
    EXPECT_EQ(ModeManagerR::getModePrice(GameMode::KnifeMode), 20000);
    EXPECT_EQ(ModeManagerR::getModePrice(GameMode::ZombieMode), 0);
    EXPECT_EQ(modes().getCurMode(), GameMode::SniperMode);
}

TEST_F(MapsModesTest, TheKnifeModePutsTheSubGunInTheHandBeforeItsActorsStart) {
    PlayerR& p = *PlayerRManager::player;
    ASSERT_EQ(p.getCurSelectedMainGun(), 1);
    ASSERT_EQ(p.getCurSelectedSubGun(), 4);
    // A fresh profile already holds gun 4. Putting the main gun 1 in the hand first makes the
    // switch visible; otherwise the checks would pass even if Create did nothing.
    p.setCurSelectedGun(1);
    modes().setCurMode(GameMode::KnifeMode);
    ModeRoles::Create(modes().curMode);
    EXPECT_EQ(p.getCurSelectedGun(), 4);
    EXPECT_EQ(Prefs::getInt("P.curSelectedGun"), 4);
}

TEST_F(MapsModesTest, ZombieModeMapsAndTheMapLookupsWithoutChecks) {
    // The lookup repeats every ten levels: 1 and 11 give the same map, and 0 lands on the same
    // entry as 10.
    EXPECT_EQ(maps().getZombieModeMap(1), 10);
    EXPECT_EQ(maps().getZombieModeMap(11), 10);
    EXPECT_EQ(maps().getZombieModeMap(10), 15);
    EXPECT_EQ(maps().getZombieModeMap(0), 15) << "wraps instead of reading before the table";
    // An index outside the maps is accepted as it is, and the lookup then answers null, so callers
    // of GetCurMap() have to allow for that.
    maps().SetCurMapIndex(9);
    EXPECT_EQ(maps().GetCurMap(), nullptr);
}

}  // namespace
