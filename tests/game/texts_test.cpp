/*
 * Checks exact results of the game's small helpers: numbers filled into message templates, the
 * distance between two points, the names of enumerators and the saved settings. The settings test
 * runs on the GameTest fixture because it needs the preference store: it saves through one object,
 * restarts and reads the values back through a second one.
 */
#include <gtest/gtest.h>

#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameStringR.h"
#include "game/SavePrefs.h"
#include "game/SettingR.h"
#include "game/ToolsR.h"
#include "tests/game/GameTest.h"

using gametest::GameTest;

namespace {

TEST(GameStringRTest, NumbersGoWhereTheirPlaceholdersStand) {
    // Placeholders match by case: filling c with 1600 leaves the capital C of Coins alone.
    const std::string withLevel = GameStringR::Fill(GameStringR::upgradeLevelNeedCoins, "$", 4);
    EXPECT_EQ(GameStringR::Fill(withLevel, "c", 1600), "Upgrade To 4 Level Need 1600 Coins");
    EXPECT_EQ(GameStringR::Fill(GameStringR::buySuccess, "$", 900), "Buy Success, Spend 900 Coins.");
    // A text without the placeholder comes back unchanged.
    EXPECT_EQ(GameStringR::Fill(GameStringR::noCoins, "$", 900), "Not Enough Coins.");
    // A number holding its own placeholder is not filled twice.
    EXPECT_EQ(GameStringR::Fill("$ and $", "$", 10), "10 and 10");
    EXPECT_EQ(GameStringR::Fill("1", "1", 11), "11");
    // The attribute tab's competitive line says which number is which.
    std::string line = GameStringR::Fill(GameStringR::TJResult, "a", 3);
    line = GameStringR::Fill(GameStringR::Fill(line, "b", 1), "c", 40);
    EXPECT_EQ(GameStringR::Fill(line, "d", 12), "Won 3  Lost 1  Kills 40  HS 12");
}

TEST(ToolsRTest, DistanceIgnoresHeight) {
    // Only x and z count: sqrt(3*3 + 4*4) = 5, where the height of 10 would make it about 11.2.
    EXPECT_FLOAT_EQ(ToolsR::Distance2Pos({0, 0, 0}, {3, 10, 4}), 5);
    EXPECT_FLOAT_EQ(ToolsR::Distance2Pos({1, -4, 1}, {1, 9, 1}), 0);
}

TEST(EnumNamesTest, NamesAreTheEnumeratorsAndNumbersBeyondThem) {
    EXPECT_EQ(GUNS::name(GUNS::NULL_), "NULL");
    EXPECT_EQ(GUNS::NULL_, 9);
    EXPECT_EQ(GUNS::name(GUNS::BOMB), "BOMB");
    // No enumerator has the value 12, so its digits stand in for a name.
    EXPECT_EQ(GUNS::name(12), "12");
    EXPECT_EQ(GameMode::name(GameMode::KnifeMode), "KnifeMode");
    EXPECT_EQ(GameMode::name(GameMode::BreakBomb), "BreakBomb");
    EXPECT_EQ(GameMode::name(8), "8");
}

class SettingRTest : public GameTest {};

TEST_F(SettingRTest, ItsOwnKeysWithTheirDefaults) {
    SettingR s;
    s.initSetting();
    EXPECT_TRUE(s.isSound());
    EXPECT_FLOAT_EQ(s.getSensitivityValue(), 0.35f);
    s.setSound(false);
    s.setSensitivityValue(0.7f);
    // Both changed values go out in a single save.
    EXPECT_EQ(savesDuring([&] { s.saveSetting(); }), 1);
    restart();
    SettingR again;
    again.initSetting();
    EXPECT_FALSE(again.isSound());
    EXPECT_FLOAT_EQ(again.getSensitivityValue(), 0.7f);
    EXPECT_EQ(SavePrefs::GetString("S.sound"), "false");
}

}  // namespace
