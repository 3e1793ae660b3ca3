/*
 * Checks how PropManagerR turns catalogue XML into props, and how counts, wear and selections pass
 * through Prefs. The first test reads the game's own catalogue through the root; the others build
 * a manager from a small XML text made by the two helpers. Several tests write through one
 * manager, restart, and build a second one from the same text, so that a difference between the
 * two can only come from the saved keys.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "tests/game/GameTest.h"

using engine::Prefs;
using gametest::GameTest;

namespace {

// The sprite text also serves as the name. It shows up again in the saved key: sprite "med" has
// its count under "P.countmed".
std::string item(const std::string& pc, const std::string& sprite, const std::string& extra = "") {
    return "<prop><name>" + sprite + "</name><pc>" + pc + "</pc><spriteName>" + sprite + "</spriteName>" + extra +
           "</prop>";
}

// Two of each selectable class, a medical kit and a decoy.
std::string catalogue(const std::string& more = "") {
    // Order matters to the tests: g1 and g2 take places 0 and 1 of the full list, the armours 2
    // and 3, the grenades 4 and 5, med 6 and egg 7. Props passed in more follow from 8. Items
    // without a count element start with none held.
    return "<props>" + item("Gloves", "g1", "<count>1</count>") + item("Gloves", "g2") +
           item("Armor", "a1", "<count>2</count><power>20</power>") + item("Armor", "a2") +
           item("Grenade", "n1", "<count>3</count>") + item("Grenade", "n2") +
           item("Medical", "med", "<count>2</count><price>500</price><desc>heals</desc>") +
           item("Decoy", "egg", "<power>15</power>") + more + "</props>";
}

class PropCatalogueTest : public GameTest {};

TEST_F(PropCatalogueTest, TheResourceHoldsEveryClassTheScreensAddress) {
    createRoot();
    // createRoot has to come first, as it is what fills GameR::propManager.
    const PropManagerR& pm = *GameR::propManager;
    EXPECT_GE(pm.getGloves().size(), 3u);
    EXPECT_GE(pm.getArmors().size(), 3u);
    EXPECT_GE(pm.getGrenades().size(), 3u);
    EXPECT_EQ(pm.getMedical()->pc, PropsClassify::Medical);
    EXPECT_EQ(pm.getDecoy()->pc, PropsClassify::Decoy);
    EXPECT_EQ(pm.getRadar()->pc, PropsClassify::Radar);
    // A prop's index is its place in its own class list, not in the full list, and selections are
    // stored as that same number.
    for (const auto* list : {&pm.getGloves(), &pm.getArmors(), &pm.getGrenades()})
        for (std::size_t i = 0; i < list->size(); ++i) EXPECT_EQ((*list)[i]->index, static_cast<int>(i));
    for (const PropR* p : pm.getAllProps()) EXPECT_GT(p->price(), 0) << p->name;
}

TEST_F(PropCatalogueTest, CountsSeedAFreshInstallAndABoughtItemSurvivesARestart) {
    {
        // The inner block ends the first manager before the restart, so nothing of it in memory
        // can reach the second one.
        PropManagerR pm(catalogue());
        EXPECT_EQ(pm.getMedical()->count, 2);
        EXPECT_EQ(pm.getGlove(1)->count, 0);
        // Two from the catalogue plus one bought gives 3. The restart drops unsaved writes, so
        // reading 3 afterwards also shows that the count had been saved.
        pm.getMedical()->setCount(pm.getMedical()->count + 1, false);
    }
    restart();
    PropManagerR pm(catalogue());
    EXPECT_EQ(pm.getMedical()->count, 3) << "the catalogue's count is not applied again";
    EXPECT_EQ(Prefs::getInt("P.countmed"), 3);
}

TEST_F(PropCatalogueTest, CountsNeverGoBelowZeroAndWearIsKeptAsGiven) {
    PropManagerR pm(catalogue());
    PropR& med = *pm.getMedical();
    med.setCount(-3, false);
    EXPECT_EQ(med.count, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::getInt("P.countmed", -1), 0);
    // Damage has no lower limit, unlike the count: -2 is kept and comes back after the restart.
    med.setDamage(-2, false);
    EXPECT_EQ(med.damage, -2);
    restart();
    PropManagerR again(catalogue());
    EXPECT_EQ(again.getMedical()->damage, -2);
}

TEST_F(PropCatalogueTest, EquippingSelectsWithinAClassAndOnlyCountedItemsAreInUse) {
    PropManagerR pm(catalogue());
    PropR& glove2 = *pm.getGlove(1);
    // Selecting works even with none held; the selection and the count are separate conditions,
    // and IfEquipThisProp needs both for a glove.
    pm.EquipProp(glove2);
    EXPECT_EQ(pm.curSelectedGlove, 1);
    EXPECT_EQ(Prefs::getInt("P.curSelectedGlove"), 1);
    EXPECT_FALSE(pm.IfEquipThisProp(glove2)) << "selected, but none held";
    glove2.setCount(1, false);
    EXPECT_TRUE(pm.IfEquipThisProp(glove2));
    EXPECT_FALSE(pm.IfEquipThisProp(*pm.getGlove(0))) << "held, but not the selected one";

    // A medical kit has no selection to match, so holding some is enough. Equipping it must leave
    // the three selected indices alone.
    EXPECT_TRUE(pm.IfEquipThisProp(*pm.getMedical()));
    pm.EquipProp(*pm.getMedical());
    EXPECT_EQ(pm.curSelectedGlove, 1);
    EXPECT_EQ(pm.curSelectedArmor, 0);
    EXPECT_EQ(pm.curSelectedGrenade, 0);
    EXPECT_TRUE(PropManagerR::ifNeedEquipBtn(glove2));
    EXPECT_FALSE(PropManagerR::ifNeedEquipBtn(*pm.getMedical()));
}

TEST_F(PropCatalogueTest, TheLastSingleItemOfAClassWinsAndUnknownClassesAreListedOnly) {
    // The additions land at places 8 and 9 of the full list. The second decoy replaces the first
    // as the decoy in use, while "egg" stays listed at 7. "Shield" is no known class, so it
    // becomes ALL and is reachable only through the full list.
    PropManagerR pm(catalogue(item("Decoy", "egg2", "<power>30</power>") + item("Shield", "odd")));
    EXPECT_EQ(pm.getDecoy()->spriteName, "egg2");
    EXPECT_EQ(pm.getAllProps().size(), 10u);
    EXPECT_EQ(pm.getAllProps()[7]->spriteName, "egg");
    EXPECT_EQ(pm.getAllProps()[9]->pc, PropsClassify::ALL);
    EXPECT_EQ(pm.getRadar()->spriteName, "") << "no radar: an empty record, never null";
}

TEST_F(PropCatalogueTest, ASavedSelectionOutsideItsListFallsBackToTheFirstItem) {
    // Written before the manager is built, because the constructor reads the saved selections.
    // With two items per class the valid indices are 0 and 1, so 5 is too high and -1 too low.
    Prefs::setInt("P.curSelectedArmor", 5);
    Prefs::setInt("P.curSelectedGrenade", -1);
    PropManagerR pm(catalogue());
    EXPECT_EQ(pm.curSelectedArmor, 0);
    EXPECT_EQ(pm.getCurSelectedArmor(), pm.getArmor(0));
    EXPECT_EQ(pm.getCurSelectedArmorCount(), 2);
    EXPECT_EQ(pm.getCurSelectedGrenades(), pm.getGrenade(0));
    // A selection set out of range later is read the same way.
    pm.setCurSelectedGlove(9);
    EXPECT_EQ(pm.getCurSelectedGloves(), pm.getGlove(0));
}

TEST_F(PropCatalogueTest, ABrokenCatalogueStopsTheStartAndSeedsNothing) {
    // In order: XML that is never closed, a wrong root element, a power that is no number, and a
    // prop without name or class. The third puts a good glove before the bad armour, so seeding
    // while still parsing would leave P.countg1 behind.
    const std::string cases[] = {
        "<props><prop>",
        "<items/>",
        "<props>" + item("Gloves", "g1", "<count>1</count>") + item("Armor", "a1", "<power>strong</power>") +
            "</props>",
        "<props><prop><count>1</count><spriteName>g1</spriteName></prop></props>",
    };
    for (const std::string& xml : cases) {
        EXPECT_THROW(PropManagerR{xml}, std::runtime_error) << xml;
        // A failed catalogue must leave no saved counts, or a later good one would find the key
        // and take it for the player's progress.
        EXPECT_FALSE(Prefs::hasKey("P.countg1")) << xml;
    }
}

}  // namespace
