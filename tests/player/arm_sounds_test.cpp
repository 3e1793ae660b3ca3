// The arm-model rig's weapon sounds as the assets author them: every gun's
// held model carries a sound controller that answers the shot and the reload
// the controller broadcasts, and the starting model's reload chain plays in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlayerTest.h"
#include "ShotCases.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/PlayerRManager.h"
#include "player/WeaponSoundController.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace {

class ArmSoundsTest : public playertest::PlayerTest {
protected:
    engine::AudioSystem& audio() { return w().system<engine::AudioSystem>(); }
    // The clip names the model's channel played, in order.
    std::vector<std::string> heardFrom(const std::string& object) {
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : audio().plays())
            if (p.source == object) out.push_back(p.clip);
        return out;
    }
    // The level's rig on flat ground, as a level sets it up before its start.
    PlayerRManager* armRig() {
        physicstest::addGround(w());
        engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
        engine::Object& p = engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
        auto* pm = p.getComponent<PlayerRManager>();
        frames(2);
        return pm;
    }
};

// Every gun of the catalogue, held on the rig: its model's controller answers
// the fire button with its own shot and the reload with its own magazine
// sound, and its whole reload chain has played by the time the gun is ready
// again. Over the catalogue all sixteen controllers are held.
TEST_F(ArmSoundsTest, EveryGunsModelSoundsItsShotAndAReloadThatFitsItsClip) {
    auto* pm = armRig();
    pm->InitPlayer({0, 0, 0});
    WeaponManagerR& wm = *GameR::weaponManager;
    // Steps until the held gun is ready (the draw or reload clip has ended); the game time then.
    auto ready = [&] {
        for (int i = 0; i < 600 && !pm->enableShoot; ++i) frames(1);
        EXPECT_TRUE(pm->enableShoot);
        return w().clock().time;
    };
    std::set<std::string> held;
    for (int gun = 0; gun < static_cast<int>(wm.weapons.size()); ++gun) {
        WeaponR& rec = *wm.weapons[gun];
        rec.bullets = 5;
        rec.clips = 2;
        wm.EquipeGun(gun);
        pm->HoldCurrentGun();
        ready();
        engine::Object* model = pm->gunObject.get();
        ASSERT_TRUE(model) << rec.name;
        const std::string name = model->name();
        ASSERT_EQ(model->getComponents<WeaponSoundController>().size(), 1u) << name;
        const auto* sounds = model->getComponent<WeaponSoundController>();
        held.insert(sounds->classInfo().name);
        const bool knife = dynamic_cast<const KnifeSoundController*>(sounds) != nullptr;

        audio().clearPlays();
        pm->shoot();
        frames(1);
        auto heard = heardFrom(name);
        ASSERT_FALSE(heard.empty()) << name << ": no shot";
        if (knife) {
            EXPECT_TRUE(std::any_of(sounds->shoot.begin(), sounds->shoot.end(),
                                    [&](const auto& c) { return c && c->name == heard.front(); }))
                << name << " threw with " << heard.front();
            // Nothing in reach of the knife button: the miss.
            audio().clearPlays();
            pm->DoKnifeShoot();
            frames(1);
            heard = heardFrom(name);
            ASSERT_FALSE(heard.empty()) << name;
            EXPECT_EQ(heard.front(), sounds->shootEmpty->name) << name;
            continue;  // the grenade has no magazine
        }
        ASSERT_TRUE(sounds->Shoot) << name;
        EXPECT_EQ(heard.front(), sounds->Shoot->name) << name;

        frames(150);  // the shot's bolt sounds are over
        ready();
        audio().clearPlays();
        // Over the sixteen guns the rig's level runs out of time and ends:
        // the reload is asked for back in play, where the button acts.
        playertest::backToPlay();
        const double start = w().clock().time;
        ASSERT_TRUE(pm->ReloadGun(true)) << name;
        frames(2);
        const double done = ready();
        frames(300);  // anything the chain still had to play
        std::vector<std::pair<double, std::string>> reload;
        for (const engine::AudioPlay& a : audio().plays())
            if (a.source == name) reload.emplace_back(a.time - start, a.clip);
        ASSERT_GE(reload.size(), 2u) << name << ": a magazine out and in";
        ASSERT_TRUE(sounds->clipout) << name;
        EXPECT_EQ(reload.front().second, sounds->clipout->name) << name;
        EXPECT_LE(reload.back().first, done - start + 1e-6)
            << name << ": " << reload.back().second << " after the reload clip ended";
    }
    EXPECT_EQ(held.size(), 16u);
}

TEST_F(ArmSoundsTest, TheStartingModelsReloadChainPlaysInTime) {
    auto* pm = armRig();
    WeaponR* gun = GameR::weaponManager->GetCurSelectWeapon();
    gun->bullets = 3;
    gun->clips = 2;
    audio().clearPlays();
    pm->InitPlayer({0, 0, 0});  // draws the gun: its bolt sounds
    frames(1);
    ASSERT_FALSE(heardFrom("v_acr").empty());
    EXPECT_EQ(heardFrom("v_acr").front(), "rifleBoltpull");
    frames(60);  // the draw has ended
    audio().clearPlays();
    const double start = w().clock().time;
    ASSERT_TRUE(pm->ReloadGun(true));
    frames(90);
    std::vector<std::pair<double, std::string>> heard;
    for (const engine::AudioPlay& a : audio().plays())
        if (a.source == "v_acr") heard.emplace_back(a.time - start, a.clip);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].second, "m4clipout");
    EXPECT_NEAR(heard[0].first, 0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(heard[1].second, "m4clipin");
    EXPECT_NEAR(heard[1].first, 0.9, 1.0 / 60 + 1e-6);
}

TEST_F(ArmSoundsTest, AShotSoundsFromTheHeldModel) {
    auto* pm = armRig();
    pm->InitPlayer({0, 0, 0});
    frames(60);  // the draw has ended
    auto* sounds = w().find("v_acr")->getComponent<WeaponSoundController>();
    ASSERT_TRUE(sounds && sounds->Shoot);
    audio().clearPlays();
    pm->doShoot();
    frames(1);
    const auto heard = heardFrom("v_acr");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), sounds->Shoot->name);
}

}  // namespace
