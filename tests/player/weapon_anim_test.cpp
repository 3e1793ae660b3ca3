/*
 * Drives the first-person weapon models through drawing, firing and reloading and watches when
 * they report that the gun may shoot again. The driver plays clips on its own object, and its
 * reports arrive at a recorder on the parent, where the tests count them. Drawing also writes the
 * weapon's firing interval, derived from the length of the shot clip. Times are turned into frames
 * at 60 per second, with a few frames of slack around the moment a clip ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTest.h"
#include "Recorder.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/PlayerRManager.h"
#include "player/WeaponAnimR.h"

using playertest::Recorder;

namespace {

// Clip lengths in seconds. The expected intervals and frame counts are worked out from them, so
// changing one moves both.
constexpr float kShot = 0.5f, kDraw = 0.8f, kReload = 2.0f;

// Builds one weapon model at a time; reports points at the recorder of the model built last.
class WeaponAnimTest : public playertest::PlayerTest {
protected:
    // A controller object hearing the reports, with a weapon model below it.
    template <class Driver = WeaponAnimR>
    Driver& model(const std::string& name, int gun) {
        // The selected gun is set before the driver exists, and it has to match the number later
        // given to record().
        PlayerRManager::player->curSelectedGun = gun;
        engine::Object& owner = w().createObject("Controller");
        reports = &owner.addComponent<Recorder>();
        engine::Object& m = w().createObject(name, &owner);
        auto& anim = m.addComponent<engine::Animation>();
        anim.playOnCreate = false;
        for (auto [clip, length] : {std::pair{"idle", 1.0f},
                                    {"draw", kDraw},
                                    {"deploy", 0.7f},
                                    {"reload", kReload},
                                    {"shoot1", kShot},
                                    {"pullpin", 0.6f},
                                    {"throw", 0.5f},
                                    {"shootfast", 0.3f}})
            anim.addClip(engine::AnimationClip::make(clip, length));
        // Added after the clips, so the driver finds them in place from its creation on.
        return m.addComponent<Driver>();
    }
    // Counts over the recorder's whole life, so the expected numbers grow by one per finished
    // action and do not start again at 0.
    int readiness() const {
        return static_cast<int>(std::count(reports->calls.begin(), reports->calls.end(), "setShoot true"));
    }
    WeaponR& record(int gun) { return *GameR::weaponManager->GetWeapon(gun); }

    Recorder* reports = nullptr;
};

TEST_F(WeaponAnimTest, DrawReloadAndShotEachEndInOneReadinessReport) {
    auto& driver = model("v_ak47", 14);
    driver.draw();
    // Written by draw() itself, before any frame: 0.5 * 0.22 = 0.11 s.
    EXPECT_FLOAT_EQ(record(14).shootingInterval, kShot * 0.22f);
    // 45 of the draw clip's 48 frames; the six that follow carry it past its end.
    frames(static_cast<int>(kDraw * 60) - 3);
    EXPECT_EQ(readiness(), 0) << "not before the draw clip ends";
    frames(6);
    EXPECT_EQ(readiness(), 1);

    driver.reload();
    frames(static_cast<int>(kReload * 60) + 3);
    EXPECT_EQ(readiness(), 2);

    driver.shoot1();
    frames(10);
    driver.shoot1();  // a second shot restarts the clip
    // 37 frames after the first shot but 27 after the second. The clip lasts 30, so a report still
    // pending from the first shot would already have been counted.
    frames(static_cast<int>(kShot * 60) - 3);
    EXPECT_EQ(readiness(), 2);
    frames(6);
    EXPECT_EQ(readiness(), 3);
    frames(60);
    EXPECT_EQ(readiness(), 3) << "reported once per clip";
}

// v_sfgun appears with both drivers: the plain one gives 0.5 * 0.22 = 0.11 s, SniperAnim 0.5 *
// 0.11 = 0.055 s. v_m249_para has a fixed 0.067 s that does not depend on the shot clip.
TEST_F(WeaponAnimTest, FireIntervalDependsOnTheDriverAndTheModelName) {
    struct Case {
        const char* model;
        bool sniper;
        float interval;
    };
    const Case cases[] = {
        {"v_sfgun", false, kShot * 0.22f},      {"v_m249_para", true, 0.067f},  {"v_sfgun", true, kShot * 0.11f},
        {"v_spas12ex2_2", true, kShot * 0.66f}, {"v_awp", true, kShot * 0.22f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        fresh();
        if (c.sniper) model<SniperAnim>(c.model, 6).draw();
        else model(c.model, 6).draw();
        EXPECT_FLOAT_EQ(record(6).shootingInterval, c.interval);
    }
}

TEST_F(WeaponAnimTest, GrenadePullsThrowsDeploysAndReportsWhenDeployed) {
    auto& driver = model("v_grenade", WeaponAnimR::kGrenadeGun);
    auto* anim = driver.getComponent<engine::Animation>();
    driver.shoot1();
    EXPECT_TRUE(anim->isPlaying("pullpin"));
    frames(37);  // 0.6 s
    EXPECT_TRUE(anim->isPlaying("throw"));
    frames(31);  // 0.5 s
    EXPECT_TRUE(anim->isPlaying("deploy"));
    EXPECT_EQ(readiness(), 0);
    // 45 frames are 0.75 s, just past the 0.7 s deploy clip. The single report comes after that
    // last clip, none after the pin or the throw.
    frames(45);
    EXPECT_EQ(readiness(), 1);

    // A reload request with the grenade in hand reports at once.
    driver.reload();
    // One frame is enough, where the reload clip would take 120.
    frames(1);
    EXPECT_EQ(readiness(), 2);
}

TEST_F(WeaponAnimTest, ShellByShellReloadInsertsTwiceAndReportsAfterTheBolt) {
    auto& driver = model("v_m3", WeaponAnimR::kShellReloadGun);
    driver.reload();
    frames(40);  // 0.67 s
    EXPECT_EQ(std::count(reports->calls.begin(), reports->calls.end(), "InsertshellSound"), 2);
    frames(80);  // past the reload clip, before the bolt
    // About 2 s have passed, the length of the reload clip, so its end is not what reports
    // readiness in this kind of reload.
    EXPECT_EQ(readiness(), 0);
    frames(15);  // 1.5 s: the bolt
    EXPECT_NE(std::find(reports->calls.begin(), reports->calls.end(), "BoltpullSound"), reports->calls.end());
    frames(130);
    EXPECT_EQ(readiness(), 1);
}

}  // namespace
