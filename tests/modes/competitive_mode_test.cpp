// The competitive and knife modes on a small arena: waves, role quotas,
// the census after each death, the next wave and the win.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "enemies/Terrorist.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "modes/GameManagerR.h"
#include "modes/GangsterQModeManager.h"
#include "modes/ModeRoles.h"
#include "player/PlayerRManager.h"
#include "tests/enemies/ArenaTest.h"
#include "tests/game/GameTest.h"

namespace {

// Spawns waves of gangsters in a small arena, kills or re-roles them, and checks what the mode
// makes of it. A wave starts either through ModeRoles::Create, as a level does, or by calling
// CreateQGangsters on the manager the fixture adds. Targets, difficulty and results live in static
// members of GangsterQModeManager and LevelState, so a test sets eCount or ai before it spawns.
// Random draws are scripted where a test needs an exact wave, and world steps let the delayed
// CreateQG call come due.
class CompetitiveModeTest : public arena::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        addManager();
    }
    // Called again after restartWith, because the restarted arena needs a rig of its own and the
    // pointer must follow it.
    void addManager() {
        engine::Object& rig = w().createObject("Rig");
        manager = &rig.addComponent<GangsterQModeManager>();
        // One template in each list leaves a template draw a single choice.
        manager->gangsterAK47 = {arena::terroristTemplate(false)};
        manager->gangsterM4 = {arena::terroristTemplate(true)};
    }

    // Entries whose object is gone are skipped, but a dead gangster whose object remains is still
    // returned, so indices stay put after a kill.
    std::vector<Terrorist*> wave() const {
        std::vector<Terrorist*> out;
        for (const auto& o : manager->gangstersList)
            if (o) out.push_back(o->getComponent<Terrorist>());
        return out;
    }
    // Shoots until the role is Die, so tests need not know how many shots a gangster survives. One
    // that is already dead takes none.
    static void kill(Terrorist& t) {
        while (t.roleState != RoleState::Die) t.TakeShot(arena::gunShot(false));
    }
    // wave() returns its own vector, so the loop does not walk gangstersList while deaths are
    // being handled.
    void killWave() {
        for (Terrorist* t : wave()) kill(*t);
    }
    // The small margin absorbs rounding in the summed steps: 0.2 gives steps at 0 and 0.1, and a
    // sum that lands just under 0.2 does not add a third.
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.1f) w().step(0.1f);
    }

    GangsterQModeManager* manager = nullptr;
};

TEST_F(CompetitiveModeTest, TwoToKillMeansOneWaveOfTwoAndTheSecondKillWins) {
    GangsterQModeManager::eCount = 2;
    // A leftover count, so that reading 0 after the start proves a reset.
    PlayerRManager::player->shoothited = 9;
    ModeRoles::Create(GameR::modeManager->curMode);
    EXPECT_EQ(GangsterQModeManager::curWave, 1);
    ASSERT_EQ(wave().size(), 2u);
    EXPECT_EQ(PlayerRManager::player->shoothited, 0);
    // Pairs of x and z; two gangsters on one point would collapse into one entry.
    std::set<std::tuple<float, float>> at;
    for (Terrorist* t : wave()) at.insert({t->transform().position().x, t->transform().position().z});
    EXPECT_EQ(at.size(), 2u) << "two gangsters share a point";
    kill(*wave()[0]);
    EXPECT_FALSE(LevelState::over);
    // Index 1 is still the second gangster, since the first keeps its place in the list after
    // dying.
    kill(*wave()[1]);
    EXPECT_TRUE(LevelState::over);
    EXPECT_TRUE(LevelState::won);
    EXPECT_EQ(GangsterQModeManager::killedCount, 2);
    EXPECT_FALSE(manager->isInvoking("CreateQG"));
}

TEST_F(CompetitiveModeTest, NextWaveComesThreeSecondsAfterTheLastKillWithWhatIsLeftToKill) {
    GangsterQModeManager::eCount = 7;
    engine::Random::scriptInts({5});  // a first wave of five
    manager->CreateQGangsters();
    ASSERT_EQ(wave().size(), 5u);
    killWave();
    EXPECT_FALSE(LevelState::over);
    // 2.9 seconds and then 0.2 more bracket the three-second delay: no wave yet at 2.9, the second
    // one by 3.1.
    seconds(2.9f);
    EXPECT_EQ(GangsterQModeManager::curWave, 1);
    seconds(0.2f);
    EXPECT_EQ(GangsterQModeManager::curWave, 2);
    EXPECT_EQ(wave().size(), 2u);  // 7 − 5 left, whatever the drawn size
    killWave();
    EXPECT_TRUE(LevelState::won);
}

TEST_F(CompetitiveModeTest, AWaveRequestedBeforeTheLevelEndedDoesNotCome) {
    GangsterQModeManager::eCount = 9;
    manager->CreateQGangsters();
    // Nine to kill must leave some over after the first wave, or no call would be pending and the
    // rest would prove nothing.
    killWave();
    ASSERT_TRUE(manager->isInvoking("CreateQG"));
    LevelState::over = true;  // the player died meanwhile
    // Four seconds is past the three-second delay, so the pending call has had its turn.
    seconds(4);
    EXPECT_EQ(GangsterQModeManager::curWave, 1);
    // Nor does a later census win the ended level or ask for another wave.
    manager->CheckQGangsters();
    EXPECT_FALSE(LevelState::won);
    EXPECT_FALSE(manager->isInvoking("CreateQG"));
}

TEST_F(CompetitiveModeTest, CensusCountsHeldRolesAndQuotasFillTheRestInSpawnOrder) {
    // Far above the five spawned, so the one death below cannot complete the target.
    GangsterQModeManager::eCount = 50;
    engine::Random::scriptInts({5});
    manager->CreateQGangsters();
    std::vector<Terrorist*> g = wave();
    ASSERT_EQ(g.size(), 5u);
    // A sixth entry whose object is gone is skipped.
    engine::Object& gone = w().createObject("Gone");
    // Listed while alive and destroyed afterwards, which leaves an empty handle in the list.
    manager->gangstersList.emplace_back(gone);
    w().destroyImmediate(gone);
    const int states[] = {RoleState::Fighting, RoleState::Idle, RoleState::Idle, RoleState::Die, RoleState::Hide};
    for (std::size_t i = 0; i < g.size(); ++i) g[i]->SetRoleState(states[i]);
    // One of two fighters, none of one walker and one of one hider are already held, so the first
    // idle gangster becomes a fighter and the second a walker.
    manager->fightingGCount = 2;
    manager->randomWalkGCount = 1;
    manager->hideGCount = 1;
    manager->CheckQGangsters();
    const int expected[] = {RoleState::Fighting, RoleState::Fighting, RoleState::RandomWalk, RoleState::Die,
                            RoleState::Hide};
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_EQ(g[i]->roleState, expected[i]) << i;
    // Four of the five still live, so the wave is not cleared.
    EXPECT_FALSE(manager->isInvoking("CreateQG"));
}

TEST_F(CompetitiveModeTest, RoleQuotasFollowTheDifficulty) {
    struct Case {
        int ai;
        // Scripted draws, counted in gangsters with the fraction dropped: 3.9 and 2.1 give 3
        // fighters and 2 walkers, which uses up the wave of five.
        std::initializer_list<float> floats;
        int fighting, walking, hiding;
    };
    const Case cases[] = {
        {1, {1.1f, 1.2f, 1.2f}, 1, 1, 1},    // ai 1: every quota is 1
        {100, {3.9f, 2.1f, 1.5f}, 3, 2, 0},  // the hide quota keeps its last value: nothing left
        {100, {5.0f}, 5, 0, 0},
    };
    GangsterQModeManager::eCount = 50;
    for (const Case& c : cases) {
        GangsterQModeManager::ai = c.ai;
        // A quota with nobody left for it is not written, so without this reset the 1 from the
        // first case would show up in the later ones.
        manager->randomWalkGCount = 0;
        manager->hideGCount = 0;
        engine::Random::scriptInts({5});
        engine::Random::scriptFloats(c.floats);
        manager->CreateQGangsters();
        EXPECT_EQ(manager->fightingGCount, c.fighting) << c.ai;
        EXPECT_EQ(manager->randomWalkGCount, c.walking) << c.ai;
        EXPECT_EQ(manager->hideGCount, c.hiding) << c.ai;
        // Drops draws the case did not use, so they cannot leak into the next one.
        engine::Random::clearScript();
        if (c.ai == 1) {
            // One of each role; the other two keep their start state.
            int held[RoleState::SeekHostage + 1] = {};
            // The role state is the index, so the array has to reach the highest state a gangster
            // may hold.
            for (Terrorist* t : wave()) held[t->roleState] += 1;
            EXPECT_EQ(held[RoleState::Fighting], 1);
            EXPECT_EQ(held[RoleState::RandomWalk], 1);
            EXPECT_EQ(held[RoleState::Hide], 1);
            EXPECT_EQ(held[RoleState::Idle], 2);
        }
    }
}

TEST_F(CompetitiveModeTest, AWaveTakesNoMorePointsThanTheMapHas) {
    arena::Layout two;
    two.freePoints = {{-4, 0, -8}, {4, 0, -8}};
    restartWith(two);
    addManager();
    GangsterQModeManager::eCount = 10;
    // Both the target of ten and the draw of five exceed the two points, so only the points can
    // limit the wave.
    engine::Random::scriptInts({5});
    manager->CreateQGangsters();
    ASSERT_EQ(wave().size(), 2u);
    // The points share z and differ in x, so x alone tells them apart.
    EXPECT_NE(wave()[0]->transform().position().x, wave()[1]->transform().position().x);
}

TEST_F(CompetitiveModeTest, KnifeModePutsTheSubGunInHandAndArmsGangstersWithKnifeNumbers) {
    GameR::modeManager->curMode = GameMode::KnifeMode;
    // The gun in hand differs from the chosen sub gun, so the switch from 1 to 2 is visible.
    PlayerRManager::player->curSelectedSubGun = 2;
    PlayerRManager::player->curSelectedGun = 1;
    GangsterQModeManager::ai = 50;
    ModeRoles::Create(GameR::modeManager->curMode);
    EXPECT_EQ(PlayerRManager::player->curSelectedGun, 2);
    ASSERT_FALSE(wave().empty());
    for (Terrorist* t : wave()) {
        EXPECT_FLOAT_EQ(t->attackTimeInterval, 0.3f);
        EXPECT_FLOAT_EQ(t->hitPlayRandom, 0.5f);
        // No draw is scripted here, so the force is held to its bounds, 10 and 24 included.
        EXPECT_GE(t->attackforce, 10);
        EXPECT_LE(t->attackforce, 24);
    }
}

TEST_F(CompetitiveModeTest, OtherModesSpawnNoGangsters) {
    GameR::modeManager->curMode = GameMode::ZombieMode;
    manager->CreateQGangsters();
    EXPECT_TRUE(wave().empty());
    // The wave number reads 1 even though the list is empty.
    EXPECT_EQ(GangsterQModeManager::curWave, 1);
}

}  // namespace
