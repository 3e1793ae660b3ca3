// The mode screen set's way into battle: the defence upgrade held down, the
// pre-battle screen by mode and the level load behind its progress panel,
// the map selection's wipe and the zombie level pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModesTest.h"
#include "engine/core/Object.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneData.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/WeaponR.h"
#include "modes/ZombieQModeManager.h"
#include "screens/BtnClick.h"
#include "screens/LevelInfoUI.h"
#include "screens/LevelUI.h"
#include "screens/MapTween.h"
#include "screens/MapUI.h"
#include "screens/ProgressUI.h"
#include "screens/RecommandEquiped.h"
#include "screens/UpgradeBtnClick.h"
#include "screens/UpgradeTjUI.h"
#include "screens/UpgradeUI.h"

namespace {

// Follows the player from choosing a map or zombie level to the loading of the battle scene,
// including the defence upgrade offered on the way. Tests build the screens they need in code,
// step one frame so the scripts start, then click, hold a button or call a Show method. The
// screens find each other through static script pointers and share GameR's state, mode, map and
// load handle, so a test has to build every screen its path leads to. Much of the behaviour runs
// by frames: the held button, the map wipe and the progress bar are checked by counting steps.
constexpr int kLevelZeroStep = 61;  // 3050 / 50

// Holds the builders for each screen and the helpers that run frames. Some builders add a second
// screen, because the first one can open it.
class ModeSelectTest : public screentest::ModesTest {
protected:
    // The labels, bar and hold button of a defence screen, under `root`.
    void upgradeBlock(UpgradeScreen& s, engine::Object& root) {
        s.leftDefenseV = &label("Left", &root);
        s.rightDefenseV = &label("Right", &root);
        s.needCoins = &label("Need", &root);
        s.nd = &label("Sentence", &root);
        s.tjUpgradeTo = &label("Advice", &root);
        s.defenseSlider = &bar("Bar", &root);
        engine::Object& hold = node("Hold", &root);
        auto& b = hold.addComponent<engine::UiButton>();
        hold.addComponent<BtnClick>();
        hold.addComponent<UpgradeBtnClick>();
        // Press and release both call OnPress, so one handler sees both ends of a hold. Without
        // the release entry the button would go on counting as pressed and buying steps.
        b.onPress.add(&hold, "OnPress");
        b.onRelease.add(&hold, "OnPress");
        b.onClick.add(&hold, "OnClick");
    }
    UpgradeUI& makeUpgrade() {
        auto& s = screen<UpgradeUI>("Upgrade");
        engine::Object& root = node("Upgrade");
        s.upgradeUI = &root;
        upgradeBlock(s, root);
        button("OK", &root, s, "QUpgradeDefenseBtnResponse");
        return s;
    }
    UpgradeTjUI& makePreBattle() {
        auto& s = screen<UpgradeTjUI>("PreBattle");
        engine::Object& root = node("PreBattle");
        s.upgradeTjUI = &root;
        engine::Object& block = node("UpgradeBlock", &root);
        // The upgrade block and the offer are separate children, so the screen can show either,
        // both or neither.
        s.upgradeObj = &block;
        upgradeBlock(s, block);
        engine::Object& offer = node("Offer", &root);
        s.tjObj = &offer;
        s.gunName = &label("GunName", &offer);
        s.price = &label("Price", &offer);
        // Drawn at twice the reference sprite's size.
        auto& picture = sprite("Gun", &offer, "rsass");
        picture.width = 240;
        picture.height = 96;
        s.gunSprite = &picture;
        button("OK", &root, s, "UpgradeDefenseTjBtnResponse");
        // The progress panel is built along with the pre-battle screen, which may skip its own
        // blocks and start loading the moment it is shown.
        auto& progress = screen<ProgressUI>("Progress");
        engine::Object& panel = node("Progress");
        progress.progressUI = &panel;
        progress.slider = &bar("Bar", &panel);
        return s;
    }
    MapUI& makeMap() {
        auto& s = screen<MapUI>("Map");
        engine::Object& root = node("Map");
        s.mapUI = &root;
        // Starts with the fifth map's picture, so a first wipe to map 1 has a visible swap to
        // check.
        s.map = &sprite("Picture", &root, "map5");
        engine::Object& locked = node("Locked", &root);
        s.unLockDesc = &label("Desc", &locked);
        s.unlockAllMap = &node("UnlockAll", &root);
        s.unlockOneMap = &button("UnlockMapOne", &root, s, "MapBtnResponse");
        // Map buttons carry their number first, as in 3Map, and count from 1.
        for (int n = 1; n <= MapUI::kMaps; ++n) button(std::to_string(n) + "Map", &root, s, "MapBtnResponse");
        button("BackBtn", &root, s, "MapBtnResponse");
        // Only the root is bound, which is enough for the map's back button to have a loadout to
        // open.
        auto& loadout = screen<RecommandEquiped>("Loadout");
        loadout.recommandEquipedObj = &node("Loadout");
        return s;
    }
    // Steps in frames of 0.01 s until the running wipe ends; the picture's
    // fill amount and sprite at each change.
    struct Look {
        float fill;
        std::string sprite;
    };
    std::vector<Look> runWipe(const MapUI& m) {
        // The first entry is the picture as it stands at the call, before any frame has been run
        // here.
        std::vector<Look> looks{{m.map->fillAmount(), m.map->spriteName()}};
        // bChange and bOpen mark the two halves of the wipe. The limit of 500 frames ends the loop
        // if neither flag is ever cleared.
        for (int f = 0; f < 500 && (m.bChange || m.bOpen); ++f) {
            steps(1, 0.01f);
            // A look is kept only when the fill differs from the last one, so frames between wipe
            // steps leave no entry. The picture swap is still caught, because it comes together
            // with a change of fill.
            if (m.map->fillAmount() != looks.back().fill) looks.push_back({m.map->fillAmount(), m.map->spriteName()});
        }
        return looks;
    }
    // The level list, authored as data so its page template can be copied.
    LevelUI& makeLevels() {
        // Writes one slot per level on a page, each with its number, a clickable picture and three
        // stars, in the layout that slot() builds its paths for.
        std::string slots;
        for (int i = 1; i <= LevelUI::kLevelsPerPage; ++i) {
            // Commas go between slots only; a trailing one would not be valid JSON.
            if (i > 1) slots += ",";
            slots += R"({"name": "Level)" + std::to_string(i) + R"(", "children": [
                {"name": "LevelNum", "components": [{"type": "UiLabel"}]},
                {"name": "LevelSprite", "components": [{"type": "UiSprite"}, {"type": "UiButton", "fields": {
                    "clickTargets": [{"ref": "Levels"}], "clickMethods": ["LevelBtnResponse"]}}, {"type": "BtnClick"}]},
                {"name": "StarTrough", "children": [{"name": "StarLeft"}, {"name": "StarMid"}, {"name": "StarRight"}]}]})";
        }
        // Object references are written as paths from the list's root. Page is the model for the
        // level pages, and Selected, the marker, is its sibling, so the marker does not belong to
        // the model.
        const std::string json = R"({"name": "Levels", "components": [{"type": "LevelUI", "fields": {
                "levelUI": {"ref": "Levels"}, "mapSprite": {"ref": "Levels/Pages/Page"},
                "uiGrid": {"ref": "Levels/Pages"}, "selected": {"ref": "Levels/Pages/Selected"}}}],
            "children": [
                {"name": "Pages", "components": [{"type": "UiGrid", "fields": {"cellWidth": 700, "perLine": 1}}],
                 "children": [{"name": "Page", "children": [)" +
                                 slots + R"(]}, {"name": "Selected"}]},
                {"name": "BackSprite", "components": [{"type": "UiButton", "fields": {
                    "clickTargets": [{"ref": "Levels"}], "clickMethods": ["LevelBtnResponse"]}}, {"type": "BtnClick"}]}]})";
        levelTemplate = std::make_shared<engine::Template>(
            engine::SceneData::parse("test/Levels", json, engine::SceneData::Shape::Template));
        engine::Object& levels = engine::instantiate(*levelTemplate, ui);
        // Paths in the tests start with UI Root/Levels, so the new instance has to carry exactly
        // that name.
        levels.setName("Levels");
        auto& info = screen<LevelInfoUI>("LevelInfo");
        engine::Object& root = node("LevelInfo");
        info.levelSelectedUI = &root;
        info.task1 = &label("Task1", &root);
        info.task2 = &label("Task2", &root);
        info.task3 = &label("Task3", &root);
        info.title = &label("Title", &root);
        button("Start", &root, info, "LevelSelectedBtnResponse");
        button("Close", &root, info, "LevelSelectedBtnResponse");
        return *levels.getComponent<LevelUI>();
    }
    // Pages count from 0 and slots from 1, so slot(1, 1) is level 8 with seven levels to a page.
    // The trailing slash lets a caller append a child's name.
    std::string slot(int page, int i) {
        return "UI Root/Levels/Pages/" + std::to_string(page) + "MapSprite/Level" + std::to_string(i) + "/";
    }
    std::string levelSprite(int page, int i) {
        engine::Object* o = w().find(slot(page, i) + "LevelSprite");
        // A missing slot gives a readable mismatch in the check instead of a null dereference.
        return o ? o->getComponent<engine::UiSprite>()->spriteName() : "<none>";
    }

    // Held by the fixture so the parsed template outlives makeLevels and lasts as long as the
    // test.
    std::shared_ptr<engine::Template> levelTemplate;

    // Holds the upgrade button through `frames` frames of `seconds`.
    void hold(int frames, float seconds = kFrame) {
        // This local hides the fixture's own ui, the parent object that the builders attach
        // screens to.
        auto& ui = w().system<engine::UiSystem>();
        ui.press("Hold");
        steps(frames, seconds);
        // Released only after the last frame, so every one of the requested frames sees the button
        // down.
        ui.release("Hold");
    }
};

TEST_F(ModeSelectTest, SeventeenHeldStepsBuyALevelAndSaveItsProgressAsZero) {
    UpgradeUI& up = makeUpgrade();
    steps(1, kFrame);
    player().setCoins(5000);
    GameR::gameState = GameState::Attribute;
    up.ShowUpgrade(true);
    EXPECT_EQ(GameR::gameState, GameState::UPGRADEDEFENSE);
    EXPECT_EQ(text("UI Root/Upgrade/Sentence"), "Upgrade To 1 Level Need 3050 Coins");

    // A step costs 61 coins and fills 0.06 of the bar, so 16 steps stand at 0.96, just short of a
    // level.
    hold(16);
    EXPECT_EQ(player().getCoins(), 5000 - 16 * kLevelZeroStep);
    EXPECT_EQ(player().level, 0);
    EXPECT_NEAR(up.bar(), 0.96f, 1e-5f);

    // The seventeenth step takes the bar past 1, to 1.02. The level rises and the bar restarts at
    // 0, with the extra 0.02 dropped. The total paid is 17 x 61 = 1037, not the 3050 named in the
    // sentence.
    hold(1);
    EXPECT_EQ(player().getCoins(), 5000 - 1037);
    EXPECT_EQ(player().level, 1);
    EXPECT_EQ(up.bar(), 0);
    EXPECT_EQ(message(), "Successfully Upgraded To 1 Level.");
    EXPECT_EQ(text("UI Root/Upgrade/Left"), "1");
    EXPECT_EQ(text("UI Root/Upgrade/Right"), "2");
    EXPECT_EQ(text("UI Root/Upgrade/Sentence"), "Upgrade To 2 Level Need 3350 Coins");
    EXPECT_EQ(text("UI Root/Upgrade/Need"), "3350");
    // Spent coins, the level and its progress are on disk at once.
    engine::Prefs::reopen();
    EXPECT_EQ(engine::Prefs::getInt("P.coins"), 5000 - 1037);
    EXPECT_EQ(engine::Prefs::getInt("P.level"), 1);
    // The default of -1 tells a stored zero apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::getFloat("P.levelUpgrade", -1), 0);
}

TEST_F(ModeSelectTest, AHeldButtonStepsAtMostOncePerFrameAndOnlyOnItsOwnScreen) {
    // Compares frames held with steps bought for different frame lengths, and once under a state
    // belonging to another screen.
    struct Case {
        const char* name;
        int state;
        float frameSeconds;
        int frames;
        int steps;
    };
    // Every case ends with a step on its last frame, so the next starts from a fresh step time.
    const Case cases[] = {
        {"ordinary frames", GameState::UPGRADEDEFENSE, 0.02f, 5, 5},
        {"long frames", GameState::UPGRADEDEFENSE, 0.5f, 3, 3},
        {"frames shorter than the step interval", GameState::UPGRADEDEFENSE, 0.008f, 6, 3},
        {"another screen's state", GameState::UPGRADETJ, 0.02f, 4, 0},
    };
    UpgradeUI& up = makeUpgrade();
    steps(1, kFrame);
    // Far more than needed, so no step is refused. The cases buy 11 steps together, which fill
    // 0.66 of the bar, so no level is gained and the step price stays the same throughout.
    player().setCoins(100000);
    up.ShowUpgrade(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the state that ShowUpgrade set. The panel remains open, so in the last case
        // the state alone keeps the button from buying.
        GameR::gameState = c.state;
        const int before = player().getCoins();
        // Frames of 0.5 s still buy one step each, with no catching up. At 0.008 s a single frame
        // is too short and two together are enough, so six frames buy three steps.
        hold(c.frames, c.frameSeconds);
        EXPECT_EQ(before - player().getCoins(), c.steps * kLevelZeroStep);
        EXPECT_FALSE(UpgradeBtnClick::bUpgradeBtnPressed);
    }
}

TEST_F(ModeSelectTest, AStepTheBalanceCannotPayIsRefusedEveryFrameAndNeverEmptiesTheBalance) {
    // A step is taken only if something is left afterwards, so the balance must be above 61, not
    // merely equal to it.
    struct Case {
        int balance;
        int coinsAfter;
        int frames;
        int refusals;  // frames that said "Not Enough Coins."
    };
    const Case cases[] = {
        {61, 61, 3, 3},  // the rest would be 0
        {62, 1, 3, 2},
        {122, 61, 3, 2},  // one step, then the rest would be 0
    };
    UpgradeUI& up = makeUpgrade();
    steps(1, kFrame);
    up.ShowUpgrade(true);
    auto& ui = w().system<engine::UiSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        player().setCoins(c.balance);
        ui.press("Hold");
        int refusals = 0;
        for (int f = 0; f < c.frames; ++f) {
            // Cleared before each frame, so a message left from an earlier refusal is not counted
            // twice.
            clearMessage();
            steps(1, kFrame);
            refusals += message() == "Not Enough Coins." ? 1 : 0;
        }
        ui.release("Hold");
        // From 62 one step leaves 1, and from 122 one step leaves 61, which cannot pay for another
        // because nothing would remain.
        EXPECT_EQ(player().getCoins(), c.coinsAfter);
        EXPECT_EQ(refusals, c.refusals);
        EXPECT_EQ(player().level, 0);
    }
}

TEST_F(ModeSelectTest, OkSavesTheBarAndReturnsToTheTabAndReopeningShowsIt) {
    UpgradeUI& up = makeUpgrade();
    steps(1, kFrame);
    player().setCoins(5000);
    GameR::gameState = GameState::Attribute;
    up.ShowUpgrade(true);
    hold(5);
    click("UI Root/Upgrade/OK");
    EXPECT_EQ(GameR::gameState, GameState::Attribute);
    EXPECT_FALSE(shown("UI Root/Upgrade"));
    // Five steps of 0.06 make 0.3, a part-filled bar that must survive leaving the screen.
    EXPECT_NEAR(engine::Prefs::getFloat("P.levelUpgrade"), 0.3f, 1e-5f);

    // Opening again must restore the saved part of the bar without counting it as a level, so the
    // left label still reads 0.
    up.ShowUpgrade(true);
    EXPECT_NEAR(up.bar(), 0.3f, 1e-5f);
    EXPECT_EQ(text("UI Root/Upgrade/Left"), "0");
    // The advice names the zombie level reached.
    GameR::modeManager->zombieModeLevel(12);
    up.ShowUpgrade2();
    EXPECT_EQ(text("UI Root/Upgrade/Advice"), "Please:Upgrade Defense To LV12");
}

TEST_F(ModeSelectTest, ThePreBattleScreenLoadsAtOnceOrShowsItsBlocksByMode) {
    // The defence level matters in the zombie rows only: the elite row has defence 0 and still
    // shows no upgrade block.
    struct Case {
        const char* name;
        int mode;
        int from;
        bool awpOwned;
        int defence;
        bool loads;
        // On rows that load, the loop moves on before reading these two, so their values there are
        // not checked.
        bool upgradeShown, offerShown;
    };
    // The zombie level reached is 5 throughout.
    const Case cases[] = {
        {"zombie, defence enough, nothing to offer", GameMode::ZombieMode, GameState::LEVELSELECT, true, 5, true, true,
         false},
        {"zombie, defence low", GameMode::ZombieMode, GameState::LEVELSELECT, true, 2, false, true, false},
        {"zombie, the AWP on offer", GameMode::ZombieMode, GameState::LEVELSELECT, false, 5, false, false, true},
        {"zombie, both", GameMode::ZombieMode, GameState::LEVELSELECT, false, 2, false, true, true},
        {"competitive, nothing to offer", GameMode::CompetitiveMode, GameState::MAP, true, 0, true, false, false},
        {"competitive, the AWP on offer", GameMode::CompetitiveMode, GameState::MAP, false, 0, false, false, true},
        {"elite, defence low", GameMode::EliteMode, GameState::MAP, false, 0, false, false, true},
        // Only the map selection and the zombie level info lead into battle.
        {"zombie from the hub", GameMode::ZombieMode, GameState::WEAPON, true, 5, false, false, false},
        {"competitive from the level info", GameMode::CompetitiveMode, GameState::LEVELSELECT, true, 0, false, false,
         false},
    };
    UpgradeTjUI& tj = makePreBattle();
    steps(1, kFrame);
    GameR::modeManager->zombieModeLevel(5);
    // Map indices count from 1 here, and the scene name follows from them: 2 gives map2.
    GameR::mapManager->curMapIndex1 = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's load, since the handle itself is the sign of whether this case
        // started one.
        GameR::async.reset();
        tj.upgradeObj->setActive(true);  // as the scene holds them
        tj.tjObj->setActive(true);
        // A loading case leaves the progress panel open, which would make the next case look as if
        // it had loaded.
        ProgressUI::progressUIScript->progressUI->setActive(false);
        setMode(c.mode);
        gun(GUNS::AWP).active = c.awpOwned;
        player().level = c.defence;
        GameR::gameState = c.from;

        tj.ShowUpgradeTj(true);
        EXPECT_EQ(static_cast<bool>(GameR::async), c.loads);
        EXPECT_EQ(shown("UI Root/Progress"), c.loads);
        if (c.loads) {
            EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
            EXPECT_EQ(GameR::async->sceneName(), "map2");
            // The scene may load but not take over yet; the progress panel opens that gate later.
            EXPECT_FALSE(GameR::async->allowSceneActivation);
            EXPECT_EQ(UpgradeTjUI::LScene, "map2");
            continue;
        }
        // With neither block to show, the screen does not open and the state remains the one it
        // was called from.
        const bool closed = !c.upgradeShown && !c.offerShown;
        EXPECT_EQ(GameR::gameState, closed ? c.from : GameState::UPGRADETJ);
        EXPECT_EQ(shown("UI Root/PreBattle"), !closed);
        if (closed) continue;
        EXPECT_EQ(shown("UI Root/PreBattle/UpgradeBlock"), c.upgradeShown);
        EXPECT_EQ(shown("UI Root/PreBattle/Offer"), c.offerShown);
        if (c.offerShown) {
            EXPECT_EQ(tj.curTjWeapon, GUNS::AWP);
            EXPECT_EQ(text("UI Root/PreBattle/Offer/GunName"), "AWP");
            EXPECT_EQ(text("UI Root/PreBattle/Offer/Price"), "19990 Coins");
            EXPECT_EQ(tj.gunSprite->spriteName(), "awp");
            EXPECT_EQ(tj.gunSprite->width, 440);  // 220 x 2
            // Both sides are doubled: the sprite is 90 high, so the picture is 180.
            EXPECT_EQ(tj.gunSprite->height, 180);
        }
    }
}

TEST_F(ModeSelectTest, OkOnThePreBattleScreenSavesTheUpgradeProgressAndLoadsOrReturns) {
    UpgradeTjUI& tj = makePreBattle();
    steps(1, kFrame);
    GameR::modeManager->zombieModeLevel(5);
    GameR::mapManager->curMapIndex1 = 3;
    setMode(GameMode::ZombieMode);
    player().setCoins(5000);

    GameR::gameState = GameState::LEVELSELECT;
    tj.ShowUpgradeTj(true);
    // Stops here if the screen had started loading at once, as there would be no upgrade button to
    // hold.
    ASSERT_EQ(GameR::gameState, GameState::UPGRADETJ);
    hold(3);
    EXPECT_EQ(player().getCoins(), 5000 - 3 * kLevelZeroStep);
    click("UI Root/PreBattle/OK");
    // Three steps of 0.06 make 0.18, saved by the same click that starts the load.
    EXPECT_NEAR(engine::Prefs::getFloat("P.levelUpgrade"), 0.18f, 1e-5f);
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    ASSERT_TRUE(GameR::async);
    EXPECT_EQ(GameR::async->sceneName(), "map3");

    // Opened from anywhere else, "OK" goes back there.
    GameR::async.reset();
    // EQUIP is neither the map selection nor the level info, so OK has to lead back and start no
    // load.
    GameR::gameState = GameState::EQUIP;
    tj.ShowUpgradeTj(true);
    ASSERT_EQ(GameR::gameState, GameState::UPGRADETJ);
    click("UI Root/PreBattle/OK");
    EXPECT_EQ(GameR::gameState, GameState::EQUIP);
    EXPECT_FALSE(shown("UI Root/PreBattle"));
    EXPECT_FALSE(GameR::async);
}

TEST_F(ModeSelectTest, TheProgressBarFollowsTheLoadAndOpensItsGateNearTheEnd) {
    makePreBattle();
    steps(1, kFrame);
    ProgressUI& progress = *ProgressUI::progressUIScript;
    engine::UiProgressBar& bar = *progress.slider;

    // A load already done (here one that failed) completes on the first pass.
    GameR::async = engine::SceneManager::loadSceneAsync("no such scene");
    // Closed by hand, so that finding it open further down shows the progress panel's work.
    GameR::async->allowSceneActivation = false;
    progress.ShowProgressUI();
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    steps(1, kFrame);
    EXPECT_EQ(bar.value(), 1);
    // The bar being full does not open the gate at once; a delayed call to CompleteSlider does
    // that.
    EXPECT_TRUE(progress.isInvoking("CompleteSlider"));
    steps(5, kFrame);  // 0.1 s
    EXPECT_TRUE(GameR::async->allowSceneActivation);

    // A held load: the bar follows it until it stands at 0.9, then reads 1; every
    // pass from there asks for the gate again and the scene activates once.
    progress.cancelInvoke();
    // The bar still reads 1 from the finished load and has to go back, or the loop below could end
    // without having seen it follow anything.
    bar.setValue(0);
    GameR::async = engine::SceneManager::loadSceneAsync("map5");
    GameR::async->allowSceneActivation = false;
    std::vector<float> seen;
    // Collects one value per frame until the bar reads 1. Ten values without that end the loop,
    // and the check after it then fails.
    while (seen.size() < 10 && (seen.empty() || seen.back() < 1)) {
        steps(1, kFrame);
        seen.push_back(bar.value());
    }
    ASSERT_LT(seen.size(), 10u);
    // At least one value below 1 is needed, or the comparison loop would have nothing to look at.
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_LT(seen[i], 0.9f) << i;  // the load's own progress, short of the held point
        // The first value has no predecessor; from the second on the bar may pause but must not
        // run backwards.
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]) << i;
        }
    }
    // The bar shows 1 while the load itself stands at 0.9, where it waits for its gate.
    EXPECT_FLOAT_EQ(GameR::async->progress(), 0.9f);
    EXPECT_TRUE(progress.isInvoking("CompleteSlider"));
    EXPECT_FALSE(GameR::async->allowSceneActivation);
    const std::string menu = engine::SceneManager::activeSceneName();
    // Two frames are 0.04 s, less than the delay before CompleteSlider, so the menu must still be
    // the active scene.
    steps(2, kFrame);
    EXPECT_TRUE(progress.isInvoking("CompleteSlider"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), menu);
    // A second handle on the same load, so it can be watched to its end whatever becomes of
    // GameR::async.
    auto load = GameR::async;
    for (int f = 0; f < 10 && !load->isDone(); ++f) steps(1, kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "map5");
}

TEST_F(ModeSelectTest, TheMapWipeClosesSwapsThePictureAndOpensWhileMapButtonsWait) {
    MapUI& m = makeMap();
    steps(1, kFrame);
    // Starts from map 3 so that the return to map 1 on opening is a visible change.
    GameR::mapManager->curMapIndex1 = 3;
    GameR::gameState = GameState::RECOMMANDEQUIPED;
    m.ShowMap(true);
    EXPECT_EQ(GameR::gameState, GameState::MAP);
    EXPECT_EQ(GameR::mapManager->curMapIndex1, 1);
    click("UI Root/Map/3Map");  // during the wipe: ignored
    EXPECT_EQ(MapUI::mapIndex, 1);

    std::vector<Look> looks = runWipe(m);
    // The first closing step has already been taken when runWipe starts recording, so the full
    // picture before it is put in by hand.
    looks.insert(looks.begin(), Look{1, "map5"});
    // Thirteen closing steps with a growing step, the swap and the first
    // opening step in one, nine more opening steps with a shrinking one.
    ASSERT_EQ(looks.size(), 24u);
    for (std::size_t i = 1; i <= 13; ++i) {
        EXPECT_EQ(looks[i].sprite, "map5") << i;
        // The steps are 0.01, 0.02 and so on up to 0.13, or 0.91 together, which leaves 0.09. A
        // fourteenth step of 0.14 would be more than what is left.
        EXPECT_NEAR(looks[i - 1].fill - looks[i].fill, 0.01f * static_cast<float>(i), 1e-4f) << i;
    }
    EXPECT_NEAR(looks[13].fill, 0.09f, 1e-4f);
    EXPECT_EQ(looks[14].sprite, "map1");
    // Swap and first opening step share one entry, so the new picture is first seen at 0.15 and
    // never at the lowest point.
    EXPECT_NEAR(looks[14].fill, 0.15f, 1e-4f);
    EXPECT_EQ(looks.back().fill, 1);
    EXPECT_FALSE(m.bPress);

    // Free again: the next wipe goes to the map asked for and makes it current.
    click("UI Root/Map/3Map");
    // bPress is true while a wipe runs here, and that is what makes the map buttons wait.
    EXPECT_TRUE(m.bPress);
    looks = runWipe(m);
    EXPECT_EQ(looks.back().sprite, "map3");
    EXPECT_EQ(looks.back().fill, 1);
    EXPECT_EQ(GameR::mapManager->curMapIndex1, 3);
}

TEST_F(ModeSelectTest, ALockedMapKeepsThePreviousCurrentMapAndTheUnlockButtonsOnlyShow) {
    MapUI& m = makeMap();
    UpgradeTjUI& tj = makePreBattle();
    steps(1, kFrame);
    // GetMapByIndex counts from 0 while the buttons and curMapIndex1 count from 1, so index 4 is
    // the map behind 5Map.
    MapR& fifth = *GameR::mapManager->GetMapByIndex(4);
    // The steps below mean something only if the fifth map starts out locked.
    ASSERT_FALSE(fifth.active);
    m.ShowMap(true);
    runWipe(m);
    click("UI Root/Map/2Map");
    runWipe(m);
    EXPECT_EQ(GameR::mapManager->curMapIndex1, 2);
    EXPECT_FALSE(shown("UI Root/Map/Locked"));
    EXPECT_FALSE(shown("UI Root/Map/UnlockMapOne"));
    EXPECT_FALSE(shown("UI Root/Map/UnlockAll"));

    click("UI Root/Map/5Map");
    runWipe(m);
    EXPECT_EQ(m.map->spriteName(), "map5");
    // The picture may show a locked map, but the map to be played changes only for one that is
    // owned.
    EXPECT_EQ(GameR::mapManager->curMapIndex1, 2);
    EXPECT_TRUE(shown("UI Root/Map/Locked"));
    EXPECT_TRUE(shown("UI Root/Map/UnlockMapOne"));
    click("UI Root/Map/UnlockMapOne");
    // The click notes the map on display as the one to unlock. No balance was set up in this test,
    // and the map stays locked.
    EXPECT_EQ(GameR::mapManager->curUnlockMap, &fifth);
    EXPECT_FALSE(fifth.active);

    // Starting from here plays the previous map.
    setMode(GameMode::CompetitiveMode);
    // With the AWP owned in a mode without a defence check, the pre-battle screen has nothing to
    // show and loads at once.
    gun(GUNS::AWP).active = true;
    m.StartGame();
    ASSERT_TRUE(GameR::async);
    EXPECT_EQ(GameR::async->sceneName(), "map2");
    EXPECT_TRUE(shown(tj.upgradeTjUI.get()));

    // With one map owned the unlock-all offer shows.
    for (int i = 1; i < MapUI::kMaps; ++i) GameR::mapManager->GetMapByIndex(i)->active = false;
    // mapIndex is static and keeps its value between openings, so it is put back to the one map
    // still owned.
    MapUI::mapIndex = 1;
    m.ShowMap(true);
    EXPECT_TRUE(shown("UI Root/Map/UnlockAll"));
}

TEST_F(ModeSelectTest, UnlockBuysTheLockedMapShownForItsPrice) {
    MapUI& m = makeMap();
    steps(1, kFrame);
    MapR& fifth = *GameR::mapManager->GetMapByIndex(4);
    ASSERT_FALSE(fifth.active);
    m.ShowMap(true);
    runWipe(m);
    click("UI Root/Map/5Map");
    runWipe(m);
    // The price plus 1000, so exactly 1000 must remain whatever the map costs.
    player().setCoins(fifth.price + 1000);
    click("UI Root/Map/UnlockMapOne");
    EXPECT_TRUE(fifth.active);
    EXPECT_EQ(player().coins(), 1000);
    EXPECT_EQ(message(), "Buy Success, Spend " + std::to_string(fifth.price) + " Coins.");
    // Buying makes the map current straight away, without another click or wipe.
    EXPECT_EQ(GameR::mapManager->curMapIndex1, 5);
    EXPECT_FALSE(shown("UI Root/Map/Locked"));
    EXPECT_FALSE(shown("UI Root/Map/UnlockMapOne"));
    // Owned, it is not sold again.
    click("UI Root/Map/5Map");
    runWipe(m);
    // The balance would also be too low for a second purchase, so the unchanged 1000 goes together
    // with the hidden unlock button above.
    EXPECT_EQ(player().coins(), 1000);
}

TEST_F(ModeSelectTest, BackOnTheMapSelectionOpensTheLoadout) {
    MapUI& m = makeMap();
    steps(1, kFrame);
    m.ShowMap(true);
    // Buttons are ignored during a wipe, so the back button is clicked only once it has ended.
    runWipe(m);
    click("UI Root/Map/BackBtn");
    EXPECT_FALSE(shown("UI Root/Map"));
    EXPECT_TRUE(shown("UI Root/Loadout"));
    EXPECT_EQ(GameR::gameState, GameState::RECOMMANDEQUIPED);
}

TEST_F(ModeSelectTest, ZombieLevelsComeInPagesOfSeven) {
    struct Case {
        int reached, pages;
    };
    // Values on both sides of each page boundary: 7 levels fit one page and 8 need a second, 14
    // fit two and 15 need a third.
    const Case cases[] = {{1, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3}};
    LevelUI& levels = makeLevels();
    steps(1, kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        GameR::modeManager->zombieModeLevel(c.reached);
        // Called again on the same list with a different level reached, so the pages of the
        // previous call must not add to the new ones.
        levels.ShowLevel(true);
        EXPECT_EQ(GameR::gameState, GameState::LEVEL);
        EXPECT_EQ(levels.mapsArray.size(), static_cast<std::size_t>(c.pages));
        EXPECT_FALSE(shown("UI Root/Levels/Pages/Page"));
        for (int p = 0; p < c.pages; ++p) EXPECT_TRUE(shown("UI Root/Levels/Pages/" + std::to_string(p) + "MapSprite"));
        // Pages are named from 0, so the name with the page count itself must not exist. With 2
        // pages they are 0MapSprite and 1MapSprite.
        EXPECT_FALSE(w().find("UI Root/Levels/Pages/" + std::to_string(c.pages) + "MapSprite"));
        // The last page's last slot: open exactly when the reached level fills the page.
        const int last = c.pages * LevelUI::kLevelsPerPage;
        EXPECT_EQ(text(slot(c.pages - 1, 7) + "LevelNum"), std::to_string(last));
        // Level 7 reached opens slot 7 of the first page. Level 8 brings a second page whose last
        // slot is level 14, still locked.
        EXPECT_EQ(levelSprite(c.pages - 1, 7), c.reached >= last ? "LevelNormal" : "LevelLock");
    }
}

TEST_F(ModeSelectTest, OpenLevelsShowTheirStarsAndTheChosenOneCarriesTheMarker) {
    LevelUI& levels = makeLevels();
    steps(1, kFrame);
    setMode(GameMode::HostageRescue);  // a mode that keeps stars
    GameR::mapManager->curMapIndex1 = 2;
    // The last two arguments are level and stars: two stars for level 3, and three for level 1
    // below. The map is given as 1 here, counted from 0, for the current map 2.
    GameR::modeManager->setStars(GameMode::HostageRescue, 1, 3, 2);
    GameR::modeManager->setStars(GameMode::HostageRescue, 1, 1, 3);
    // Level 8 gives a second page on which only the first slot is open.
    GameR::modeManager->zombieModeLevel(8);
    ZombieQModeManager::curSelectLevel = 5;
    levels.ShowLevel(true);

    struct Stars {
        int level;
        bool left, mid, right;
    };
    // Stars fill from the left, so two of them light the left and middle ones. Level 2 has no
    // record and shows an empty trough, which still marks it as open.
    for (const Stars& s : {Stars{1, true, true, true}, Stars{2, false, false, false}, Stars{3, true, true, false}}) {
        SCOPED_TRACE(s.level);
        EXPECT_TRUE(shown(slot(0, s.level) + "StarTrough"));
        EXPECT_EQ(shown(slot(0, s.level) + "StarTrough/StarLeft"), s.left);
        EXPECT_EQ(shown(slot(0, s.level) + "StarTrough/StarMid"), s.mid);
        EXPECT_EQ(shown(slot(0, s.level) + "StarTrough/StarRight"), s.right);
    }
    // The chosen level's own picture is given the name NULL, and the marker is attached to it in
    // its place.
    EXPECT_EQ(levelSprite(0, 5), "NULL");
    EXPECT_EQ(levels.selected->parent(), w().find(slot(0, 5) + "LevelSprite"));
    EXPECT_EQ(levelSprite(1, 1), "LevelNormal");  // level 8
    // These are levels 9 to 14, above the level reached: they are locked and show no trough at
    // all.
    for (int i = 2; i <= 7; ++i) {
        EXPECT_EQ(levelSprite(1, i), "LevelLock") << i;
        EXPECT_FALSE(shown(slot(1, i) + "StarTrough")) << i;
    }

    // A locked level does nothing; an open one becomes the chosen level and its information opens.
    click(slot(1, 2) + "LevelSprite");
    // The choice must not move on a locked level, since the battle reads it to know what to play.
    EXPECT_EQ(ZombieQModeManager::curSelectLevel, 5);
    EXPECT_EQ(GameR::gameState, GameState::LEVEL);
    click(slot(0, 3) + "LevelSprite");
    EXPECT_EQ(ZombieQModeManager::curSelectLevel, 3);
    EXPECT_EQ(levelSprite(0, 3), "NULL");
    // The level chosen before gets its normal picture back, so only one slot carries the marker.
    EXPECT_EQ(levelSprite(0, 5), "LevelNormal");
    EXPECT_EQ(levels.selected->parent(), w().find(slot(0, 3) + "LevelSprite"));
    EXPECT_EQ(GameR::gameState, GameState::LEVELSELECT);
    EXPECT_TRUE(shown("UI Root/LevelInfo"));
}

TEST_F(ModeSelectTest, TheLevelInfoListsTheTargetsAndStartsOrReturnsToTheList) {
    // All three neighbours are needed: Close leads back to the list, and Start goes on to the
    // pre-battle screen.
    makeLevels();
    makeMap();
    UpgradeTjUI& tj = makePreBattle();
    steps(1, kFrame);
    LevelInfoUI& info = *LevelInfoUI::levelInfoUIScript;
    setMode(GameMode::ZombieMode);
    GameR::mapManager->curMapIndex1 = 4;
    GameR::modeManager->zombieModeLevel(10);
    ZombieQModeManager::curSelectLevel = 10;
    info.ShowLevelInfo();
    EXPECT_EQ(GameR::gameState, GameState::LEVELSELECT);
    EXPECT_EQ(text("UI Root/LevelInfo/Task1"), "Kill Zombies:12");
    EXPECT_EQ(text("UI Root/LevelInfo/Task2"), "Kill Medium Bosses:12");
    EXPECT_EQ(text("UI Root/LevelInfo/Task3"), "Kill Ultimate Bosses:2");
    // The title is the name of map 4, found at index 3 because the lookup counts from 0.
    EXPECT_EQ(text("UI Root/LevelInfo/Title"), GameR::mapManager->GetMapByIndex(3)->name);

    click("UI Root/LevelInfo/Close");
    EXPECT_EQ(GameR::gameState, GameState::LEVEL);
    EXPECT_FALSE(shown("UI Root/LevelInfo"));

    // Defence below the level reached: the pre-battle screen stays for the upgrade.
    info.ShowLevelInfo();
    click("UI Root/LevelInfo/Start");
    EXPECT_FALSE(shown("UI Root/LevelInfo"));
    EXPECT_EQ(GameR::gameState, GameState::UPGRADETJ);
    // The pre-battle screen remembers where it came from. LEVELSELECT is what lets its OK button
    // go on to the load in zombie mode.
    EXPECT_EQ(tj.preState, GameState::LEVELSELECT);
    EXPECT_FALSE(GameR::async);
}

TEST_F(ModeSelectTest, BackOnTheLevelListReturnsToTheMapSelectionAndDropsThePages) {
    LevelUI& levels = makeLevels();
    // The back button opens the map selection, so that screen has to exist first.
    makeMap();
    steps(1, kFrame);
    GameR::modeManager->zombieModeLevel(9);
    levels.ShowLevel(true);
    // Nine levels need two pages; without them the check that they are dropped would prove
    // nothing.
    ASSERT_EQ(levels.mapsArray.size(), 2u);
    click("UI Root/Levels/BackSprite");
    EXPECT_EQ(GameR::gameState, GameState::MAP);
    EXPECT_TRUE(shown("UI Root/Map"));
    EXPECT_FALSE(shown("UI Root/Levels"));
    EXPECT_TRUE(levels.mapsArray.empty());
    EXPECT_FALSE(w().find("UI Root/Levels/Pages/0MapSprite"));
    // The marker is kept for the next visit.
    ASSERT_TRUE(levels.selected);
    // The marker has moved back beside the page model. Left under a level's picture, it would have
    // gone with the dropped page.
    EXPECT_EQ(levels.selected->parent(), levels.mapSprite->parent());
}

TEST_F(ModeSelectTest, TheStandAloneMapTweenWipesOnceAFrameAndTakesOneChangeAtATime) {
    auto& tween = screen<MapTween>("Tween");
    tween.map = &sprite("Picture", ui, "map1");
    steps(1, kFrame);
    tween.MapChange4();
    tween.MapChange2();  // a wipe is running: ignored
    EXPECT_EQ(tween.mapName, "map4");
    int frames = 0;
    float lowest = 1;
    // bPress has the opposite sense to the map selection's: here it turns true when the wipe is
    // over. The limit of 100 frames ends a wipe that never finishes.
    while (!tween.bPress && frames < 100) {
        steps(1, kFrame);
        ++frames;
        // Sampled only while the old picture is up, so the lowest value belongs to the closing
        // half.
        if (tween.map->spriteName() == "map1") lowest = std::min(lowest, tween.map->fillAmount());
    }
    // The same steps as the map selection's wipe, one a frame.
    EXPECT_EQ(frames, 23);
    // The count of 23 is 13 closing and 10 opening steps, and the same 0.09 is left before the
    // swap.
    EXPECT_NEAR(lowest, 0.09f, 1e-4f);
    EXPECT_EQ(tween.map->spriteName(), "map4");
    EXPECT_EQ(tween.map->fillAmount(), 1);
    // Each change starts from the smallest step again.
    tween.MapChange2();
    EXPECT_FLOAT_EQ(tween.a, 0.01f);
    // Exactly 23 frames again. A step size carried over from the first wipe would change that
    // number.
    steps(23, kFrame);
    EXPECT_EQ(tween.map->spriteName(), "map2");
    EXPECT_TRUE(tween.bPress);
}

}  // namespace
