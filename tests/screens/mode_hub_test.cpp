// The mode screen set on its authored menu scene (Modes): how the set opens,
// the walk between the mode select, the hub's tabs and the top bar, and the
// purchases of the weapon, equipment and item-pack tabs, driven by clicks on
// the scene's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensTest.h"
#include "engine/core/Object.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/PropsClassify.h"
#include "game/WeaponManagerR.h"
#include "modes/ZombieQModeManager.h"
#include "player/PlayerRManager.h"
#include "screens/AESWComm.h"
#include "screens/AttributeUI.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/EquipUI.h"
#include "screens/ModeUI.h"
#include "screens/QWPType.h"
#include "screens/WeaponUI.h"

namespace {

// Drives the menu scene through clicks on its buttons and checks the game state, the visible
// panels, the labels and the player's data after them. A case enters the scene, which closes the
// gift panel unless told otherwise, then clicks; a click runs one frame, so its result can be read
// at once. The state lives in process-wide managers and static screen pointers, so table cases
// that need a clean start call TearDown and SetUp by hand before entering again. Balances, levels
// and item counts are often set directly on those managers, ahead of the click that draws or
// spends them.
constexpr float kFrame = 0.02f;
// Needed by the helpers that search the world directly; paths given to the UI system for clicks
// and component lookups go without it.
const std::string kRoot = "UI Root/";
// The position in this array is the tab number used throughout: 0 weapon, 1 equipment, 2 shop, 3
// attributes. The button names below follow the same order, and the walk test indexes both with
// one number, so reorder them together.
const char* const kTabPanels[] = {"Hub/WeaponTab", "Hub/EquipTab", "Hub/ShopTab", "Hub/AttributeTab"};
const char* const kTabButtons[] = {"0Weapon", "1Equip", "2Shop", "3Nature"};

// Helpers that reach the scene by object path and the game data through the live managers. The
// accessors look the managers up again on every call, so they stay usable after a case rebuilds
// the fixture or replaces a manager; a reference kept from before that would not.
class ModeHubTest : public screentest::ScreensTest {
protected:
    // The set's menu scene, entered in whatever state the process is in. The
    // gift offered over the hub takes every press while it is up: it is closed
    // as a person closes it, unless the case looks at it.
    void enter(bool keepGift = false) {
        // A fatal assertion leaves only this helper, not the calling test, so after a failed load
        // the caller goes on and reports further failures.
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("Modes"));
        steps(1, kFrame);
        if (!keepGift && shown("Gift")) click("Gift/Close");
    }
    // The frame after the press lets the screens react before the test reads them, so callers need
    // no step of their own.
    void click(const std::string& path) {
        w().system<engine::UiSystem>().click(path);
        steps(1, kFrame);
    }
    std::string text(const std::string& path) {
        return w().system<engine::UiSystem>().find<engine::UiLabel>(path).text;
    }
    std::string spriteOf(const std::string& path) {
        engine::Object* o = w().find(kRoot + path);
        auto* s = o ? o->getComponent<engine::UiSprite>() : nullptr;
        // A wrong path or an object without a sprite gives a text that matches no expected
        // picture, so the comparison fails with a readable message instead of a crash.
        return s ? s->spriteName() : "(none)";
    }
    bool green(const std::string& path) {
        engine::Object* o = w().find(kRoot + path);
        auto* s = o ? o->getComponent<engine::UiSprite>() : nullptr;
        // Green marks the selected entry or filter. The colour is compared exactly, so a tint that
        // is only close to it counts as not selected.
        return s && s->color == engine::Color{0, 1, 0, 1};
    }
    // Tests the whole parent chain: a panel that is itself active reads as hidden while the hub
    // above it is closed. A path that names no object also gives false, just like a hidden one.
    bool shown(const std::string& path) {
        engine::Object* o = w().find(kRoot + path);
        return o && o->activeInHierarchy();
    }
    // The tab panel on show, -1 for none, -2 for more than one.
    int tabShown() {
        // The first visible panel stores its number, and a further one turns the result into -2,
        // where it stays. With tabs 0 and 2 up, the value goes -1, 0, -2.
        int on = -1;
        for (int t = 0; t < 4; ++t)
            if (shown(kTabPanels[t])) on = on == -1 ? t : -2;
        return on;
    }
    std::vector<std::string> listSprites() {
        std::vector<std::string> out;
        // Reads entries in order and stops at the first hidden one, so the list must be shown
        // without gaps. A filter with three guns shows Weapon0 to Weapon2, and the hidden Weapon3
        // ends the loop.
        for (int i = 0; shown("Hub/WeaponTab/List/Weapon" + std::to_string(i)); ++i)
            out.push_back(spriteOf("Hub/WeaponTab/List/Weapon" + std::to_string(i) + "/GunSprite"));
        return out;
    }
    std::string message() { return text("MsgPanel/Text"); }
    PlayerR& player() { return *PlayerRManager::player; }
    WeaponR& gun(int g) { return *GameR::weaponManager->GetWeapon(g); }
    PropManagerR& props() { return *GameR::propManager; }
    // Returns a reference, so cases can set the mode as well as read it. A write does not redraw
    // anything by itself.
    int& mode() { return GameR::modeManager->curMode; }
    // A new balance, shown on the top bar at once.
    void balance(int coins) {
        player().setCoins(coins);
        // Setting the coins on the player leaves the label alone; cases that compare the top bar
        // after a refused purchase depend on this redraw.
        CommonUI::Refresh();
    }
};

TEST_F(ModeHubTest, TheSetOpensOnTheWeaponTabOrTheModeSelectWithAModeOfItsOwn) {
    struct Case {
        const char* name;
        int state;  // on entering the scene again; the first entry is in the start state
        int mode;
        int stateAfter;
        int modeAfter;
        const char* modePicture;
    };
    const Case cases[] = {
        {"first start: the sniper mode of the process start", GameState::MENU, GameMode::SniperMode, GameState::WEAPON,
         GameMode::CompetitiveMode, "competive"},
        {"back from a level of this set", GameState::QGAMEOVER, GameMode::ZombieMode, GameState::WEAPON,
         GameMode::ZombieMode, "zombie 1"},
        {"a mode of another set", GameState::MODE, GameMode::BreakBomb, GameState::MODE, GameMode::CompetitiveMode,
         "competive"},
        {"a number past every mode", GameState::MODE, 99, GameState::MODE, GameMode::CompetitiveMode, "competive"},
        {"the elite mode on the mode select", GameState::MODE, GameMode::EliteMode, GameState::MODE,
         GameMode::EliteMode, "elite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand for each row, so the gift offer, the coins and the mode
        // of one row do not reach the next.
        TearDown();
        SetUp();
        // Rows other than the first start enter the scene once beforehand. That visit uses up the
        // gift offer and creates the managers; the state is then forced, so the second entry sees
        // a return from elsewhere.
        if (c.state != GameState::MENU) {
            enter();
            GameR::gameState = c.state;
        }
        // Before the first entry there may be no mode manager yet. The row then relies on the mode
        // the process starts with, which is the one its table entry names.
        if (GameR::modeManager) mode() = c.mode;
        enter(true);
        // The expected state decides the screen: WEAPON means the hub with its weapon tab, MODE
        // means the mode select. The two must not be open together on entry.
        const bool onHub = c.stateAfter == GameState::WEAPON;
        if (onHub && c.state == GameState::MENU) {
            // The gift panel offers itself over the hub at the set's first start in the process.
            EXPECT_EQ(GameR::gameState, GameState::GIFT);
            EXPECT_TRUE(shown("Gift"));
            click("Gift/Close");
        } else {
            EXPECT_FALSE(shown("Gift")) << "a return to the set does not offer the gift again";
        }
        EXPECT_EQ(GameR::gameState, c.stateAfter);
        EXPECT_EQ(mode(), c.modeAfter);
        EXPECT_EQ(spriteOf("Top/ModeSprite"), c.modePicture);
        EXPECT_EQ(text("Top/Coins"), "15000");
        EXPECT_EQ(shown("Hub"), onHub);
        EXPECT_EQ(shown("ModeSelect"), !onHub);
        if (onHub) {
            EXPECT_EQ(tabShown(), 0);
            EXPECT_EQ(text("Hub/WeaponTab/WpName"), "G36C");
        }
        // The position in this array is compared with the mode number, so the order has to be
        // competitive 0, zombie 1, elite 2. On the hub all three marks must be hidden, whatever
        // the mode.
        const char* const marks[] = {"competivebtn", "zombiebtn", "elitebtn"};
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(shown(std::string("ModeSelect/") + marks[m] + "/Mark"), !onHub && m == c.modeAfter) << marks[m];
    }
}

TEST_F(ModeHubTest, TheButtonsWalkTheSetThroughItsStates) {
    struct Step {
        const char* button;
        int state;
        int tab;  // the tab panel on show: -1 none
        bool hub, modeSelect;
        int mode;
    };
    // One walk from the first start, each step on the screen the previous one left.
    const Step walk[] = {
        {"Hub/Tabs/1Equip", GameState::EQUIP, 1, true, false, 0},
        {"Hub/Tabs/2Shop", GameState::SHOP2, 2, true, false, 0},
        {"Hub/Tabs/3Nature", GameState::Attribute, 3, true, false, 0},
        {"Hub/Tabs/0Weapon", GameState::WEAPON, 0, true, false, 0},
        {"Hub/FeedBack", GameState::WEAPON, 0, true, false, 0},
        {"Hub/Set", GameState::SETTING, 0, true, false, 0},
        {"Setting/OK", GameState::WEAPON, 0, true, false, 0},
        {"Hub/BackButton", GameState::MODE, 0, false, true, 0},
        {"ModeSelect/zombiebtn", GameState::MODE, 0, false, true, GameMode::ZombieMode},
        // The first time in the process the gift panel comes over the hub.
        {"ModeSelect/BeginButtom", GameState::GIFT, 0, true, false, GameMode::ZombieMode},
        {"Gift/Close", GameState::WEAPON, 0, true, false, GameMode::ZombieMode},
        // In state 2 the tab panels go before the mode select opens over the hub.
        {"Top/SwitchMode", GameState::MODE, -1, true, true, GameMode::ZombieMode},
        {"ModeSelect/elitebtn", GameState::MODE, -1, true, true, GameMode::EliteMode},
        {"Top/BeginButtom", GameState::MODE, -1, true, true, GameMode::EliteMode},
        {"ModeSelect/BeginButtom", GameState::WEAPON, 0, true, false, GameMode::EliteMode},
        {"Hub/Tabs/1Equip", GameState::EQUIP, 1, true, false, GameMode::EliteMode},
        // In state 3 the equipment tab stays underneath.
        {"Top/SwitchMode", GameState::MODE, 1, true, true, GameMode::EliteMode},
        {"ModeSelect/competivebtn", GameState::MODE, 1, true, true, GameMode::CompetitiveMode},
        {"ModeSelect/BeginButtom", GameState::WEAPON, 0, true, false, GameMode::CompetitiveMode},
        // On to the recommended loadout: the hub closes.
        {"Top/BeginButtom", GameState::RECOMMANDEQUIPED, 0, false, false, GameMode::CompetitiveMode},
    };
    enter(true);
    click("Gift/Close");  // offered over the hub at the first entry
    // The rows are one chain, not separate cases: a button that fails to work leaves the wrong
    // screen for the rows after it, so look at the first failure.
    for (const Step& s : walk) {
        SCOPED_TRACE(s.button);
        click(s.button);
        EXPECT_EQ(GameR::gameState, s.state);
        EXPECT_EQ(shown("Hub"), s.hub);
        // With the hub closed its tab panels are hidden through their parent and tabShown would
        // give -1, so the tab number in such a row is only a filler.
        if (s.hub) {
            EXPECT_EQ(tabShown(), s.tab);
        }
        EXPECT_EQ(shown("ModeSelect"), s.modeSelect);
        EXPECT_EQ(mode(), s.mode);
        // Tab highlights are checked only where the hub shows a tab and the mode select does not
        // cover it. For tab 1 this means that 1Equip has its Pitch and the other three buttons do
        // not.
        if (s.hub && s.tab >= 0 && !s.modeSelect) {
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ(shown(std::string("Hub/Tabs/") + kTabButtons[t] + "/Pitch"), t == s.tab);
            EXPECT_TRUE(shown(std::string("Hub/Tabs/") + kTabButtons[s.tab] + "/TabEf"));
        }
    }
}

TEST_F(ModeHubTest, TheGiftPanelIsOfferedOnceAProcess) {
    enter(true);
    // This flag concerns the offer made by the mode select's begin button. The walk above shows
    // that closing the gift offered on entry does not use it up: the panel comes once more on that
    // button, and the flag must be down afterwards.
    EXPECT_TRUE(ModeUI::bGift);
    // While it is up the hub beneath takes no press.
    click("Gift/Close");
    click("Hub/BackButton");
    click("ModeSelect/BeginButtom");
    EXPECT_FALSE(ModeUI::bGift);
    // A later visit to the scene (after a level) makes a new mode select; the offer stays made.
    enter();
    EXPECT_FALSE(ModeUI::bGift);
}

TEST_F(ModeHubTest, AModeWithoutAMarkShowsNone) {
    enter();
    mode() = GameMode::HostageRescue;  // set by another screen set while this one is open
    // The redraw runs with a mode that has no picture in this set, which is what makes the picture
    // check at the end meaningful.
    CommonUI::Refresh();
    click("Hub/BackButton");
    EXPECT_EQ(GameR::gameState, GameState::MODE);
    for (const char* m : {"competivebtn", "zombiebtn", "elitebtn"})
        EXPECT_FALSE(shown(std::string("ModeSelect/") + m + "/Mark")) << m;
    EXPECT_EQ(spriteOf("Top/ModeSprite"), "competive");  // the picture of the last mode of the set
}

TEST_F(ModeHubTest, AHubNameNoTableListsOnlyRedrawsTheHighlight) {
    enter();
    click("Hub/Tabs/2Shop");
    ASSERT_TRUE(shown("Hub/Tabs/2Shop/Pitch"));
    // The highlight is removed by hand so that finding it again proves that the handler redrew it
    // and did not merely leave it in place.
    w().find(kRoot + "Hub/Tabs/2Shop/Pitch")->setActive(false);
    // The handler takes the pressed button's name from this static. It is written directly and the
    // handler called by hand, because the name belongs to no button of the scene.
    BtnClick::btnname = "Nowhere";
    AESWComm::aeswComm->AESWCommBtnResponse();
    EXPECT_EQ(GameR::gameState, GameState::SHOP2);
    EXPECT_EQ(tabShown(), 2);
    EXPECT_TRUE(shown("Hub/Tabs/2Shop/Pitch"));
    EXPECT_FALSE(shown("Hub/Tabs/0Weapon/Pitch"));
}

TEST_F(ModeHubTest, BeginOnTheZombieLevelListPicksTheHighestLevelReached) {
    enter();
    GameR::modeManager->zombieModeLevel(7);
    // The same button leads to the loadout from the hub, so the state is forced to the level list
    // before the press.
    GameR::gameState = GameState::LEVEL;
    click("Top/BeginButtom");
    EXPECT_EQ(ZombieQModeManager::curSelectLevel, 7);
}

TEST_F(ModeHubTest, EachFilterListsItsClassAndSelectsItsFirstGun) {
    struct Case {
        const char* button;
        // Gun numbers in the order the list must show them; the position in the list is not the
        // gun number once a filter is on.
        std::vector<int> guns;
    };
    const Case cases[] = {
        {"6MainGun", {1, 3, 6}},
        {"7SubGun", {0, 2, 4, 5, 7}},
        {"5HandGun", {9, 10}},
        {"3Scatter", {17, 18}},
        {"0All", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    enter();
    // Moves the selection off the first entry, so that a filter which kept the old position would
    // be caught.
    click("Hub/WeaponTab/List/Weapon2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        click(std::string("Hub/WeaponTab/") + c.button);
        std::vector<std::string> expected;
        for (int g : c.guns) expected.push_back(gun(g).spriteName);
        // Compares whole lists, so a missing gun, an extra one or a different order fails.
        EXPECT_EQ(listSprites(), expected);
        EXPECT_EQ(text("Hub/WeaponTab/WpName"), gun(c.guns[0]).name);
        EXPECT_TRUE(green("Hub/WeaponTab/List/Weapon0"));
        EXPECT_FALSE(green("Hub/WeaponTab/List/Weapon1"));
        // Only these three filter buttons are checked for the highlight. For 5HandGun and 3Scatter
        // the comparison is false for each of them, so none may stay green from the row before.
        for (const char* f : {"0All", "6MainGun", "7SubGun"})
            EXPECT_EQ(green(std::string("Hub/WeaponTab/") + f), std::string(f) == c.button) << f;
    }
}

TEST_F(ModeHubTest, GunPicturesAreSizedAgainstTheReferenceSprite) {
    enter();
    const WeaponUI& tab = *WeaponUI::weaponUIScript;
    const auto& picture = w().system<engine::UiSystem>().find<engine::UiSprite>("Hub/WeaponTab/SelectedWp");
    const auto reference = picture.nativeSize("ak47_gold");
    ASSERT_TRUE(reference);
    // The list is unfiltered here, so a position is also the gun number and both can be read from
    // one variable.
    for (int position : {0, 2, 3}) {
        click("Hub/WeaponTab/List/Weapon" + std::to_string(position));
        const auto native = picture.nativeSize(gun(position).spriteName);
        ASSERT_TRUE(native);
        EXPECT_EQ(picture.spriteName(), gun(position).spriteName);
        // The size is the native size times the scale, cut to a whole number and not rounded: 100
        // at a scale of 0.777 gives 77. The last check of this test makes sure that the first
        // gun's width really has a fraction to lose; otherwise cutting and not cutting would look
        // the same.
        EXPECT_EQ(picture.width, static_cast<float>(static_cast<int>(native->x * tab.wpScaleX)));
        EXPECT_EQ(picture.height, static_cast<float>(static_cast<int>(native->y * tab.wpScaleY)));
        EXPECT_TRUE(green("Hub/WeaponTab/List/Weapon" + std::to_string(position)));
    }
    // The first gun's picture is not a whole number of units at that scale.
    EXPECT_NE(tab.wpScaleX * picture.nativeSize(gun(0).spriteName)->x,
              static_cast<float>(static_cast<int>(tab.wpScaleX * picture.nativeSize(gun(0).spriteName)->x)));
}

TEST_F(ModeHubTest, ALockedGunShowsItsPriceAndNoEquipOrUpgrade) {
    enter();
    // The hub opens with gun 0 selected, so its locked state is on show without a click.
    ASSERT_FALSE(gun(0).active);
    EXPECT_TRUE(shown("Hub/WeaponTab/UnlockBlock"));
    EXPECT_EQ(text("Hub/WeaponTab/UnlockBlock/PriceRow/UnlockPrice"), "6800");
    EXPECT_FALSE(shown("Hub/WeaponTab/UnlockBlock/UnlockPrice2"));
    EXPECT_FALSE(shown("Hub/WeaponTab/Equip"));
    EXPECT_FALSE(shown("Hub/WeaponTab/Equiped"));
    EXPECT_FALSE(shown("Hub/WeaponTab/UpgradeBlock"));

    // The press alone does not unlock the gun, although 15000 coins cover the 6800. The coin check
    // below covers this press and the refused clips together.
    click("Hub/WeaponTab/UnlockBlock/UnLockGold");
    EXPECT_FALSE(gun(0).active);
    click("Hub/WeaponTab/ClipSprite");
    EXPECT_EQ(message(), "Weapons Not Yet Unlocked Can't Buy Bullets");
    EXPECT_EQ(player().coins(), 15000);

    // An owned gun that is not equipped offers its equip button, then shows it equipped.
    click("Hub/WeaponTab/List/Weapon1");
    // Ownership is set directly on the gun, before the clicks that select it and draw its buttons.
    gun(7).setActive(true, false);
    click("Hub/WeaponTab/7SubGun");
    // Position 4 of the sub gun list 0, 2, 4, 5, 7 is gun 7. The name check that follows guards
    // this mapping, since the rest of the test is about that gun.
    click("Hub/WeaponTab/List/Weapon4");
    ASSERT_EQ(text("Hub/WeaponTab/WpName"), gun(7).name);
    EXPECT_FALSE(shown("Hub/WeaponTab/UnlockBlock"));
    EXPECT_TRUE(shown("Hub/WeaponTab/Equip"));
    EXPECT_FALSE(shown("Hub/WeaponTab/Equiped"));
    click("Hub/WeaponTab/Equip");
    // Equipping writes to the player's sub gun slot, which fits the gun's class, and swaps the
    // Equip button for the Equiped sign.
    EXPECT_EQ(player().getCurSelectedSubGun(), 7);
    EXPECT_FALSE(shown("Hub/WeaponTab/Equip"));
    EXPECT_TRUE(shown("Hub/WeaponTab/Equiped"));
}

// A price of 1234 shows 246.8 and takes 246, so 1000 coins become 754. With 245 coins the purchase
// is refused, one short of the whole amount. A price of 4 gives 0.8, which drops to 0, and an
// upgrade that would cost 0 is refused and not given away.
TEST_F(ModeHubTest, UpgradesCostAFifthOfThePriceInSinglePrecision) {
    struct Case {
        const char* name;
        int price;
        int balance;
        const char* priceLabel;
        int coinsAfter;
        int levelAfter;
    };
    const Case cases[] = {
        {"the label keeps the fraction, the purchase drops it", 1234, 1000, "246.8", 754, 1},
        {"short of coins", 1234, 245, "246.8", 245, 0},
        // 1999 × 0.2f lands one step above 399.8, "399.80002" in full: an eighth digit the float does not hold.
        {"the pistol's price: seven digits at most", 1999, 1000, "399.8", 601, 1},
        {"a price below 5 costs nothing and buys nothing", 4, 1000, "0.8", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enter();
        // The price is replaced on gun 1 before it is selected, because the labels are read from
        // the panel that this selection draws.
        gun(1).price(c.price);
        balance(c.balance);
        click("Hub/WeaponTab/List/Weapon1");  // the RSASS, owned from the start
        EXPECT_EQ(text("Hub/WeaponTab/UpgradeBlock/UpgradeTo"), "Upgrade To LV1");
        EXPECT_EQ(text("Hub/WeaponTab/UpgradeBlock/UpgradePrice"), c.priceLabel);
        click("Hub/WeaponTab/UpgradeBlock/Upgrade");
        EXPECT_EQ(player().coins(), c.coinsAfter);
        EXPECT_EQ(gun(1).LV, c.levelAfter);
        EXPECT_EQ(text("Top/Coins"), std::to_string(c.coinsAfter));
        // The label names the level after the current one, so a refused purchase must still read
        // LV1 and a successful one LV2.
        EXPECT_EQ(text("Hub/WeaponTab/UpgradeBlock/UpgradeTo"), "Upgrade To LV" + std::to_string(c.levelAfter + 1));
    }
}

TEST_F(ModeHubTest, TheFifthLevelMaxesTheGun) {
    enter();
    // One level short of the top, so a single press reaches the maximum.
    gun(1).setLV(4, false);
    click("Hub/WeaponTab/List/Weapon1");
    EXPECT_TRUE(shown("Hub/WeaponTab/UpgradeBlock/UpgradeTo"));
    // The level marks count from 0: Lv4 is the fifth mark, and it stays hidden while the gun is at
    // level 4.
    EXPECT_FALSE(shown("Hub/WeaponTab/Lv4"));
    click("Hub/WeaponTab/UpgradeBlock/Upgrade");
    EXPECT_EQ(gun(1).LV, 5);
    // A fifth of 9000 is 1800, which leaves 13200.
    EXPECT_EQ(player().coins(), 15000 - 9000 / 5);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(shown("Hub/WeaponTab/Lv" + std::to_string(k))) << k;
    EXPECT_TRUE(shown("Hub/WeaponTab/UpgradeBlock/MaxedLv"));
    EXPECT_FALSE(shown("Hub/WeaponTab/UpgradeBlock/UpgradeTo"));
    EXPECT_FALSE(shown("Hub/WeaponTab/UpgradeBlock/UpgradePrice"));
    EXPECT_FLOAT_EQ(w().system<engine::UiSystem>().find<engine::UiProgressBar>("Hub/WeaponTab/AttackSlider").value(),
                    1);
    EXPECT_EQ(text("Hub/WeaponTab/Damage"), "110");  // 55 doubled at level 5

    // A press at the top level must change neither the level nor the coins; it only puts up the
    // message.
    click("Hub/WeaponTab/UpgradeBlock/Upgrade");
    EXPECT_EQ(gun(1).LV, 5);
    EXPECT_EQ(player().coins(), 15000 - 1800);
    EXPECT_EQ(message(), "LV Maxed, Can't Upgrade");
}

TEST_F(ModeHubTest, ClipsBuyAsManyOfFiveAsTheBalanceCovers) {
    enter();
    click("Hub/WeaponTab/List/Weapon1");
    // Both are read before the purchase, so the expectations hold for whatever price and stock the
    // gun comes with.
    const int price = gun(1).clipPrice, clips = gun(1).clips;
    // One coin short of three clips. With a price of 100 this is 299: two clips are bought and 99
    // coins stay, which is too little for another, so the second press buys none.
    balance(2 * price + price - 1);
    click("Hub/WeaponTab/ClipSprite");
    EXPECT_EQ(gun(1).clips, clips + 2);
    EXPECT_EQ(player().coins(), price - 1);
    EXPECT_EQ(text("Hub/WeaponTab/ClipSize"), std::to_string(clips + 2));
    EXPECT_EQ(text("Top/Coins"), std::to_string(price - 1));
    click("Hub/WeaponTab/ClipSprite");
    EXPECT_EQ(gun(1).clips, clips + 2);
    EXPECT_EQ(message(), "Not Enough Coins.");
}

TEST_F(ModeHubTest, ItemsAreBoughtOneAtATimeAndListedItemsEquippedOnPurchase) {
    struct Case {
        const char* name;
        const char* classButton;
        const char* entry;
        int balance;
        // A function and not a pointer to the item, because the fixture is rebuilt for each row
        // and the item has to be looked up in the new catalogue.
        PropR* (*item)(PropManagerR&);
        bool bought;
        int selectedAfter;  // the class's selected position; -1 for the single items
        int slot;
        const char* slotSprite;  // once the count is above 0
    };
    const Case cases[] = {
        {"gloves not yet selected", "0Glove", "Frame1", 15000, [](PropManagerR& p) { return p.getGlove(1); }, true, 1,
         0, "gloves2"},
        {"gloves short of coins", "0Glove", "Frame1", 1599, [](PropManagerR& p) { return p.getGlove(1); }, false, 0, 0,
         "gloves1"},
        {"a grenade", "3Item2", "Frame2", 15000, [](PropManagerR& p) { return p.getGrenade(2); }, true, 2, 3,
         "grenade3"},
        {"the medkit, out of stock", "2Item1", "Frame0", 15000, [](PropManagerR& p) { return p.medical; }, true, -1, 2,
         "medical"},
        {"the decoy, out of stock and short of coins", "4Item3", "Frame0", 1, [](PropManagerR& p) { return p.decoy; },
         false, -1, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enter();
        PropR& item = *c.item(props());
        // The medkit and the decoy have no list to select from, marked by -1. They start from an
        // empty stock here, so a purchase must turn the slot from its label to its picture.
        if (c.selectedAfter < 0) item.setCount(0, false);
        const int count = item.count;
        // Taken before the purchase, so that buying a medkit or decoy can be shown to leave the
        // glove, armour and grenade selections alone.
        const int selections[] = {props().curSelectedGlove, props().curSelectedArmor, props().curSelectedGrenade};
        balance(c.balance);
        click("Hub/Tabs/1Equip");
        click(std::string("Hub/EquipTab/") + c.classButton);
        const std::string entry = std::string("Hub/EquipTab/Items/") + c.entry + "/";
        // Makes sure that the list entry and the item from the catalogue are the same thing before
        // any coins are compared.
        ASSERT_EQ(text(entry + "Title"), item.name);
        EXPECT_EQ(text(entry + "buycount"), "Buy");
        click(entry + "ButtonBuy");

        EXPECT_EQ(item.count, count + (c.bought ? 1 : 0));
        EXPECT_EQ(player().coins(), c.balance - (c.bought ? item.price() : 0));
        EXPECT_EQ(text("Top/Coins"), std::to_string(player().coins()));
        EXPECT_EQ(text(entry + "Num"), "QTY:" + std::to_string(item.count));
        if (c.selectedAfter >= 0) {
            // The table has only gloves and grenades among the listed classes; a row for armour
            // would need a branch of its own here.
            const int selected =
                item.pc == PropsClassify::Gloves ? props().curSelectedGlove : props().curSelectedGrenade;
            EXPECT_EQ(selected, c.selectedAfter);
            // A purchase also equips the item. When it is refused, the earlier selection stays, so
            // the gloves row expects position 0 and its picture gloves1 in the slot.
            EXPECT_EQ(text(entry + "equip"), c.bought ? "Equiped" : "Equip");
        } else {
            EXPECT_EQ(props().curSelectedGlove, selections[0]);
            EXPECT_EQ(props().curSelectedArmor, selections[1]);
            EXPECT_EQ(props().curSelectedGrenade, selections[2]);
        }
        const std::string slot = "Hub/EquipTab/Slot" + std::to_string(c.slot) + "/";
        // The slot shows either the picture or the label, not both. A row without a picture name,
        // such as the decoy that could not be paid for, expects the label.
        EXPECT_EQ(shown(slot + "prop"), c.slotSprite != nullptr);
        EXPECT_EQ(shown(slot + "Label"), c.slotSprite == nullptr);
        if (c.slotSprite) {
            EXPECT_EQ(spriteOf(slot + "prop"), c.slotSprite);
        }
    }
}

TEST_F(ModeHubTest, EquippingFillsTheSlotsAndAnEmptyItemStillReadsEquip) {
    enter();
    click("Hub/Tabs/1Equip");
    // Slots 5 and 6 hold the selected main and sub gun, so their pictures come from the weapon
    // list and not from the items.
    EXPECT_EQ(spriteOf("Hub/EquipTab/Slot5/prop"), gun(player().getCurSelectedMainGun()).spriteName);
    EXPECT_EQ(spriteOf("Hub/EquipTab/Slot6/prop"), gun(player().getCurSelectedSubGun()).spriteName);
    // A filled gun slot does not read "Empty".
    EXPECT_FALSE(shown("Hub/EquipTab/Slot5/Label"));
    EXPECT_FALSE(shown("Hub/EquipTab/Slot6/Label"));
    click("Hub/EquipTab/1Bulletproof");
    ASSERT_EQ(props().getArmor(2)->count, 0);
    // An item with a count of 0 can still be selected, but it does not read as equipped and its
    // slot stays on the label.
    click("Hub/EquipTab/Items/Frame2/ButtonEquip");
    EXPECT_EQ(props().curSelectedArmor, 2);
    EXPECT_EQ(text("Hub/EquipTab/Items/Frame2/equip"), "Equip");
    EXPECT_TRUE(shown("Hub/EquipTab/Slot1/Label"));

    // With three in stock the same press gives the full result: the entry reads Equiped, the slot
    // shows the picture, and armour 2 loses the selection. Positions count from 0 and picture
    // names from 1, so position 1 is armor2.
    props().getArmor(1)->setCount(3, false);
    click("Hub/EquipTab/Items/Frame1/ButtonEquip");
    EXPECT_EQ(props().curSelectedArmor, 1);
    EXPECT_EQ(text("Hub/EquipTab/Items/Frame1/equip"), "Equiped");
    EXPECT_EQ(text("Hub/EquipTab/Items/Frame2/equip"), "Equip");
    EXPECT_EQ(spriteOf("Hub/EquipTab/Slot1/prop"), "armor2");
    // Equipping is free, even after two presses.
    EXPECT_EQ(player().coins(), 15000);
}

TEST_F(ModeHubTest, TheGunSlotsOpenTheWeaponTabOnTheirClass) {
    struct Case {
        const char* button;
        std::vector<int> guns;
    };
    const Case cases[] = {{"5MainWeapon", {1, 3, 6}}, {"6SubWeapon", {0, 2, 4, 5, 7}}};
    enter();
    // Selects a later entry first, so opening the tab from a slot has to move the selection back
    // to the first gun of the class.
    click("Hub/WeaponTab/List/Weapon3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The row before ended on the weapon tab, so the way back to the equipment tab is part of
        // each round.
        click("Hub/Tabs/1Equip");
        click(std::string("Hub/EquipTab/") + c.button);
        EXPECT_EQ(GameR::gameState, GameState::WEAPON);
        EXPECT_EQ(tabShown(), 0);
        EXPECT_TRUE(shown("Hub/Tabs/0Weapon/Pitch"));
        EXPECT_FALSE(shown("Hub/Tabs/1Equip/Pitch"));
        std::vector<std::string> expected;
        for (int g : c.guns) expected.push_back(gun(g).spriteName);
        EXPECT_EQ(listSprites(), expected);
        EXPECT_EQ(text("Hub/WeaponTab/WpName"), gun(c.guns[0]).name);
    }
}

TEST_F(ModeHubTest, APackAddsItsCountsAndSelectsItsType) {
    struct Case {
        int pack;
        int balance;
        bool bought;
        int type;
        int grenades, gloves, armors, decoys, medkits;
    };
    // A balance of 19999 against 20000 tests the limit of pack 1 from both sides. The balance in
    // the sold rows is exactly the pack's price, so a sale must leave 0 coins.
    const Case cases[] = {
        {1, 19999, false, 2, 0, 0, 0, 0, 0},  {1, 20000, true, 2, 10, 5, 5, 5, 10},
        {2, 15000, true, 1, 10, 5, 5, 5, 10}, {3, 10000, true, 0, 10, 5, 5, 5, 10},
        {4, 5000, true, 0, 5, 2, 2, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pack " + std::to_string(c.pack) + " with " + std::to_string(c.balance));
        TearDown();
        SetUp();
        enter();
        // Another type selected in every list, so a selection made by the pack shows.
        const int other = c.type == 1 ? 2 : 1;
        props().setCurSelectedGrenade(other);
        props().setCurSelectedGlove(other);
        props().setCurSelectedArmor(other);
        // The order grenade, glove, armour, decoy, medkit must match the array of added counts
        // further down, since both are walked with the same index.
        PropR* items[] = {props().getGrenade(c.type), props().getGlove(c.type), props().getArmor(c.type), props().decoy,
                          props().medical};
        int before[5];
        for (int k = 0; k < 5; ++k) before[k] = items[k]->count;
        balance(c.balance);
        click("Hub/Tabs/2Shop");
        click("Hub/ShopTab/buy" + std::to_string(c.pack));
        const int added[] = {c.grenades, c.gloves, c.armors, c.decoys, c.medkits};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(items[k]->count, before[k] + added[k]) << k;
        const int selected = c.bought ? c.type : other;
        // A sold pack selects its own type in all three lists; a refused one leaves the type
        // chosen above.
        EXPECT_EQ(props().curSelectedGrenade, selected);
        EXPECT_EQ(props().curSelectedGlove, selected);
        EXPECT_EQ(props().curSelectedArmor, selected);
        EXPECT_EQ(player().coins(), c.bought ? 0 : c.balance);
        EXPECT_EQ(text("Top/Coins"), std::to_string(player().coins()));
    }
}

TEST_F(ModeHubTest, APackWhoseTypeTheCatalogueLacksIsNotSold) {
    enter();
    // A catalogue of one item a class: pack 1's type 2 has nothing to add to.
    std::string xml = "<props>";
    // One entry for each of three classes means that only position 0 exists. There is no medkit or
    // decoy entry either, and pack 3 must still be sold.
    for (const char* pc : {"Gloves", "Armor", "Grenade"})
        xml += std::string("<prop><name>") + pc + "</name><pc>" + pc +
               "</pc><spriteName>s</spriteName><desc>d</desc>"
               "<count>1</count><price>100</price><power>1</power><resistance>0</resistance></prop>";
    // The manager is replaced while the scene is open. Items fetched from the old one must not be
    // used after this line; the accessor reads the new one.
    GameR::propManager = std::make_unique<PropManagerR>(xml + "</props>");
    balance(20000);
    click("Hub/Tabs/2Shop");
    click("Hub/ShopTab/buy1");
    // The refusal is complete: no coins are taken, and the type 0 item keeps its count of 1.
    EXPECT_EQ(player().coins(), 20000);
    EXPECT_EQ(props().getGlove(0)->count, 1);
    // Pack 3 names type 0, which the catalogue has.
    click("Hub/ShopTab/buy3");
    EXPECT_EQ(player().coins(), 10000);
    // Pack 3 costs 10000 and adds five gloves to the one in the catalogue.
    EXPECT_EQ(props().getGlove(0)->count, 6);
}

TEST_F(ModeHubTest, TheResultLineReplacesEachLetterWhereverItStands) {
    // The function works on a player passed in, so a plain local one will do and the scene is not
    // entered.
    PlayerR p;
    p.CWin = 1;
    p.CLost = 20;
    p.CKills = 345;
    p.CHeadShots = 6;
    EXPECT_EQ(AttributeUI::ResultLine("W:a L:b K:c H:d", p), "W:1 L:20 K:345 H:6");
    // Letters inside words are replaced too.
    EXPECT_EQ(AttributeUI::ResultLine("Head", p), "He16");
    // The letters a, b, c and d stand for wins, losses, kills and head shots. Here d, c, b, a give
    // 6, 345, 20, 1 with nothing between them, and a repeated letter is replaced both times.
    EXPECT_EQ(AttributeUI::ResultLine("dcba|aa|", p), "6345201|11|");
    EXPECT_EQ(AttributeUI::ResultLine("1", p), "1");
}

TEST_F(ModeHubTest, TheAttributeTabShowsTheTalliesAndTheDefenceProgress) {
    enter();
    // The tallies are set before the tab is opened, because opening it is what fills in the
    // labels. Those left alone must read 0.
    player().CWin = 3;
    player().EKills = 41;
    player().level = 6;
    player().levelUpgrade = 0.25f;
    GameR::modeManager->zombieModeLevel(12);
    click("Hub/Tabs/3Nature");
    EXPECT_EQ(text("Hub/AttributeTab/CMode"), "Won 3  Lost 0  Kills 0  HS 0");
    EXPECT_EQ(text("Hub/AttributeTab/EMode"), "Best Kills: 41");
    EXPECT_EQ(text("Hub/AttributeTab/ZMode"), "LV:12");
    EXPECT_EQ(text("Hub/AttributeTab/Level"), "6");
    EXPECT_FLOAT_EQ(w().system<engine::UiSystem>().find<engine::UiProgressBar>("Hub/AttributeTab/Defense").value(),
                    0.25f);
}

}  // namespace

// The loadout sends the player to the hub's tab for the slot it shows: the
// equipment tab on the slot's class, or the weapon tab on main or sub guns.
TEST_F(ModeHubTest, TheLoadoutsButtonsOpenTheHubOnTheirSlotsTabAndAnUnlockRefreshesTheTopBar) {
    struct Case {
        const char* button;
        int state;
        // Here and in the next field -1 means that the row makes no claim about that tab, and the
        // check is skipped.
        int equipClass;   // the equipment tab's class, or -1
        int weaponClass;  // the weapon tab's filter, or -1
    };
    const Case cases[] = {
        {"Loadout/Item1/AddItem", GameState::EQUIP, PropsClassify::Medical, -1},
        {"Loadout/Item2/AddItem", GameState::EQUIP, PropsClassify::Decoy, -1},
        {"Loadout/Item3/AddItem", GameState::EQUIP, PropsClassify::Grenade, -1},
        {"Loadout/Item4/AddItem", GameState::EQUIP, PropsClassify::Gloves, -1},
        {"Loadout/Item5/AddItem", GameState::EQUIP, PropsClassify::Armor, -1},
        {"Loadout/Replace1", GameState::WEAPON, -1, QWPType::MAINGUN},
        {"Loadout/Replace2", GameState::WEAPON, -1, QWPType::SUBGUN},
        {"Loadout/BackBottom", GameState::WEAPON, -1, -1},  // the weapon tab keeps its filter
    };
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every row ends on the hub, on the weapon or the equipment tab, and this button opens the
        // loadout from either, so the rows can follow one another without a new start.
        click("Top/BeginButtom");
        ASSERT_EQ(GameR::gameState, GameState::RECOMMANDEQUIPED);
        click(c.button);
        EXPECT_EQ(GameR::gameState, c.state);
        EXPECT_FALSE(shown("Loadout"));
        // Only the EQUIP state goes with tab 1; the remaining rows end in WEAPON with tab 0.
        EXPECT_EQ(tabShown(), c.state == GameState::EQUIP ? 1 : 0);
        if (c.equipClass >= 0) {
            EXPECT_EQ(EquipUI::equipUIScript->pc, c.equipClass);
        }
        if (c.weaponClass >= 0) {
            EXPECT_EQ(WeaponUI::weaponUIScript->qwpType, c.weaponClass);
        }
    }

    // The offered gun bought here: the top bar shows what is left at once.
    click("Top/BeginButtom");
    const int price = gun(GUNS::AWP).price();
    // Five coins more than the price, so the top bar must read 5 after the purchase, a value that
    // no earlier balance could leave there.
    balance(price + 5);
    click("Loadout/Offer/UnlockGold");
    EXPECT_TRUE(gun(GUNS::AWP).active);
    EXPECT_EQ(text("Top/Coins"), "5");
}
