// The arm-model rig's weapon sounds as the assets author them: every held
// model carries a sound controller that answers the reload the controller
// broadcasts, and the starting model's reload chain plays in time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayerTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/io/Files.h"
#include "game/GameR.h"
#include "player/PlayerRManager.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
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
};

TEST_F(ArmSoundsTest, EveryHeldModelAnswersTheReloadWithItsMagazineSound) {
    const std::filesystem::path dir = engine::Files::assetDir() / "resources" / "Player" / "Arms";
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".template.json")) continue;
        const std::string model = file.substr(0, file.size() - std::string(".template.json").size());
        auto tmpl = engine::Resources::load<engine::Template>("Player/Arms/" + model);
        ASSERT_TRUE(tmpl) << model;
        engine::Object& o = engine::instantiate(*tmpl);
        auto* sounds = o.getComponent<WeaponSoundController>();
        if (model == "v_grenade") {
            EXPECT_EQ(sounds, nullptr);  // a grenade has no magazine or bolt
            w().destroy(o);
            continue;
        }
        ASSERT_NE(sounds, nullptr) << model;
        ASSERT_TRUE(sounds->clipout) << model;
        audio().clearPlays();
        o.broadcastMessage("ClipSound");
        frames(1);
        const auto heard = heardFrom(o.name());
        ASSERT_FALSE(heard.empty()) << model;
        EXPECT_EQ(heard.front(), sounds->clipout->name) << model;
        ++models;
        w().destroy(o);
        frames(1);
    }
    EXPECT_GT(models, 0);
}

TEST_F(ArmSoundsTest, TheStartingModelsReloadChainPlaysInTime) {
    physicstest::addGround(w());
    engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
    engine::Object& p = engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
    auto* pm = p.getComponent<PlayerRManager>();
    frames(2);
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
    physicstest::addGround(w());
    engine::instantiate(*engine::Resources::load<engine::Template>("GamePlay"));
    engine::Object& p = engine::instantiate(*engine::Resources::load<engine::Template>("Player/ArmPlayer"));
    auto* pm = p.getComponent<PlayerRManager>();
    frames(2);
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
