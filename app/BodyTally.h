#pragma once
// What the first-person body did in a played level, for the play log of
// `zkgame play --log`: the sprints (and their top speed over the ground),
// jumps and crouches it made, the falls that hurt it, the knife's swings
// (those that struck an enemy, the kills they made, and the switches back to
// the gun after) and the health packs it took (with the health they gave).
// Each counts when it begins (a sprint held for a whole walk is one). Nothing
// for the arm-model rig. Looks once per frame.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/LevelState.h"
#include "game/PlayerR.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/HealthPickup.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

struct BodyTally {
    int sprints = 0, jumps = 0, crouches = 0, falls = 0, healthPacks = 0;
    int knifeSwings = 0, knifeHits = 0, knifeKills = 0, knifeToGun = 0;
    float healed = 0;     // health the packs gave
    float topSprint = 0;  // metres a second over the ground while sprinting

    void look() {
        engine::World* w = engine::World::currentOrNull();
        FPSRigidBodyWalker* walker = w ? w->findComponent<FPSRigidBodyWalker>() : nullptr;
        if (!walker) return;
        seen_ = true;
        rise(walker->canRun, running_, sprints);
        if (const auto* body = walker->getComponent<engine::RigidBody>(); body && walker->canRun) {
            const engine::Vec3 v = body->velocity();
            topSprint = std::max(topSprint, std::sqrt(v.x * v.x + v.z * v.z));
        }
        rise(walker->jumping, jumping_, jumps);
        rise(walker->crouched, crouched_, crouches);
        // A fall that hurts: health drops on the step the body lands from a height.
        const float health = PlayerRManager::player ? PlayerRManager::player->blood : 0;
        const bool landed = walker->grounded && !grounded_;
        // The damage comes on the body's next step after the one it lands on: a drop in health
        // within a few frames of a landing from that height is the fall's.
        if (landed && fellFrom_ - walker->transform().position().y > walker->fallingDamageThreshold)
            fallFrames_ = kFallFrames;
        if (fallFrames_ > 0) {
            --fallFrames_;
            if (health < health_) {
                ++falls;
                fallFrames_ = 0;
            }
        }
        if (walker->grounded) fellFrom_ = walker->transform().position().y;
        else fellFrom_ = std::max(fellFrom_, walker->transform().position().y);
        grounded_ = walker->grounded;
        // A pack used up on the frame health rose.
        const std::size_t packs = w->findComponents<HealthPickup>().size();
        if (w == packWorld_ && packs < packs_ && health > health_) {
            ++healthPacks;
            healed += health - health_;
        }
        packWorld_ = w;
        packs_ = packs;
        health_ = health;
        PlayerWeapons* set = w->findComponent<PlayerWeapons>();
        const WeaponBehavior* cur = set ? set->current() : nullptr;
        // A swing strikes and kills on the frame it starts: the stars' hit count and the level's
        // kills rise on that frame, when the knife is all that was fired.
        const int hits = PlayerR::profile ? PlayerR::profile->shoothited : 0;
        const int kills = LevelState::tally.kills;
        if (cur && set->currentWeapon == set->meleeSlot() && cur->shootStartTime != lastSwing_ &&
            cur->shootStartTime > 0) {
            ++knifeSwings;
            if (hits > hits_) ++knifeHits;
            if (kills > kills_) knifeKills += kills - kills_;
        }
        const bool knife = cur && set->currentWeapon == set->meleeSlot();
        if (knife) lastSwing_ = cur->shootStartTime;
        // Back to a gun: from the knife to a slot that holds one (not the empty hands of a death).
        if (knifeHeld_ && !knife && cur && cur->slotRecord() && !cur->unarmed) ++knifeToGun;
        knifeHeld_ = knife;
        hits_ = hits;
        kills_ = kills;
    }

    void print() const {
        if (!seen_) return;
        std::printf(
            "play log: the body sprinted %d times, jumped %d times, crouched %d times, fell hurt %d times; "
            "%d knife swings, %d on an enemy, %d kills, back to the gun %d times; %d health packs taken (+%.0f "
            "health)\n"
            "play log: top speed sprinting %.1f m/s\n",
            sprints, jumps, crouches, falls, knifeSwings, knifeHits, knifeKills, knifeToGun, healthPacks, healed,
            topSprint);
    }

private:
    static void rise(bool now, bool& was, int& count) {
        if (now && !was) ++count;
        was = now;
    }

    static constexpr int kFallFrames = 6;
    int fallFrames_ = 0;
    bool seen_ = false, running_ = false, jumping_ = false, crouched_ = false, grounded_ = true, knifeHeld_ = false;
    float fellFrom_ = 0, health_ = 0, lastSwing_ = -1;
    int hits_ = 0, kills_ = 0;
    const engine::World* packWorld_ = nullptr;
    std::size_t packs_ = 0;
};
