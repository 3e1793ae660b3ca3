#pragma once
// What the first-person body did in a played level, for the play log of
// `zkgame play --log`: the sprints, jumps and crouches it made, the falls
// that hurt it and the knife's swings. Each counts when it begins (a sprint
// held for a whole walk is one). Nothing for the arm-model rig. Looks once
// per frame.
#include <cstdio>

#include "engine/core/World.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/PlayerRManager.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

struct BodyTally {
    int sprints = 0, jumps = 0, crouches = 0, falls = 0, knifeSwings = 0;

    void look() {
        engine::World* w = engine::World::currentOrNull();
        FPSRigidBodyWalker* walker = w ? w->findComponent<FPSRigidBodyWalker>() : nullptr;
        if (!walker) return;
        seen_ = true;
        rise(walker->canRun, running_, sprints);
        rise(walker->jumping, jumping_, jumps);
        rise(walker->crouched, crouched_, crouches);
        // A fall that hurts: health drops on the step the body lands from a height.
        const float health = PlayerRManager::player ? PlayerRManager::player->blood : 0;
        const bool landed = walker->grounded && !grounded_;
        if (landed && fellFrom_ - walker->transform().position().y > walker->fallingDamageThreshold && health < health_)
            ++falls;
        if (walker->grounded) fellFrom_ = walker->transform().position().y;
        else fellFrom_ = std::max(fellFrom_, walker->transform().position().y);
        grounded_ = walker->grounded;
        health_ = health;
        PlayerWeapons* set = w->findComponent<PlayerWeapons>();
        const WeaponBehavior* cur = set ? set->current() : nullptr;
        if (cur && set->currentWeapon == set->meleeSlot() && cur->shootStartTime != lastSwing_ &&
            cur->shootStartTime > 0)
            ++knifeSwings;
        if (cur && set->currentWeapon == set->meleeSlot()) lastSwing_ = cur->shootStartTime;
    }

    void print() const {
        if (!seen_) return;
        std::printf(
            "play log: the body sprinted %d times, jumped %d times, crouched %d times, fell hurt %d times; "
            "%d knife swings\n",
            sprints, jumps, crouches, falls, knifeSwings);
    }

private:
    static void rise(bool now, bool& was, int& count) {
        if (now && !was) ++count;
        was = now;
    }

    bool seen_ = false, running_ = false, jumping_ = false, crouched_ = false, grounded_ = true;
    float fellFrom_ = 0, health_ = 0, lastSwing_ = -1;
};
