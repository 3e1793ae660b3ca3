/*
 * Runs the menu and level start-up with the real resources and checks what ends up in the game's
 * statics. The menu tests load scene "UI2", which builds the managers and the player once and
 * reuses them on later loads. The level tests use a LoadGame object that brings in the
 * \"GamePlay\" rig, whose registries then hand sounds and templates to the managers. World steps
 * separate creating an object from checking its effects.
 */
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/prefs/Prefs.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameSoundResR.h"
#include "game/MapManagerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GamePlayR.h"
#include "modes/GameResR.h"
#include "modes/LoadGame.h"
#include "player/PlayerRManager.h"
#include "tests/game/GameTest.h"

using engine::SceneManager;
using gametest::GameTest;

namespace {

class MenuSceneTest : public GameTest {};

TEST_F(MenuSceneTest, TheMenuSceneRunsTheRootAndASecondLoadBuildsNothingNew) {
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    ASSERT_TRUE(PlayerRManager::player);
    EXPECT_EQ(engine::Prefs::getInt("P.coins"), 15000);
    // Raw addresses are kept to prove identity: after the second load the same objects must be
    // there, not equal copies.
    const WeaponManagerR* weapons = GameR::weaponManager.get();
    const PlayerR* player = PlayerRManager::player.get();
    GameSoundResR* firstRegistry = GameR::gameSoundRes.get();
    ASSERT_TRUE(firstRegistry) << "the root fetches the registry of the object tagged \"Games\"";
    EXPECT_TRUE(firstRegistry->button);
    // Any amount other than the 15000 of a new profile would do; a player built afresh from that
    // seed would give itself away.
    PlayerRManager::player->coins(900);

    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    EXPECT_EQ(GameR::weaponManager.get(), weapons);
    EXPECT_EQ(PlayerRManager::player.get(), player);
    EXPECT_EQ(PlayerRManager::player->coins(), 900);
    EXPECT_TRUE(GameR::gameSoundRes);
    // Scene objects are replaced on each load while the managers live on, so the published handle
    // has to follow to the new registry.
    EXPECT_NE(GameR::gameSoundRes.get(), firstRegistry) << "the new scene's registry";
}

TEST_F(MenuSceneTest, ARestartReadsTheSavedProfileBack) {
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    // Changed through the live objects and never flushed here. The restart keeps only what was
    // saved, so these calls have to see to saving themselves.
    PlayerRManager::player->setCoins(4321);
    GameR::weaponManager->SetGunActive(6);
    GameR::weaponManager->EquipeGun(6);
    restart();
    ASSERT_TRUE(SceneManager::loadSceneNow("UI2"));
    EXPECT_EQ(PlayerRManager::player->coins(), 4321);
    EXPECT_TRUE(GameR::weaponManager->GetWeapon(6)->isActive());
    EXPECT_EQ(PlayerRManager::player->getCurSelectedMainGun(), 6);
}

class LevelSceneTest : public GameTest {
protected:
    // Loads the rig template from the resources, the same one a level uses.
    std::shared_ptr<engine::Template> rig() { return engine::Resources::load<engine::Template>("GamePlay"); }
    engine::Object& loader() {
        // Created unawake so that the template is in place before LoadGame wakes; the caller still
        // has to step the world.
        engine::Object& o = w().createObjectUnawake("LoadGame");
        o.addComponent<LoadGame>().game = rig();
        w().wake(o);
        return o;
    }
};

TEST_F(LevelSceneTest, TheRigIsBuiltOnceAndHandsItsTemplatesOver) {
    createRoot();
    w().createScene("map1", 1);
    // Low on purpose, so that the full health expected below cannot be a leftover.
    PlayerRManager::player->blood = 20;
    loader();
    w().step(0.02f);
    ASSERT_EQ(w().findAllWithTag("GamePlay").size(), 1u);
    engine::Object* games = w().findWithTag("Games");
    ASSERT_TRUE(games);
    GamePlayR* play = games->getComponent<GamePlayR>();
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->bGame);
    EXPECT_FALSE(play->bStartGame) << "the start was made";
    // Full health, and the level start adds the selected armour's power.
    const PropR* armor = GameR::propManager->getCurSelectedArmor();
    // Armour counts only when held. With a power of 20 the player starts at 120, or at plain 100
    // if the count is 0.
    EXPECT_EQ(PlayerRManager::player->blood, 100 + (armor->count > 0 ? armor->power : 0));
    EXPECT_EQ(GamePlayR::gameSoundResPlay.get(), games->getComponent<GameSoundResPlayR>());
    EXPECT_EQ(GamePlayR::gameRes.get(), games->getComponent<GameResR>());
    EXPECT_TRUE(GamePlayR::gameSoundResPlay->footStepClips.size() == 4u);

    // A second loader in the same level finds the rig and builds none.
    loader();
    // The step gives the second loader its chance to build; checking straight away could pass too
    // early.
    w().step(0.02f);
    EXPECT_EQ(w().findAllWithTag("GamePlay").size(), 1u);
}

TEST_F(LevelSceneTest, TheLevelTemplatesReachTheCatalogues) {
    createRoot();
    auto t = rig();
    // Kept unawake until the lists are filled and GamePlayR is added, so the components wake with
    // complete data.
    engine::Object& games = w().createObjectUnawake("Games");
    games.setTag("Games");
    engine::Object& mapObject = w().createObject("Map1");
    GameResR& res = games.addComponent<GameResR>();
    // Two entries fill indices 0 and 1. Weapon 1 gets the template and weapon 2, past the end of
    // the list, stays without one.
    res.weapons = {t, t};
    res.maps = {engine::Handle<engine::Object>(mapObject)};
    res.decoy = t;
    games.addComponent<GamePlayR>();
    w().wake(games);
    w().step(0.02f);
    EXPECT_EQ(GameR::weaponManager->GetWeapon(1)->getPref(), t);
    EXPECT_FALSE(GameR::weaponManager->GetWeapon(2)->getPref());
    // Maps and the decoy take the same route: entry 0 of the list goes to map 0, and the single
    // decoy template to the decoy prop.
    EXPECT_EQ(GameR::mapManager->GetMapByIndex(0)->getPref(), &mapObject);
    EXPECT_EQ(GameR::propManager->getDecoy()->getPref(), t);
}

TEST_F(LevelSceneTest, ALevelOpenedWithoutTheMenuStartsNothing) {
    // No createRoot before this, so there are no managers. The rig is still built, but bGame stays
    // false and the level does not begin.
    loader();
    w().step(0.02f);
    GamePlayR* play = w().findWithTag("Games")->getComponent<GamePlayR>();
    EXPECT_FALSE(play->bGame);
    EXPECT_FALSE(GameR::weaponManager);
}

}  // namespace
