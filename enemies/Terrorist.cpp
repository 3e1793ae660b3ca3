/*
 * Runs the armed role's thinking, shooting and movement. onLateFrame lets UpdateRole act first,
 * then UpdateAnim turns roleState into a pose and an agent speed. The handlers share destination,
 * starTime and tAnimIndex with the animation step, so a style drawn in one decides what the other
 * shows. Both fight and fightingAnim can reach ShootGun, and beginAttackTime paces them together.
 * An empty clip leads to Reload, which TLocomotion ends through ReloadComplete.
 */
#include "enemies/Terrorist.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"

using namespace engine::literals;

using engine::Object;
using engine::Random;
using engine::Vec3;

namespace {

constexpr float kNearPlayer = 5;   // metres: close enough to start a fight
constexpr float kClip = 30;        // rounds in a full clip
constexpr float kTurnSpeed = 360;  // degrees per second outside a fight
constexpr float kWalkSpeed = 1.7f;
constexpr float kRunSpeed = 3.5f;
constexpr float kRunShootSpeed = 3.7f;
constexpr float kMissSpread = 0.8f;                   // metres a missing tracer may pass beside the aim point
constexpr float kStandMin = 5.5f, kStandMax = 10.5f;  // seconds a standing style lasts
constexpr float kSearchMin = 3, kSearchMax = 5;       // seconds of one search leg
constexpr float kSearchLegs = 3;                      // expired legs before heading straight at the player
// Above kSearchLegs, so after the call ends the role still heads for the player instead of
// resuming random legs.
constexpr float kCallForHelp = 4;                     // the count a defusal or a rescue sets

// The order must match the numbers TAnimIndex draws for the shooting style: 0 to 3.
enum Style { Standing, Crouching, Walking, Running };

float now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

void Terrorist::bind(engine::ClassBinder<Terrorist>& b) {
    b.field("fireEffectParticleSystem", &Terrorist::fireEffectParticleSystem);
    b.field("gtType", &Terrorist::gtType, {GType::GTAK47, GType::GTKNIFE})
        .field("bulletsPerClip", &Terrorist::bulletsPerClip);
    b.field("lineEf", &Terrorist::lineEf);
}

// UpdateAnim does nothing until tLocomotion exists, and that needs the animator found just before
// it.
void Terrorist::onStart() {
    StartRole();
    animator = getComponent<engine::Animator>();
    tLocomotion = std::make_unique<TLocomotion>(animator.get(), this);
}

void Terrorist::onLateFrame() {
    if (GameR::gameState == GameState::GAMEPLAY) {
        UpdateRole();
        // In a fight the agent's own turning is set to 0, so following a path does not pull the
        // body off its aim. A dead role is left out because its agent is removed.
        if (roleState != RoleState::Die && man) man->setAngularSpeed(roleState == RoleState::Fighting ? 0 : kTurnSpeed);
        UpdateAnim();
    } else if (LevelState::over) {
        // UpdateRole is not called here; the walk comes from moveAt inside UpdateAnim. A dead role
        // keeps its state and its death pose.
        if (roleState != RoleState::RandomWalk && roleState != RoleState::Die) ChangeRoleState(RoleState::RandomWalk);
        UpdateAnim();
    } else {
        stopAgent();
    }
}

bool Terrorist::nearPlayer() const {
    return playerObj && Distance2Pos(transform().position(), playerObj->transform().position()) <= kNearPlayer;
}

// ---- State handlers ------------------------------------------------------------

void Terrorist::PlayIdleAi() {
    if (CanSeeTarget(towardPlayer)) {
        if (nearPlayer()) ChangeRoleState(RoleState::Fighting);
        // Drawn whether or not a fight starts, so a moving style has somewhere to go.
        RandomDestination();
        return;
    }
    // Without hide points there is nowhere to hide: the role stays as it is.
    const Object* p = pick(hidePoints);
    if (!p) return;
    ChangeRoleState(RoleState::Hide);
    destination = p->transform().position();
}

void Terrorist::PlayHideAi() {
    agentTo(destination);
    if (arrived()) ChangeRoleState(RoleState::ReadyFight);
    // Checked after arrival, so a player seen within range turns a fresh ReadyFight into Fighting.
    if (CanSeeTarget(towardPlayer)) {
        if (nearPlayer()) ChangeRoleState(RoleState::Fighting);
        RandomDestination();
    }
}

void Terrorist::PlayReadyFightAi() {
    stopAgent();
    if (nearPlayerSeen()) ChangeRoleState(RoleState::Fighting);
}

void Terrorist::PlayRandomWalkAi() {
    agentTo(destination);
    if (arrived()) {
        // The gait is redrawn with each new goal, so it stays constant along one walk.
        tAnimIndex.RandowmWalk();
        RandomDestination();
    }
    if (nearPlayerSeen()) ChangeRoleState(RoleState::Fighting);
}

void Terrorist::PlayFightingAi() {
    const int style = static_cast<int>(tAnimIndex.fStandRunWalkOrCrouchShoot);
    fight(style == Walking || style == Running, RoleState::FindingPlayer);
}

void Terrorist::fight(bool moving, int lostSight) {
    if (moving) {
        agentTo(destination);
        if (arrived()) {
            stopAgent();
            // A starTime of 0 means no standing period is running; clearing it gives the next
            // standing style its own duration.
            starTime = 0;
            tAnimIndex.RandowmStandRunOrWalkShoot();
            RandomDestination();
        }
    } else {
        stopAgent();
        if (starTime == 0) {
            starTime = now();
            TIMELONG = Random::range(kStandMin, kStandMax);
        }
        // With starTime 20 and TIMELONG 7, the style is redrawn from second 27 on. The draw may
        // return the same style.
        if (now() - starTime >= TIMELONG) {
            starTime = 0;
            tAnimIndex.RandowmStandRunOrWalkShoot();
        }
    }
    // Sight is tested after the movement step, and losing it skips aiming and firing for this
    // step.
    if (!CanSeeTarget(towardPlayer)) {
        ChangeRoleState(lostSight);
        return;
    }
    if (TowardTarget(towardPlayer)) ShootGun();
}

void Terrorist::PlayFindingPlayerAi() {
    if (SearchLegEnded(kSearchMin, kSearchMax)) {
        tAnimIndex.RandomFindingPlayer();
        RandomDestination();
    }
    // A defusal or rescue outranks the search legs and sends the role straight to the player.
    if (LevelState::breakingBomb || LevelState::rescueingHostag) {
        findingPlayerCount = kCallForHelp;
        // Counts of 0, 1 and 2 lead to random destinations; from 3 on the role heads for the
        // player's current position.
        if (playerObj) agentTo(playerObj->transform().position());
    } else if (findingPlayerCount < kSearchLegs) {
        agentTo(destination);
        if (arrived()) {
            stopAgent();
            tAnimIndex.RandomFindingPlayer();
            RandomDestination();
        }
    } else if (playerObj) {
        agentTo(playerObj->transform().position());
    }
    if (SpotPlayer()) {
        ChangeRoleState(RoleState::Fighting);
        RandomDestination();
    }
}

void Terrorist::ReloadComplete() {
    // Keeps a late report from putting a dead role back into the fight.
    if (roleState == RoleState::Die) return;
    bulletsPerClip = kClip;
    ChangeRoleState(RoleState::Fighting);
}

// ---- Fire ----------------------------------------------------------------------

bool Terrorist::ShootGun() {
    // 0 means no interval is running. The first call starts one, so with a positive interval the
    // first shot comes a full interval later.
    if (beginAttackTime == 0) beginAttackTime = now();
    if (now() - beginAttackTime < attackTimeInterval) {
        // The reload starts inside the interval: after the last round the count is 0, and the next
        // call before the interval ends changes the state.
        if (bulletsPerClip > 0) return false;
        ChangeRoleState(RoleState::Reload);
        beginAttackTime = 0;
        if (gtType == GType::GTM4) object().sendMessage("M4a1ClipSound"_name);
        if (gtType == GType::GTAK47) object().sendMessage("AK47ClipSound"_name);
        return false;
    }
    if (engine::ParticleSystem* fx = fireEffectParticleSystem.get()) fx->play();
    const float r = Random::value();
    // Chance decides the hit, not the tracer's path. With hitPlayRandom at 0.3, a draw of 0.25
    // does damage and one of 0.6 sends a tracer beside the aim point.
    if (r <= hitPlayRandom) {
        if (Object* player = playerObj.get()) {
            player->sendMessage("ApplyDamage"_name, attackforce);
            if (towardPlayer) tracer(towardPlayer->transform().position());
        }
    } else if (towardPlayer) {
        Vec3 aim = towardPlayer->transform().position();
        aim.x += Random::range(-kMissSpread, kMissSpread);
        aim.y += Random::range(-kMissSpread, kMissSpread);
        tracer(aim);
    }
    bulletsPerClip -= 1;
    beginAttackTime = now();
    if (gtType == GType::GTM4) object().sendMessage("M4a1ShootSound"_name);
    if (gtType == GType::GTAK47) object().sendMessage("AK47ShootSound"_name);
    return true;
}

void Terrorist::tracer(Vec3 to) const {
    if (!lineEf) return;
    const Vec3 from =
        fireEffectParticleSystem ? fireEffectParticleSystem->transform().position() : transform().position();
    const Vec3 dir = to - from;
    // Two points that coincide give no direction to build a rotation from.
    if (glm::length(dir) < 1e-6f) return;
    engine::instantiate(*lineEf, from, engine::lookRotation(dir, engine::kUp));
}

// ---- Animation -----------------------------------------------------------------

void Terrorist::moveAt(float speed) {
    if (!man) return;
    man->setSpeed(speed);
    man->setDestination(destination);
}

void Terrorist::UpdateAnim() {
    TLocomotion* loco = tLocomotion.get();
    if (!loco) return;
    switch (roleState) {
        case RoleState::Idle:
        case RoleState::Hide:
        case RoleState::NurseHostage:
            loco->DoIdle();
            // The standing pose holds the agent, but not back from the hide
            // point its handler sent it to this frame: a hiding role walks there.
            if (!man || !man->destinationSetThisFrame()) stopAgent();
            break;
        case RoleState::RandomWalk:
        case RoleState::SeekHostage: {
            const bool run = tAnimIndex.fRandowmWalk != 0;
            run ? loco->DoRun() : loco->DoWalk();
            moveAt(run ? kRunSpeed : kWalkSpeed);
            break;
        }
        case RoleState::Fighting: fightingAnim(); break;
        case RoleState::FindingPlayer: {
            const bool run = tAnimIndex.fFindingPlayer != 0;
            run ? loco->DoRun() : loco->DoWalk();
            // Sets the speed alone: the search handler may have sent the agent to the player, and
            // moveAt would replace that goal with destination.
            if (man) man->setSpeed(run ? kRunSpeed : kWalkSpeed);
            break;
        }
        case RoleState::Reload:
            // This call may switch the state to Fighting through ReloadComplete; the agent still
            // stops now and the fighting pose follows next frame.
            loco->DoReload();
            stopAgent();
            break;
        case RoleState::Die:
            loco->DoDie(tAnimIndex.fDie);
            removeAgent();
            break;
        default: break;
    }
}

void Terrorist::fightingAnim() {
    if (CanSeeTarget(towardPlayer) && TowardTarget(towardPlayer)) ShootGun();
    float f = 0;
    if (towardPlayer) {
        const Vec3 chest = transform().position() + gBodyH;
        const Vec3 aim = towardPlayer->transform().position();
        const float d = glm::distance(aim, chest);
        // The sine of the downward angle: a chest at 1.13 and an aim point at 3.13, 4 metres
        // apart, give -0.5, which is upward. Coinciding points keep 0.
        if (d > 0) f = (chest.y - aim.y) / d;
    }
    // A reload may have started above; its own animation takes over next frame.
    switch (static_cast<int>(tAnimIndex.fStandRunWalkOrCrouchShoot)) {
        case Standing:
            tLocomotion->DoShoot(f);
            stopAgent();
            break;
        case Crouching:
            tLocomotion->DoCrouchShoot(f);
            stopAgent();
            break;
        case Walking:
            tLocomotion->DoWalkShoot(f);
            moveAt(kWalkSpeed);
            break;
        default:
            tLocomotion->DoRunShoot(f);
            moveAt(kRunShootSpeed);
            break;
    }
}

ZK_REGISTER_COMPONENT(Terrorist)
