// The minimap on a real level: the display is a template of its own and
// names no player, yet the map follows the level's player rig on either
// path, and its markers follow the enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../game/GameTest.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/ShotHit.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "screens/MapCanvasController.h"
#include "screens/MapMarker.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

class MinimapLevel : public gametest::GameTest {
protected:
    // Map 1's competitive level on the chosen rig, as `zkgame play` chooses it before the first frame.
    void play(bool fps) {
        createRoot();
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(1);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        Object* rigs = w().find("PlayerRigs");
        ASSERT_TRUE(rigs);
        rigs->findChild("ArmPlayer")->setActive(!fps);
        rigs->findChild("FPSPlayer")->setActive(fps);
        seconds(1);
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) w().step(1.0f / 60);
    }
    // Every marker sits along its enemy's ground direction from the player, at the distance the
    // radar shows (the rim beyond it).
    void expectMarkersOnTheirEnemies(const MapCanvasController& map, const Vec3& player, int atLeast = 2) {
        int seen = 0;
        for (Object* o : w().findAllWithTag("Gangsters")) {
            const MapMarker* m = o->getComponent<MapMarker>();
            ASSERT_TRUE(m) << o->name() << " carries a marker";
            ASSERT_TRUE(m->markerImage) << o->name() << "'s marker is on the map";
            ASSERT_TRUE(m->isVisible()) << o->name();
            const Vec3 at = o->transform().position();
            const Vec2 ground{at.x - player.x, at.z - player.z};
            const float d = std::hypot(ground.x, ground.y);
            const float r = map.radarDistance * map.scale;
            const Vec2 want = ground / d * (map.innerMapRadius - m->markerSize / 2) * (std::min(d, r) / r);
            const Vec2 got = m->markerImage->getComponent<engine::CanvasRect>()->anchoredPosition;
            // The enemy may take one frame's step after its marker was placed.
            EXPECT_NEAR(got.x, want.x, 1.0f) << o->name();
            EXPECT_NEAR(got.y, want.y, 1.0f) << o->name();
            ++seen;
        }
        EXPECT_GE(seen, atLeast);
    }
};

TEST_F(MinimapLevel, TheMapFollowsThePlayerRigAndItsMarkersTheEnemies) {
    for (bool fps : {false, true}) {
        SCOPED_TRACE(fps ? "first-person rig" : "arm-model rig");
        engine::ProcessState::resetAll();
        restart();
        play(fps);
        ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
        MapCanvasController* map = MapCanvasController::Instance();
        ASSERT_TRUE(map);
        ASSERT_TRUE(map->playerTransform) << "the map found the level's player";
        // The map follows the body that walks, not a rig root left at the spawn point.
        const Object* chest = w().findWithTag("TowardTo");
        ASSERT_TRUE(chest);
        const Vec3 player = map->playerTransform->transform().position();
        EXPECT_NEAR(player.x, chest->transform().position().x, 0.3f);
        EXPECT_NEAR(player.z, chest->transform().position().z, 0.3f);

        // Every enemy shown, on the rim beyond the radar's reach.
        map->hideOutOfRadius = false;
        map->maxRadarDistance = 1000;
        seconds(0.1f);
        expectMarkersOnTheirEnemies(*map, map->playerTransform->transform().position());
        // An enemy brought close sits inside the map, at its share of the radius.
        Object* near = w().findAllWithTag("Gangsters").front();
        near->transform().setPosition(map->playerTransform->transform().position() + Vec3{4, 0, -3});
        seconds(1.0f / 60);
        expectMarkersOnTheirEnemies(*map, map->playerTransform->transform().position());
        // The enemies walk on: the markers go with them.
        seconds(3);
        expectMarkersOnTheirEnemies(*map, map->playerTransform->transform().position());

        // A shot enemy's body leaves the radar; the living stay on it.
        Object* shot = w().findAllWithTag("Gangsters").front();
        ShotTarget* target = shot->getComponent<ShotTarget>();
        ASSERT_NE(target, nullptr);
        const float power = GameR::weaponManager->GetCurSelectWeapon()->attackPower();
        for (int hit = 0; hit < 100 && shot->tag() == "Gangsters"; ++hit) target->TakeShot({power, true});
        ASSERT_EQ(shot->tag(), "GangstersDeath");
        seconds(0.1f);
        EXPECT_FALSE(shot->getComponent<MapMarker>()->isVisible());
        expectMarkersOnTheirEnemies(*map, map->playerTransform->transform().position(), 1);
    }
}

}  // namespace
