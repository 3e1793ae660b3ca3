#pragma once
// The melee enemy of the zombie mode (ordinary zombies, medium bosses and
// bosses) and the zombie half of the elite mode's waves: a RoleImp that walks
// to the crystal (LevelState::crystal) and strikes it, turns on the player
// who comes within 4 m or is seen, and runs after a thrown decoy egg while
// one exists.
//
// It animates by named clips through ZombieQAnim, which also deals its blows
// (one each time an "attack" clip starts); ZBSound gives its voice and takes
// an ordinary zombie's body away at death. Its numbers (health, defence,
// attack force) are the template's; the mode managers write its strength
// class, clip set, roar interval and, for bosses, a 2.5 m arrival radius.
//
// Its step runs in the late pass: in play the decoy override, then the state
// machine; once the level is over only the state machine; otherwise it stands.
#include "enemies/RoleImp.h"
#include "enemies/ZombieKind.h"
#include "engine/core/Math.h"

class ZBSound;

class ZombieQ : public RoleImp {
    ZK_COMPONENT(ZombieQ, RoleImp)
public:
    static constexpr float kPlayerClose = 4;  // metres: a zombie at the crystal turns on a player this close

    // Data fields: "zmb", "zType", "roarTime" (least and most seconds between
    // two roars, read by ZBSound when it is created), "hitTimeInterval".
    static void bind(engine::ClassBinder<ZombieQ>& b);

    engine::Handle<engine::Object> destroyPos;  // declared, not used
    int zmb = ZMB::Zombie;
    int zType = ZType::Zombie1;
    float preHitTime = 0;       // game time of the last hit reaction
    float hitTimeInterval = 1;  // least seconds between two hit reactions; redrawn after each
    engine::Handle<ZBSound> zbSound;
    engine::Vec2 roarTime{0, 0};

    void onStart() override;
    void onLateFrame() override;

    void PlayFightingDestroyAi() override;
    void PlayFightingEggAi() override;
    void PlayFindingDestroyAi() override;
    void PlayFindingEggAi() override;
    void PlayIdleAi() override;
    void PlayHideAi() override;
    void PlayFightingAi() override;
    void PlayReadyFightAi() override;
    void PlayRandomWalkAi() override;
    void PlayFindingPlayerAi() override;

    // A blow at the player ("ApplyDamage" with the attack force; no receiver needed).
    void ApplyDamagePlayer();
    // A blow at the crystal: its health drops by the attack force.
    void ApplyDamageCrystal();
    // A hit reaction, unless the last one is less than hitTimeInterval ago.
    void CheckPlayHitAnim();
    // The hit-reaction clip has ended: a living zombie hunts the player.
    void HitedComplete();

    void SetZType(int zt) { zType = zt; }
    int GetZType() const { return zType; }
    void SetZmb(int z) { zmb = z; }
    int GetZmb() const { return zmb; }
    void SetRoarTime(int start, int end) { roarTime = {static_cast<float>(start), static_cast<float>(end)}; }

protected:
    // Its own damage order: the gun's power as base × (1 + level / 5)
    // (where the shot gives them), doubled on the head, then the defence;
    // the hit sound and reaction on every hit; the health bar as a share of
    // its full health.
    bool Wound(const ShotHit& hit) override;
    // The Die state first, no death sound of its own (ZBSound cries), and
    // after the report the zombie-death explosion at its head.
    void Die(bool bHitHead) override;
    bool IsZombie() const override { return true; }

private:
    // While an egg is out every living zombie goes for it; once it is gone,
    // those that went for it go back to the crystal.
    void decoyOverride();
};
