#pragma once
// The first-person rig's fixture: a running level (PlayerTest) with a flat
// ground whose top is y = 0, the heads-up display and level-end seams, the
// touch controls with a stick held at a chosen deflection, and the authored
// rig (FPS/FPSPlayer) standing on the ground. Each frame is one physics step.
#include <string>
#include <vector>

#include "PlayerTest.h"
#include "ShotCases.h"
#include "engine/core/Component.h"
#include "engine/physics/RigidBody.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"
#include "screens/PlayUI.h"

class SmoothMouseLook;
class Joystick;
class WeaponR;

namespace fpstest {

inline constexpr float kStep = 0.02f;  // one physics step per frame

// An enemy's role that records the hits it takes.
using DamageLog = playertest::ShotLog;

class FpsRigTest : public playertest::PlayerTest {
protected:
    void SetUp() override;

    // A new process on the same data folder with the level built again
    // (no rig yet): what was saved is all that is left.
    void restartLevel();
    // The rig; games finished so far decide the first loadout (see PlayerWeapons).
    void spawnRig(int gamesFinished = 5);
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) w().step(kStep);
    }
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }
    // The stick held at this deflection from now on.
    void stick(float x, float y);
    // A static box; `size` in metres, centred at `pos`.
    engine::Object& box(const std::string& name, engine::Vec3 pos, engine::Vec3 size,
                        const std::string& tag = "Untagged", bool body = false);
    // Selects a slot and waits until it is ready to fire.
    void select(int slot);
    // Holds the fire button for `s` seconds, then releases it.
    void holdFire(float s);

    float& blood();
    void buildLevel();
    double now() const;
    int plays(const std::string& clip);
    WeaponR& record(int gun);

    engine::Object* rig = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    FPSPlayer* player = nullptr;
    PlayerWeapons* weapons = nullptr;
    engine::RigidBody* body = nullptr;
    SmoothMouseLook* look = nullptr;
    PlayUI* ui = nullptr;
    Joystick* joystick = nullptr;
};

}  // namespace fpstest
