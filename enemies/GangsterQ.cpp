/*
 * Drives an older gunman through its states and ties its clips to its behaviour. The state
 * handlers look for the aim point, send the agent to `destination` and change the role's state,
 * while fightClip lets the name of the current clip decide whether a fighter moves or stands. A
 * shot runs from ShootGun through fire, which spends a round and switches to Reload when none is
 * left. GangsterQAnim closes that loop: the role's callback hands it clip names, and the message
 * it sends at the end of a reload clip brings the role back into the fight.
 */
#include "enemies/GangsterQ.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"

using namespace engine::literals;

using engine::Object;
using engine::Random;

namespace {

constexpr float kTurnSpeed = 360;                     // degrees per second, outside a fight
constexpr float kStandMin = 5.5f, kStandMax = 10.5f;  // seconds a standing fight clip lasts
constexpr float kSearchMin = 3, kSearchMax = 5;       // seconds of one search leg
constexpr int kSearchLegs = 3;                        // legs before the search heads for the player

float now() { return static_cast<float>(engine::Time::time()); }
// Searching backwards from position 0 can match only at the very start, so "run_shoot" starts with
// "run" but "crouch_reload" does not start with "reload".
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The names carry meaning beyond picking a clip: "run" or "walk" at the start makes a fighter
// move, and "reload" anywhere makes the clip play once. A renamed clip must keep these parts.
struct ClipSet {
    const char* idle[2];
    const char* run;
    const char* walk;
    const char* reload[3];
    const char* shoot[4];
};
constexpr ClipSet kAk47{{"idle", "crouch_idle"},
                        "run",
                        "walk",
                        {"run_reload", "crouch_reload", "stand_reload"},
                        {"shoot", "walk_shoot", "run_shoot", "crouch_shoot"}};
constexpr ClipSet kM4{{"idle_m", "crouch_idle_m"},
                      "run_m",
                      "walk_m",
                      {"run_reload_m", "crouch_reload_m", "stand_reload_m"},
                      {"shoot_m", "walk_shoot_m", "run_shoot_m", "crouch_shoot_m"}};
constexpr const char* kDeaths[] = {"death1", "death2", "death3", "death_crouch"};

}  // namespace

void GangsterQ::bind(engine::ClassBinder<GangsterQ>& b) {
    b.method("ReloadComplete", &GangsterQ::ReloadComplete);
    b.field("fireEffectParticleSystem", &GangsterQ::fireEffectParticleSystem);
    // The value is read for the clip lists only in onStart; a later SetGType changes the shot
    // sounds but leaves the lists as they were filled.
    b.field("gtType", &GangsterQ::gtType, {GType::GTAK47, GType::GTKNIFE});
    b.field("bulletsPerClip", &GangsterQ::bulletsPerClip);
}

void GangsterQ::onStart() {
    StartRole();
    const ClipSet& set = gtType == GType::GTM4 ? kM4 : kAk47;
    for (const char* c : kDeaths) AddAnimName(RoleAnim::DieAnim, c);
    for (const char* c : set.idle) AddAnimName(RoleAnim::IdleAnim, c);
    AddAnimName(RoleAnim::RunAnim, set.run);
    AddAnimName(RoleAnim::WalkAnim, set.walk);
    for (const char* c : set.reload) AddAnimName(RoleAnim::ReloadAnim, c);
    for (const char* c : set.shoot) AddAnimName(RoleAnim::ShootAnim, c);
    AnimAddOk();
}

void GangsterQ::onLateFrame() {
    if (GameR::gameState == GameState::GAMEPLAY) {
        UpdateRole();
        // Runs after UpdateRole so that it follows the state just chosen. At 0 the agent does not
        // turn the body along its path while the fight is turning it toward the aim point.
        if (roleState != RoleState::Die && man) man->setAngularSpeed(roleState == RoleState::Fighting ? 0 : kTurnSpeed);
    } else if (LevelState::over) {
        UpdateRole();
        // UpdateRole may have moved the role into a fight in this same frame; this puts it back to
        // wandering. The dead are left out, or they would get up and walk.
        if (roleState != RoleState::RandomWalk && roleState != RoleState::Die) ChangeRoleState(RoleState::RandomWalk);
    } else {
        stopAgent();
    }
}

// ---- State handlers ------------------------------------------------------------
// Handlers of states with clips wait for the clip: the animation step draws
// one first, so only a state without clips finds none.

void GangsterQ::PlayIdleAi() {
    if (curAnim.empty()) return;
    // Sight is tried before hiding. The new destination matters if the fight draws a walking or
    // running clip, which would otherwise head for an old point.
    if (CanSeeTarget(towardPlayer)) {
        ChangeRoleState(RoleState::Fighting);
        RandomDestination();
        return;
    }
    // Without hide points there is nowhere to hide: the role and its destination stay.
    const Object* p = pick(hidePoints);
    if (!p) return;
    ChangeRoleState(RoleState::Hide);
    destination = p->transform().position();
}

void GangsterQ::PlayHideAi() {
    if (curAnim.empty()) return;
    agentTo(destination);
    if (arrived()) ChangeRoleState(RoleState::ReadyFight);
    // Checked after the arrival so that sight wins: a role that reaches its hide point and sees
    // the player in the same frame ends up in Fighting, not ReadyFight.
    if (CanSeeTarget(towardPlayer)) {
        ChangeRoleState(RoleState::Fighting);
        RandomDestination();
    }
}

void GangsterQ::PlayReadyFightAi() {
    if (curAnim.empty()) return;
    stopAgent();
    if (CanSeeTarget(towardPlayer)) ChangeRoleState(RoleState::Fighting);
}

void GangsterQ::PlayRandomWalkAi() {
    agentTo(destination);
    // No new destination is drawn on sight below, so a moving fight clip carries on to the point
    // of the current wander.
    if (arrived()) RandomDestination();
    if (CanSeeTarget(towardPlayer)) ChangeRoleState(RoleState::Fighting);
}

void GangsterQ::searchTimer() {
    if (!SearchLegEnded(kSearchMin, kSearchMax)) return;
    ResetAnim();
    RandomDestination();
}

void GangsterQ::searchLeg() {
    agentTo(destination);
    if (!arrived()) return;
    stopAgent();
    ResetAnim();
    RandomDestination();
}

void GangsterQ::PlayFindingPlayerAi() {
    if (curAnim.empty()) return;
    searchTimer();
    // With counts 0, 1 and 2 the role walks to its own points; from 3 on it is sent to the
    // player's position, taken anew each frame because the player moves.
    if (findingPlayerCount < kSearchLegs) {
        searchLeg();
    } else if (playerObj) {
        agentTo(playerObj->transform().position());
    }
    // Tested after the movement, so the frame that spots the player may still have sent the agent
    // on; the destination drawn here replaces the search point.
    if (SpotPlayer()) {
        ChangeRoleState(RoleState::Fighting);
        RandomDestination();
    }
}

void GangsterQ::fightClip() {
    // The clip's name is the only switch between moving and standing. A moving clip has no time
    // limit and ends on arrival.
    if (startsWith(curAnim, "run") || startsWith(curAnim, "walk")) {
        agentTo(destination);
        if (arrived()) {
            stopAgent();
            // Clears the timer so that the standing branch draws a fresh length on its next run
            // instead of measuring from an earlier stand.
            starTime = 0;
            // With an empty list the moving clip stays, and the role simply runs on to the next
            // point.
            const Clips& fights = walkRunStopShootAnimArrayList;
            if (!fights.empty())
                curAnim = fights[static_cast<std::size_t>(Random::range(0, static_cast<int>(fights.size())))];
            RandomDestination();
        }
        return;
    }
    stopAgent();
    // Zero means that no stand is being timed. With a start at 100 s and a length of 7 s, the clip
    // is given up at 107 s and the timer returns to zero for the next one.
    if (starTime == 0) {
        starTime = now();
        TIMELONG = Random::range(kStandMin, kStandMax);
    }
    if (now() - starTime >= TIMELONG) {
        ResetAnim();
        starTime = 0;
    }
}

void GangsterQ::PlayFightingAi() {
    if (curAnim.empty()) return;
    fightClip();
    // Losing sight ends the handler before any shot. With sight kept, ShootGun is reached only in
    // frames where TowardTarget agrees.
    if (!CanSeeTarget(towardPlayer)) {
        ChangeRoleState(RoleState::FindingPlayer);
        return;
    }
    if (TowardTarget(towardPlayer)) ShootGun();
}

// ---- Shots ---------------------------------------------------------------------

void GangsterQ::hitPlayer() {
    // A roll above the chance misses: with hitPlayRandom at 0.6, 0.7 misses and 0.5 hits. The
    // caller spends the round either way.
    if (Random::range(0.0f, 1.0f) > hitPlayRandom) return;
    Object* player = playerObj.get();
    if (!player) return;
    player->sendMessage("ApplyDamage"_name, attackforce);
    engine::Log::info(engine::Log::join("attackforce:", attackforce));
}

void GangsterQ::fire(const char* shootSound, const char* clipSound) {
    // Called every frame of an aimed fight, so the interval sets the rate of fire; the empty-clip
    // test below runs even in frames without a shot.
    if (now() - beginAttackTime >= attackTimeInterval) {
        if (engine::ParticleSystem* fx = fireEffectParticleSystem.get()) fx->play();
        hitPlayer();
        bulletsPerClip -= 1;
        beginAttackTime = now();
        object().sendMessage(shootSound);
    }
    if (bulletsPerClip > 0) return;
    ChangeRoleState(RoleState::Reload);
    // Zero makes ShootGun start the wait afresh, so the first shot after a reload comes a full
    // interval later.
    beginAttackTime = 0;
    if (clipSound) object().sendMessage(clipSound);
}

void GangsterQ::ShootGun() {
    // Without this the elapsed time would be counted from zero and the first shot would leave at
    // once.
    if (beginAttackTime == 0) beginAttackTime = now();
    // Each weapon set its own sounds: the sniper rifle's and the knife's are not the rifle's.
    switch (gtType) {
        case GType::GTM4: fire("M4a1ShootSound", "M4a1ClipSound"); break;
        case GType::GTSNIPER: fire("JujiShootSound", "JujiClipSound"); break;
        case GType::GTKNIFE: fire("KnifeShoot", nullptr); break;
        default: fire("AK47ShootSound", "AK47ClipSound"); break;
    }
}

void GangsterSniperQ::ShootGun() { fire("JujiShootSound", "JujiClipSound"); }

void GangsterQ::ReloadComplete() {
    // The message can arrive after the role was killed in mid-reload; without the guard it would
    // return to Fighting.
    if (roleState == RoleState::Die) return;
    bulletsPerClip = kClip;
    ChangeRoleState(RoleState::Fighting);
}

// ---- The knife -----------------------------------------------------------------

void GangsterKnifeQ::ShootGun() {
    // No rounds are counted here, so a knife never enters Reload from its own attack.
    if (now() - beginAttackTime < attackTimeInterval) return;
    hitPlayer();
    beginAttackTime = now();
    object().sendMessage("KnifeShoot"_name);
}

void GangsterKnifeQ::PlayFightingAi() {
    if (curAnim.empty()) return;
    fightClip();
    if (!NearTarget(towardPlayer)) {
        // The distance serves only the log; it reads 0 when the aim point is gone.
        const float d = towardPlayer ? Distance2Pos(transform().position(), towardPlayer->transform().position()) : 0;
        engine::Log::info(engine::Log::join(d));
        engine::Log::info("NotNearPlayer");
        ChangeRoleState(RoleState::FindingPlayer);
        return;
    }
    if (TowardTarget(towardPlayer)) ShootGun();
}

void GangsterKnifeQ::PlayFindingPlayerAi() {
    if (curAnim.empty()) return;
    searchTimer();
    // Seeing the aim point cuts the search short and sends the knife to the player, but it fights
    // only once near. The count goes back to zero then, so the next search has its full number of
    // legs.
    if (findingPlayerCount < kSearchLegs && !CanSeeTarget(towardPlayer)) {
        searchLeg();
    } else if (playerObj) {
        agentTo(playerObj->transform().position());
    }
    if (NearTarget(towardPlayer)) {
        findingPlayerCount = 0;
        ChangeRoleState(RoleState::Fighting);
        RandomDestination();
    }
}

// ---- The clip driver -----------------------------------------------------------

void GangsterQAnim::onCreate() {
    animation = getComponent<engine::Animation>();
    if (engine::Animation* a = animation.get()) {
        a->stop();
        a->wrapMode = engine::WrapMode::Loop;
    }
    if (auto* role = getComponent<GangsterQ>()) {
        // The callback holds a handle, not a bare pointer, so a name sent after this component is
        // gone does nothing.
        role->callback = [self = engine::Handle<GangsterQAnim>(this)](const std::string& name) {
            if (GangsterQAnim* anim = self.get()) anim->playAnimByName(name);
        };
    }
}

void GangsterQAnim::playAnimByName(const std::string& animName) {
    preAimName = animName;
    engine::Animation* a = animation.get();
    const bool reload = animName.find("reload") != std::string::npos;
    if (reload || startsWith(animName, "death")) {
        // Picks the flag of the clip's kind. The role repeats its request, and the flag keeps the
        // running clip from being faded in again from the start.
        bool& once = reload ? bReload : bDeath;
        // Drops a pending retry of a looping clip, which onFrame could otherwise fade in over this
        // one.
        bTest = false;
        if (once) return;
        if (a) {
            if (engine::AnimationState* s = a->state(animName)) s->wrapMode = engine::WrapMode::Once;
            a->crossFade(animName, kFade);
        }
        once = true;
        return;
    }
    if (a) {
        a->wrapMode = engine::WrapMode::Loop;
        a->crossFade(animName, kFade);
    }
    bTest = true;
}

void GangsterQAnim::onFrame() {
    engine::Animation* a = animation.get();
    // A missing animation counts as stopped, so a reload without one completes on the next frame
    // instead of hanging.
    const bool playing = a && a->isPlaying();
    if (bReload && !playing) {
        bReload = false;
        object().sendMessage("ReloadComplete"_name);
    }
    if (!bTest) return;
    if (playing) {
        bTest = false;
    } else if (a) {
        // Asks again each frame until something plays, then bTest is cleared above.
        a->crossFade(preAimName, kFade);
    }
}

ZK_REGISTER_COMPONENT(GangsterQ)
ZK_REGISTER_COMPONENT(GangsterKnifeQ)
ZK_REGISTER_COMPONENT(GangsterSniperQ)
ZK_REGISTER_COMPONENT(GangsterQAnim)
