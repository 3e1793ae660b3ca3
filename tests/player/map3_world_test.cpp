// Map 3's explosives and water as the level plays them on the first-person
// rig: a mine set off by what comes down on it and the barrel its blast sets
// off, each with its fire and its sound; the pond's moving surface.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameTest.h"
#include "app/LevelRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "player/ExplosiveObject.h"
#include "player/MineExplosion.h"
#include "player/PlayerRManager.h"

namespace {

using engine::Object;

constexpr float kFrame = 1.0f / 60;

class Map3World : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
        GameR::modeManager->setCurMode(GameMode::CompetitiveMode);
        GameR::mapManager->curMapIndex(3);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map3"));
        ASSERT_TRUE(app::chooseRig(w(), true));
        seconds(0.5f);
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) {
            // Only the world's objects are watched here: the player outlives the level's fights.
            if (PlayerR* p = PlayerRManager::player.get()) p->blood = 1e6f;
            w().step(kFrame);
        }
    }
    Object* world(const std::string& path) {
        Object* root = w().find("World");
        return root ? root->findChild(path) : nullptr;
    }
    // Particles of the explosive's fire in the air.
    int fire(const std::string& explosive) {
        Object* f = world(explosive + "/Blast/Fire");
        auto* ps = f ? f->getComponent<engine::ParticleSystem>() : nullptr;
        return ps ? ps->particleCount() : 0;
    }
    bool sounding(const std::string& explosive) {
        Object* o = world(explosive);
        auto* s = o ? o->getComponent<engine::AudioSource>() : nullptr;
        return s && s->isPlaying() && s->clipName() == "zExplosion";
    }
};

TEST_F(Map3World, AMineSetsOffTheBarrelBesideItAndEachShowsFireAndSoundsUntilItGoes) {
    Object* mine = world("Mine0");
    ASSERT_TRUE(mine);
    ASSERT_TRUE(world("Barrel2"));
    // A crate comes down beside the mine, on its far side from the barrel: a
    // rigid body in its trip sphere sets it off.
    Object& crate = w().createObject("Crate");
    crate.transform().setPosition(mine->transform().position() + engine::Vec3(0.8f, 2.5f, 0));
    crate.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    crate.addComponent<engine::RigidBody>();
    seconds(1.2f);
    ASSERT_TRUE(world("Mine0"));
    EXPECT_TRUE(mine->getComponent<MineExplosion>()->detonated);
    EXPECT_GT(fire("Mine0"), 0) << "the mine's fire is in the air";
    EXPECT_TRUE(sounding("Mine0"));

    // The blast reaches the barrel 1.2 m away; it goes off after its own delay.
    ASSERT_TRUE(world("Barrel2"));
    EXPECT_TRUE(world("Barrel2")->getComponent<ExplosiveObject>()->detonated);
    EXPECT_GT(fire("Barrel2"), 0) << "the barrel's fire is in the air";
    EXPECT_TRUE(sounding("Barrel2"));
    for (auto* r : world("Barrel2")->getComponentsInChildren<engine::Renderer>())
        EXPECT_FALSE(r->enabled()) << "the barrel itself is gone from sight";

    // Each leaves once its sound is over.
    seconds(3);
    EXPECT_FALSE(world("Mine0"));
    EXPECT_FALSE(world("Barrel2"));
}

TEST_F(Map3World, ThePondsSurfaceMovesItsWaves) {
    Object* surface = world("WaterSurface0");
    ASSERT_TRUE(surface);
    auto* r = surface->getComponent<engine::Renderer>();
    ASSERT_TRUE(r);
    engine::Material* m = r->sharedMaterial();
    ASSERT_TRUE(m) << "the surface has its water material";
    ASSERT_TRUE(m->hasProperty("_WaveOffset"));
    const engine::Vec4 before = m->getVector("_WaveOffset");
    seconds(1);
    const engine::Vec4 after = m->getVector("_WaveOffset");
    EXPECT_NE(before.x, after.x);
    EXPECT_NE(before.z, after.z);
}

}  // namespace
