/*
 * Runs what enemy roles have in common: finding targets and map points, calling the handler of the
 * current state, testing sight, turning, and taking hits until death. A derived role calls
 * StartRole first and then, on each update, refreshTargets and dispatch. Shots arrive separately
 * through TakeShot, which leads to Wound and, once health is gone, to Die. The state, the agent
 * handle and the destination are shared by these paths, so death removes the agent and later
 * movement calls do nothing.
 */
#include "enemies/RoleBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/GameSoundResPlayR.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/SpawnPoints.h"

using engine::Handle;
using engine::Log;
using engine::Object;
using engine::Vec3;

namespace {
constexpr float kTurnRate = 5;     // fraction of the remaining turn per second
constexpr float kAimedYaw = 0.1f;  // degrees: a smaller turn counts as aimed
}  // namespace

void RoleBase::bind(engine::ClassBinder<RoleBase>& b) {
    b.field("layerMask", &RoleBase::layerMask).field("headObj", &RoleBase::headObj);
    // A role's numbers as the number tables give them: at least one shot a
    // minute and none every frame; an attack that hurts and never heals; a
    // hit chance; health a boss of any level stays below; a hit that always
    // counts (a defence of 0 makes the role unhurtable, one below heals it);
    // an arrival radius it can reach.
    b.field("attackTimeInterval", &RoleBase::attackTimeInterval, {0.01, 60});
    b.field("attackforce", &RoleBase::attackforce, {0, 1000});
    b.field("hitPlayRandom", &RoleBase::hitPlayRandom, {0, 1}).field("blood", &RoleBase::blood, {1, 100000});
    b.field("fullBlood", &RoleBase::fullBlood, {1, 100000}).field("defense", &RoleBase::defense, {0.01, 10});
    b.field("REACHTARGETDISTANCE", &RoleBase::REACHTARGETDISTANCE, {0.1, 10});
}

void RoleBase::PlayFightingDestroyAi() { Log::info("PlayFightingDestroyAi"); }
void RoleBase::PlayFightingEggAi() { Log::info("PlayFightingEggAi"); }
void RoleBase::PlayFindingDestroyAi() { Log::info("PlayFindingDestroyAi"); }
void RoleBase::PlayFindingEggAi() { Log::info("PlayFindingEggAi"); }
void RoleBase::PlayIdleAi() { Log::info("PlayIdleAi"); }
void RoleBase::PlayHideAi() { Log::info("PlayHideAi"); }
void RoleBase::PlayFightingAi() { Log::info("PlayFightingAi"); }
void RoleBase::PlayReadyFightAi() { Log::info("PlayReadyFightAi"); }
void RoleBase::PlayRandomWalkAi() { Log::info("PlayRandomWalkAi"); }
void RoleBase::PlayFindingPlayerAi() { Log::info("PlayFindingPlayerAi"); }

// Point lists that were filled beforehand are kept; only empty ones are looked up. The destination
// comes last because RandomDestination draws from these lists.
void RoleBase::StartRole() {
    if (rolePoints.empty()) rolePoints = SpawnPoints::collect(world(), "FreePoint");
    if (hidePoints.empty()) hidePoints = SpawnPoints::collect(world(), "HidePoint");
    man = getComponent<engine::NavAgent>();
    RandomDestination();
}

void RoleBase::refreshTargets() {
    // Statics holds references, so assigning through this local copy changes the static handles of
    // the derived class, which its roles share.
    Statics s = statics();
    if (!s.playerObj) s.playerObj = world().findWithTag(s.playerTag);
    if (!s.towardPlayer) s.towardPlayer = world().findWithTag(s.towardTag);
}

void RoleBase::dispatch(int last) {
    // States are compared by number, so the order of the RoleState enum matters. With `last` at
    // Reload (11), Die (12), Hited (13) and the hostage states (14 and 15) stop here.
    if (roleState > last) return;
    switch (roleState) {
        case RoleState::Idle: PlayIdleAi(); break;
        case RoleState::Hide: PlayHideAi(); break;
        case RoleState::RandomWalk: PlayRandomWalkAi(); break;
        case RoleState::ReadyFight: PlayReadyFightAi(); break;
        case RoleState::Fighting: PlayFightingAi(); break;
        case RoleState::FightingDestroyObj: PlayFightingDestroyAi(); break;
        case RoleState::FightingEggObj: PlayFightingEggAi(); break;
        case RoleState::FindingPlayer: PlayFindingPlayerAi(); break;
        case RoleState::FindingDestroyObj: PlayFindingDestroyAi(); break;
        case RoleState::FindingEggObj: PlayFindingEggAi(); break;
        case RoleState::Reload: PlayReloadAi(); break;
        default: break;
    }
}

// Callers must check the result, since a handle in a non-empty list can also come back null once
// its object is gone.
Object* RoleBase::pick(const std::vector<Handle<Object>>& points) {
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(points.size())))].get();
}

bool RoleBase::NoObstacle() const {
    const Object* aim = statics().towardPlayer.get();
    if (!aim) return false;
    // Without a head object the ray starts at the role's own position.
    const Vec3 eye = headObj ? headObj->transform().position() : transform().position();
    return !engine::Physics::linecast(eye, aim->transform().position(), layerMask);
}

// Without an agent this is true, because agentDestination then returns the role's own position and
// the distance is 0. NearDestination differs: it measures to the role's `destination` field and
// excludes the radius itself.
bool RoleBase::arrived() const {
    return Distance2Pos(transform().position(), agentDestination()) <= REACHTARGETDISTANCE;
}

bool RoleBase::SearchLegEnded(float minSeconds, float maxSeconds) {
    const float t = static_cast<float>(engine::Time::time());
    // A starTime of 0 means no leg is running, so this call starts one. With limits 5 and 10, a
    // leg begun at 20 s that draws 7 returns false until 27 s, then true once; the next call
    // begins a new leg with a new length.
    if (starTime == 0) {
        starTime = t;
        TIMELONG = engine::Random::range(minSeconds, maxSeconds);
    }
    if (t - starTime < TIMELONG) return false;
    starTime = 0;
    findingPlayerCount += 1;
    return true;
}

bool RoleBase::SpotPlayer() {
    if (!CanSeeTarget(statics().towardPlayer)) return false;
    engine::Log::info("CanSeePlayer");
    findingPlayerCount = 0;
    return true;
}

bool RoleBase::CanSeeTarget(const Handle<Object>& target) const {
    if (!target) return false;
    // The view cone costs a dot product, the line of sight a ray through the
    // level: a target behind the role needs no ray.
    const Vec3 to = target->transform().position() - transform().position();
    // The product is positive less than 90 degrees either side of forward; a target exactly
    // sideways gives 0 and is not seen.
    return glm::dot(transform().forward(), to) > 0 && NoObstacle();
}

float RoleBase::Distance2Pos(Vec3 pos1, Vec3 pos2) {
    pos1.y = 0;
    pos2.y = 0;
    return glm::distance(pos1, pos2);
}

bool RoleBase::NearTarget(const Handle<Object>& target) const { return NearTarget(target, REACHTARGETDISTANCE); }

bool RoleBase::NearTarget(const Handle<Object>& target, float distance) const {
    return target && Distance2Pos(transform().position(), target->transform().position()) < distance;
}

bool RoleBase::NearDestination() const {
    return Distance2Pos(transform().position(), destination) < REACHTARGETDISTANCE;
}

bool RoleBase::TowardTarget(const Handle<Object>& target) {
    return target && TurnToward(transform(), target->transform().position());
}

// A step covers a share of the remaining angle, so the turn slows as it closes in. At a frame time
// of 0.02 s the share is 5 × 0.02 = 0.1: a level turn of 30 degrees moves 3, and the role counts
// as aimed once about 1 degree remains, since that step is 0.1. Shorter frames therefore report
// aimed at a larger remaining angle.
bool RoleBase::TurnToward(engine::Transform& t, Vec3 target) {
    const Vec3 to = target - t.position();
    // A target at the same position gives no direction to look in, so it counts as aimed.
    if (glm::length(to) < 1e-6f) return true;
    const engine::Quat wanted = engine::lookRotation(to, engine::kUp);
    const float yawBefore = t.eulerAngles().y;
    // Frames longer than 0.2 s would push the share above 1 and swing past the target; the clamp
    // ends the turn exactly on it.
    const float f = std::clamp(kTurnRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    t.setRotation(glm::slerp(t.rotation(), wanted, f));
    // Yaw wraps at 360: from 359.96 to 0.02 the plain difference is -359.94, which remainder turns
    // into 0.06.
    const float turned = std::remainder(t.eulerAngles().y - yawBefore, 360.0f);
    return std::fabs(turned) <= kAimedYaw;
}

Vec3 RoleBase::agentDestination() const { return man ? man->destination() : transform().position(); }

void RoleBase::TakeShot(const ShotHit& hit) {
    if (roleState == RoleState::Die) return;
    hitedCount += 1;
    // The reaction has to come before the damage. RoleI's onShot sets the Fighting state, which
    // would overwrite Die if it ran after a fatal Wound.
    onShot();
    if (Wound(hit)) Die(hit.head);
}

bool RoleBase::Wound(const ShotHit& hit) {
    float damage = hit.damage;
    if (hit.head) damage *= 2;
    // Defence is a factor on the damage, so a smaller value protects more. A head shot of 40 at
    // defence 0.1 costs 40 × 2 × 0.1 = 8, taking health from 100 to 92, shown as 0.92.
    blood = blood - damage * defense;
    if (blood <= 0) return true;
    LevelDisplay::current().ShowEnemyBlood(blood * 0.01f);
    if (GameSoundResPlayR* snd = GameSoundResPlayR::gameSoundResPlayR.get()) snd->PlayHit();
    return false;
}

void RoleBase::Die(bool bHitHead) {
    // The last hit may have taken health below zero.
    blood = 0;
    LevelDisplay& display = LevelDisplay::current();
    GameSoundResPlayR* snd = GameSoundResPlayR::gameSoundResPlayR.get();
    if (bHitHead) {
        display.ShowHeadShot();
        if (snd) snd->PlayNiceSound();
    }
    display.ShowEnemyBlood(0);
    LayDead();
    if (snd) snd->PlayGDie();
    // In Die before the rules hear of it, so their census no longer counts it.
    ChangeRoleState(RoleState::Die);
    ReportDeath(bHitHead);
}

void RoleBase::LayDead() {
    object().setTag("GangstersDeath");
    LayBodyDown(object());
    removeAgent();
}

void RoleBase::ReportDeath(bool bHitHead) {
    // The hit count includes the fatal shot, because TakeShot counts it before the damage.
    LevelRules::current().EnemyDied({Handle<Object>(&object()), bHitHead, IsZombie(), hitedCount, ShowsCoins()});
}

void RoleBase::stopAgent() {
    if (man) man->stop();
}

void RoleBase::agentTo(Vec3 pos) {
    if (man) man->setDestination(pos);
}

// Only colliders tagged as head or body are switched off; those with other tags stay enabled.
void RoleBase::LayBodyDown(engine::Object& role) {
    for (engine::Collider* c : role.getComponentsInChildren<engine::Collider>())
        if (c->object().tag() == "GangsterHead" || c->object().tag() == "GangsterBody") c->setEnabled(false);
}

void RoleBase::removeAgent() {
    if (engine::NavAgent* a = man.get()) {
        a->stop();
        world().destroy(*a);
    }
    // With the handle cleared, the `if (man)` tests in stopAgent and agentTo skip a dead role.
    man.reset();
}
