// The countdown of the timed modes on a real level, for the first level of the
// process and for the same level again by the level end's "Restart": each
// counts down from its own time limit and ends at it with "TIME UP". Under the
// gun-for-coins panel the count holds; the panel shows the offered gun. The
// display's gift button and its grenade counter on the same level.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameTest.h"
#include "enemies/GangsterManagerS.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/WeaponManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "player/PlayerRManager.h"
#include "screens/ModeCounters.h"
#include "screens/OverUI.h"
#include "screens/TJWpUI.h"

namespace {

using engine::Object;

constexpr float kFrame = 1.0f / 30;

class CountdownLevel : public gametest::GameTest {
protected:
    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) {
            // The player stands where the level put it and lives: only the time ends the level.
            if (PlayerR* p = PlayerRManager::player.get(); p && GameR::gameState == GameState::GAMEPLAY)
                p->blood = 1e6f;
            w().step(kFrame);
        }
    }
    template <class P>
    bool stepUntil(P done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            seconds(kFrame);
        }
        return done();
    }
    std::string label(const std::string& path) {
        auto& ui = w().system<engine::UiSystem>();
        return ui.find<engine::UiLabel>(path).text;
    }
    bool shown(const std::string& button) {
        for (Object* o : w().allObjects(false))
            if (o->name() == button && o->activeInHierarchy()) return true;
        return false;
    }
    void click(const std::string& button) {
        w().system<engine::UiSystem>().click(button);
        seconds(kFrame);
    }
    // Counts down from `limit`, then ends at it. The weapon offer may hold the level first (from the
    // second level ever played on, 0.5 s in): its exit shows after 3 s.
    void expectItsOwnCountdown(int limit) {
        ASSERT_TRUE(stepUntil([] { return GameR::gameState == GameState::GAMEPLAY; }, 10));
        seconds(0.6f);
        if (engine::Time::timeScale() == 0) {
            ASSERT_TRUE(stepUntil([&] { return shown("BtnExit"); }, 5));
            click("BtnExit");
        }
        const int first = std::stoi(label("PlayUI/lefttop/Time/Label"));
        EXPECT_GE(first, limit - 2);
        EXPECT_LE(first, limit);
        seconds(5);
        const int later = std::stoi(label("PlayUI/lefttop/Time/Label"));
        EXPECT_LE(later, first - 5);
        EXPECT_GE(later, first - 6);
        ASSERT_TRUE(stepUntil([&] { return label("Over/Result") == "TIME UP"; }, static_cast<float>(limit)));
    }
};

TEST_F(CountdownLevel, EveryTimedLevelOfTheProcessCountsDownAndEndsAtItsTime) {
    struct Case {
        const char* name;
        int mode;
        int limit;  // level 1
    };
    const Case cases[] = {
        {"hostage rescue", GameMode::HostageRescue, 50},
        {"break bomb", GameMode::BreakBomb, 70},
        {"sniper", GameMode::SniperMode, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ProcessState::resetAll();
        restart();
        createRoot();
        GameR::modeManager->setCurMode(c.mode);
        GameR::mapManager->curMapIndex(1);
        if (int* level = ModeCounters::CurSelectLevel(c.mode)) *level = 1;
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        expectItsOwnCountdown(c.limit);
        // The same level again, in the same process.
        ASSERT_TRUE(stepUntil([&] { return shown("RestartBtn"); }, 10));
        click("RestartBtn");
        expectItsOwnCountdown(c.limit);
    }
}

TEST_F(CountdownLevel, TheCountHoldsUnderTheGunPanelWhichShowsTheOfferedGun) {
    createRoot();
    GameR::modeManager->setCurMode(GameMode::HostageRescue);
    GameR::mapManager->curMapIndex(1);
    if (int* level = ModeCounters::CurSelectLevel(GameMode::HostageRescue)) *level = 1;
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
    ASSERT_TRUE(stepUntil([] { return GameR::gameState == GameState::GAMEPLAY; }, 10));
    seconds(2);
    const int before = std::stoi(label("PlayUI/lefttop/Time/Label"));

    click("RecommandWP");
    ASSERT_EQ(GameR::gameState, GameState::WPTJ);
    // The picture is the offered gun's, from the gun pictures.
    auto& gun = w().system<engine::UiSystem>().find<engine::UiSprite>("TJWpUI/Panel/Gun");
    const WeaponR* offered = GameR::weaponManager->GetWeapon(TJWpUI::tJWpUIScript->curTjWeapon);
    ASSERT_TRUE(offered);
    EXPECT_EQ(gun.spriteName(), offered->spriteName);
    EXPECT_TRUE(gun.nativeSize(offered->spriteName)) << "the picture's atlas has the gun";

    // A minute over the panel (longer than the whole limit) costs the level nothing.
    seconds(60);
    click("OK");
    ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
    seconds(1.5f);
    EXPECT_FALSE(OverUI::overUIScript->IsGameOver());
    const int after = std::stoi(label("PlayUI/lefttop/Time/Label"));
    EXPECT_LE(after, before);
    EXPECT_GE(after, before - 3);
}

TEST_F(CountdownLevel, TheGiftButtonOpensTheGiftOverTheLevelAndTheGrenadeInHandIsCountedAsTheButtonCountsIt) {
    createRoot();
    GameR::modeManager->setCurMode(GameMode::HostageRescue);
    GameR::mapManager->curMapIndex(1);
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
    ASSERT_TRUE(stepUntil([] { return GameR::gameState == GameState::GAMEPLAY; }, 10));

    click("NewGift");
    EXPECT_EQ(GameR::gameState, GameState::NEWPGIFT);
    EXPECT_TRUE(shown("Get"));
    click("Close");
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_FALSE(shown("Get"));

    click("GenageBtn");
    const std::string grenades = label("PlayUI/leftbottom/GenageBtn/Label");
    EXPECT_EQ(grenades, "X3");
    EXPECT_EQ(label("PlayUI/rightbottom/ClipCount/Label"), grenades);
}

}  // namespace
