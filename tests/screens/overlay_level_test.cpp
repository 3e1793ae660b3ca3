// The in-play overlay of a real competitive level: a cleared wave blinks the
// next one in until it comes, and the level end shows one picture.
#include <gtest/gtest.h>

#include "../game/GameTest.h"
#include "enemies/RoleState.h"
#include "enemies/Terrorist.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "modes/GangsterQModeManager.h"
#include "player/PlayerRManager.h"
#include "player/ShotDispatch.h"
#include "screens/QDT.h"

namespace {

// A coarser step than the other overlay test uses, as a whole level runs here.
constexpr float kFrame = 1.0f / 30;

class OverlayLevel : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
        // Mode, map and enemy count are all set before the load, so the level starts with them.
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
        GangsterQModeManager::eCount = 12;  // more than one wave holds
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        seconds(1);
        ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
        ASSERT_TRUE(QDT::qdt);
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) {
            // Blood is refilled before every step so that enemy fire cannot end the level while a
            // test waits. The player is looked up anew each frame because it may not exist yet,
            // and it is left alone outside GAMEPLAY.
            if (PlayerR* p = PlayerRManager::player.get(); p && GameR::gameState == GameState::GAMEPLAY)
                p->blood = 1e6f;
            w().step(kFrame);
        }
    }
    // An empty handle counts as hidden, so an EXPECT_FALSE alone does not prove that the picture
    // exists; the matching EXPECT_TRUE for the same picture does.
    static bool shown(const engine::Handle<engine::Object>& o) { return o && o->activeSelf(); }
};

TEST_F(OverlayLevel, AClearedWaveBlinksTheNextInUntilItComes) {
    GangsterQModeManager* manager = w().findComponent<GangsterQModeManager>();
    ASSERT_TRUE(manager);
    ASSERT_GT(GangsterQModeManager::eCount, static_cast<int>(manager->gangstersList.size())) << "a second wave";
    // Walks a copy of the list, so a kill that changes gangstersList cannot invalidate the loop.
    for (const auto& g : std::vector(manager->gangstersList)) {
        Terrorist* t = g ? g->getComponent<Terrorist>() : nullptr;
        // Repeats the hit until the role state says Die, so the test does not depend on the damage
        // of one shot.
        while (t && t->roleState != RoleState::Die)
            shot::HitTarget(t->object(), shot::GunShot(shot::GunInHand(), false));
    }
    seconds(0.1f);
    engine::UiLabel* wave = QDT::qdt->wave.get();
    ASSERT_TRUE(wave);
    EXPECT_TRUE(wave->object().activeSelf());
    EXPECT_EQ(wave->text, "NEXT WAVE");
    const engine::Color first = wave->color;
    // Should span one colour change but not two, since a blink between two colours would then be
    // back at the first.
    seconds(0.35f);
    EXPECT_TRUE(wave->object().activeSelf());
    EXPECT_NE(wave->color, first) << "it blinks";

    seconds(3);
    EXPECT_EQ(GangsterQModeManager::curWave, 2);
    EXPECT_FALSE(wave->object().activeSelf()) << "the wave is here";
}

TEST_F(OverlayLevel, TheLevelEndShowsTheWinOrTheLossNeverBoth) {
    QDT& q = *QDT::qdt;
    q.ShowResult(true, true);
    EXPECT_TRUE(shown(q.win));
    EXPECT_FALSE(shown(q.lost));
    // Nothing hides the win in between, so this call has to switch it off itself.
    q.ShowResult(true, false);
    EXPECT_FALSE(shown(q.win)) << "no stale win beside the loss";
    EXPECT_TRUE(shown(q.lost));
    q.ShowResult(false, false);
    EXPECT_FALSE(shown(q.win));
    EXPECT_FALSE(shown(q.lost));
}

}  // namespace
