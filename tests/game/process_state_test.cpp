/*
 * Moves the game's static variables off their start values, calls one process-wide reset and
 * checks that the listed ones are back. Each row of the table is a name with two closures that
 * work on the real variable, so the table holds no copies of the statics. Three helpers build the
 * rows: one for plain values, one for handles to live targets and one for owning pointers. The
 * order matters: change everything, confirm each change, reset once, then look again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/Ads.h"
#include "bridge/AdsWL.h"
#include "bridge/GameImp.h"
#include "bridge/GameInterface.h"
#include "bridge/GameZk.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneManager.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameSoundResR.h"
#include "game/LevelState.h"
#include "game/LoadLevelUnDestroy.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"
#include "modes/GamePlayR.h"
#include "modes/GameResR.h"
#include "player/PlayerRManager.h"
#include "screens/AdjustGui.h"
#include "screens/BtnClick.h"
#include "screens/Exit.h"
#include "screens/GCountAndAiUI.h"
#include "screens/LevelS.h"
#include "screens/Loading.h"
#include "screens/Menu.h"
#include "screens/OverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayRateKor1.h"
#include "screens/PlayUI.h"
#include "screens/ShowMessage.h"
#include "screens/Store.h"
#include "screens/UIManager.h"
#include "screens/WpRecommend.h"
#include "tests/game/GameTest.h"

using gametest::GameTest;

namespace {

// One static: how to move it off its start value, and whether it is there.
struct Static {
    // Used only in failure messages; it is the one way to tell which row of the table failed.
    std::string name;
    // Changes the static itself when called, not when the row is built, so building the table
    // leaves the game untouched.
    std::function<void()> change;
    // Compares the static as it is at the time of the call, so the same closure serves before and
    // after the reset.
    std::function<bool()> atStart;
};

// T is deduced from all three arguments and they must agree. That is why the table writes
// int(GameState::MENU), 0.9f and std::string("StartBtn") instead of a bare enumerator, a double or
// a literal.
template <class T>
Static value(std::string name, T& v, T changed, T start) {
    // The static is captured by reference and the two values by copy, because the closures run
    // after this call has returned and its parameters are gone.
    return {std::move(name), [&v, changed] { v = changed; }, [&v, start] { return v == start; }};
}

// The target outlives the check, so an empty handle means the reset cleared it.
template <class T>
Static handle(std::string name, engine::Handle<T>& h, T& target) {
    // Both captures are references: the handle must be the game's own, and the target must be the
    // caller's object, since its address is what gets stored.
    return {std::move(name), [&h, &target] { h = &target; }, [&h] { return !h; }};
}

// Serves shared_ptr and unique_ptr alike. It takes a maker instead of a finished object because
// std::function needs a copyable closure, and one holding a unique_ptr could not be copied.
template <class T, class Make>
Static owned(std::string name, T& p, Make make) {
    // The object is made only when the change runs. From then on the static owns it, and an empty
    // pointer counts as the start value.
    return {std::move(name), [&p, make] { p = make(); }, [&p] { return !p; }};
}

// Live components for the published handles to point at.
struct Targets {
    // This one and the next each serve two rows, since two statics of different classes can
    // publish the same kind of registry.
    GameSoundResR soundRes;
    GameSoundResPlayR soundResPlay;
    GameResR res;
    LevelS level;
    Loading loading;
    Exit exit;
    GCountAndAiUI gCount;
    Menu menu;
    OverUI over;
    PauseUI pause;
    PlayRateKor1 playRate;
    PlayUI play;
    ShowMessage message;
    Store store;
    UIManager uiManager;
    WpRecommend recommend;
};

class ProcessStateTest : public GameTest {};

// Any static the game adds needs a row here: the test knows only what is listed and cannot notice
// a missing one.
TEST_F(ProcessStateTest, OneResetPutsEveryStaticOfTheGameBackToItsStartValue) {
    // Must stay alive through the last check. Were a target to die earlier, its handle could read
    // empty without the reset having done anything.
    Targets t;
    // Shared by the rows whose handle points at a whole object and not at a component.
    engine::Object& object = w().createObject("Held");
    // Start values are written out instead of being read from the statics first, so a default
    // changed in the game also shows up here. The changed value must differ from the start value
    // in every row; gStartCoolTime, for example, goes to 3 and must return to -100.
    const std::vector<Static> statics = {
        value("GameR::gameState", GameR::gameState, int(GameState::GAMEPLAY), int(GameState::MENU)),
        owned("GameR::async", GameR::async, [] { return std::make_shared<engine::SceneLoadOperation>(); }),
        value("GameR::bSound", GameR::bSound, false, true),
        value("GameR::sensitivityValue", GameR::sensitivityValue, 0.9f, 0.5f),
        value("GameR::smoothSpeed", GameR::smoothSpeed, 0.1f, 0.5f),
        value("GameR::fov", GameR::fov, 12.0f, 30.0f),
        value("GameR::fovmin", GameR::fovmin, 1.0f, 5.0f),
        value("GameR::fovmax", GameR::fovmax, 60.0f, 50.0f),
        owned("GameR::mapManager", GameR::mapManager, [] { return std::make_unique<MapManagerR>(); }),
        owned("GameR::weaponManager", GameR::weaponManager, [] { return std::make_unique<WeaponManagerR>(); }),
        owned("GameR::propManager", GameR::propManager, [] { return std::make_unique<PropManagerR>(); }),
        owned("GameR::modeManager", GameR::modeManager, [] { return std::make_unique<ModeManagerR>(); }),
        owned("GameManagerR::instance", GameManagerR::instance, [] { return std::make_unique<GameManagerR>(); }),
        handle("GameR::gameSoundRes", GameR::gameSoundRes, t.soundRes),
        handle("GamePlayR::gameSoundResPlay", GamePlayR::gameSoundResPlay, t.soundResPlay),
        handle("GamePlayR::gameRes", GamePlayR::gameRes, t.res),
        handle("GameSoundResPlayR::gameSoundResPlayR", GameSoundResPlayR::gameSoundResPlayR, t.soundResPlay),
        handle("GameSoundResR::gameSoundRes", GameSoundResR::gameSoundRes, t.soundRes),
        handle("LoadLevelUnDestroy::Instance", LoadLevelUnDestroy::Instance, object),
        owned("PlayerRManager::player", PlayerRManager::player, [] { return std::make_unique<PlayerR>(); }),
        handle("LevelS::levelScript", LevelS::levelScript, t.level),
        handle("Loading::loadScript", Loading::loadScript, t.loading),
        handle("Loading::loadObj", Loading::loadObj, object),
        value("Loading::preState", Loading::preState, int(GameState::GAMEPLAY), int(GameState::MENU)),
        value("AdjustGui::xScale", AdjustGui::xScale, 1.5f, 0.0f),
        value("AdjustGui::yScale", AdjustGui::yScale, 0.5f, 0.0f),
        value("BtnClick::btnName", BtnClick::btnName, std::string("StartBtn"), std::string()),
        value("BtnClick::btnname", BtnClick::btnname, std::string("StartBtn"), std::string()),
        value("BtnClick::enableClick", BtnClick::enableClick, false, true),
        handle("Exit::exitScript", Exit::exitScript, t.exit),
        handle("GCountAndAiUI::gCountAndAiUI", GCountAndAiUI::gCountAndAiUI, t.gCount),
        handle("GCountAndAiUI::settingGCAIUI", GCountAndAiUI::settingGCAIUI, object),
        handle("Menu::menuScript", Menu::menuScript, t.menu),
        handle("OverUI::overUIScript", OverUI::overUIScript, t.over),
        handle("PauseUI::pauseUIScript", PauseUI::pauseUIScript, t.pause),
        handle("PlayRateKor1::playRateScript", PlayRateKor1::playRateScript, t.playRate),
        handle("PlayUI::playUIScript", PlayUI::playUIScript, t.play),
        value("LevelState::gStartCoolTime", LevelState::gStartCoolTime, 3.0f, -100.0f),
        value("LevelState::gCoolTime", LevelState::gCoolTime, 2.0f, 10.0f),
        handle("ShowMessage::msg", ShowMessage::msg, t.message),
        handle("Store::storeScript", Store::storeScript, t.store),
        handle("UIManager::Instance", UIManager::Instance, t.uiManager),
        handle("WpRecommend::wpRecommendScript", WpRecommend::wpRecommendScript, t.recommend),
        value("Ads::bFirst", Ads::bFirst, false, true),
        value("Ads::LoadingAdsShowed", Ads::LoadingAdsShowed, true, false),
        value("AdsWL::bUpdateImageToBtn", AdsWL::bUpdateImageToBtn, true, false),
        owned("GameInterface::gameInterface", GameInterface::gameInterface,
              []() -> std::unique_ptr<GameInterface> { return std::make_unique<GameImp>(); }),
        value("GameZk::packageName", GameZk::packageName, std::string("com.example.other"), std::string("test")),
    };

    // All rows are changed before the reset, so a single call has to restore the whole set
    // together.
    for (const Static& s : statics) {
        s.change();
        // Without this check a row whose change does nothing would pass even if the reset skipped
        // that static. It is an ASSERT because the later result means nothing once one row has
        // failed to move.
        ASSERT_FALSE(s.atStart()) << s.name << " did not move off its start value";
    }
    // Called once and with no arguments, so the test depends on each static being known to
    // ProcessState and not on any list kept here.
    engine::ProcessState::resetAll();
    // EXPECT and not ASSERT, so one run names all the statics that were left behind.
    for (const Static& s : statics) EXPECT_TRUE(s.atStart()) << s.name << " is not back at its start value";
}

}  // namespace
