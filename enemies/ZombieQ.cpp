#include "enemies/ZombieQ.h"
#include "game/LevelState.h"

#include "enemies/Egg.h"
#include "enemies/ZBSound.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "modes/EliteQModeManager.h"
#include "modes/GameManagerR.h"
#include "game/GameMode.h"
#include "modes/GamePlayR.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/ModeManagerR.h"
#include "screens/QDT.h"
#include "game/WeaponManagerR.h"
#include "modes/ZombieQModeManager.h"
#include "player/EffectsManagerR.h"

using namespace engine::literals;

using engine::Handle;
using engine::Object;
using engine::Random;

namespace {

constexpr float kZombieWalk = 1.7f, kZombieRun = 4;
constexpr float kBossWalk = 2, kBossRun = 2;
constexpr float kRoarLeast = 1, kRoarMost = 4;
constexpr float kSearchMin = 3, kSearchMax = 10;  // seconds of one search leg
constexpr float kHitIntervalMax = 2;

float now() { return static_cast<float>(engine::Time::time()); }

bool levelOver() { return GameManagerR::instance && LevelState::over; }

const Handle<Object>& crystal() { return ZombieQModeManager::destroyObjPos; }

}  // namespace

void ZombieQ::bind(engine::ClassBinder<ZombieQ>& b) {
    b.field("zmb", &ZombieQ::zmb, {ZMB::Zombie, ZMB::Boss}).field("zType", &ZombieQ::zType, {ZType::Zombie1, ZType::Boss});
    b.field("roarTime", &ZombieQ::roarTime).field("hitTimeInterval", &ZombieQ::hitTimeInterval, {0, 60});
    b.method("HitedComplete", &ZombieQ::HitedComplete);
}

void ZombieQ::onStart() {
    StartRole();
    const bool boss = zType == ZType::Boss;
    AddAnimName(RoleAnim::IdleAnim, "idle");
    AddAnimName(RoleAnim::WalkAnim, "walk");
    AddAnimName(RoleAnim::ShootAnim, "attack");
    AddAnimName(RoleAnim::HitedAnim, "hited");
    if (boss) AddAnimName(RoleAnim::DieAnim, "death");
    SetWalkSpeed(boss ? kBossWalk : kZombieWalk);
    SetRunSpeed(boss ? kBossRun : kZombieRun);
    AnimAddOk();
    zbSound = getComponent<ZBSound>();
    roarTime = {kRoarLeast, kRoarMost};
}

void ZombieQ::onLateFrame() {
    if (GameR::gameState == GameState::GAMEPLAY) {
        if (roleState != RoleState::Die) decoyOverride();
        UpdateRole();
    } else if (levelOver()) {
        UpdateRole();
    } else {
        stopAgent();
    }
}

void ZombieQ::decoyOverride() {
    const bool onEgg = roleState == RoleState::FindingEggObj || roleState == RoleState::FightingEggObj;
    if (Egg::bHasEgg && !onEgg) ChangeRoleState(RoleState::FindingEggObj);
    if (!Egg::bHasEgg && onEgg) ChangeRoleState(RoleState::FindingDestroyObj);
}

// ---- State handlers ------------------------------------------------------------
// Handlers of states with clips wait for the clip: the animation step draws
// one first, so only a state without clips finds none.

void ZombieQ::PlayIdleAi() {
    if (curAnim.empty()) return;
    if (CanSeeTarget(towardPlayer)) {
        ChangeRoleState(RoleState::FindingPlayer);
        RandomDestination();
        return;
    }
    // Without hide points there is nowhere to hide: the role and its destination stay.
    const Object* p = pick(hidePoints);
    if (!p) return;
    ChangeRoleState(RoleState::Hide);
    destination = p->transform().position();
}

void ZombieQ::PlayHideAi() {
    if (curAnim.empty()) return;
    agentTo(destination);
    if (arrived()) {
        ChangeRoleState(RoleState::ReadyFight);
        engine::Log::info("PlayHideAi ChangeRoleState");
    }
    if (NoObstacle() &&
        glm::dot(transform().forward(), towardPlayer->transform().position() - transform().position()) > 0) {
        ChangeRoleState(RoleState::FindingPlayer);
        RandomDestination();
    }
}

void ZombieQ::PlayReadyFightAi() {
    if (curAnim.empty()) return;
    stopAgent();
    if (CanSeeTarget(towardPlayer)) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayRandomWalkAi() {
    agentTo(destination);
    if (arrived()) RandomDestination();
    if (CanSeeTarget(towardPlayer)) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayFindingPlayerAi() {
    if (SearchLegEnded(kSearchMin, kSearchMax)) {
        ResetAnim();
        RandomDestination();
    }
    if (playerObj) agentTo(playerObj->transform().position());
    if (NearTarget(towardPlayer)) {
        findingPlayerCount = 0;
        ChangeRoleState(RoleState::Fighting);
        RandomDestination();
    }
}

void ZombieQ::PlayFightingAi() {
    if (curAnim.empty()) return;
    // Near the player the animation driver strikes.
    if (NearTarget(towardPlayer)) return;
    ChangeRoleState(RoleState::FindingPlayer);
    const int r = Random::range(1, 100);
    if (roleAi >= static_cast<float>(r) && playerObj) {
        destination = playerObj->transform().position();
    } else {
        RandomDestination();
    }
}

void ZombieQ::PlayFindingDestroyAi() {
    if (const Object* c = crystal().get()) agentTo(c->transform().position());
    if (NearTarget(crystal())) ChangeRoleState(RoleState::FightingDestroyObj);
    if (NearTarget(towardPlayer, kPlayerClose)) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayFightingDestroyAi() {
    if (curAnim.empty()) return;
    if (!NearTarget(crystal())) ChangeRoleState(RoleState::FindingDestroyObj);
}

void ZombieQ::PlayFindingEggAi() {
    if (!Egg::bHasEgg || !Egg::eggTran) return;
    agentTo(Egg::eggTran->transform().position());
    if (NearTarget(Egg::eggTran)) ChangeRoleState(RoleState::FightingEggObj);
}

void ZombieQ::PlayFightingEggAi() {
    if (curAnim.empty()) return;
    TowardTarget(Egg::eggTran);
    if (!NearTarget(Egg::eggTran)) ChangeRoleState(RoleState::FindingEggObj);
}

// ---- Blows ---------------------------------------------------------------------

void ZombieQ::ApplyDamagePlayer() {
    if (Object* player = playerObj.get()) player->sendMessage("ApplyDamage"_name, attackforce);
}

void ZombieQ::ApplyDamageCrystal() { ZombieQModeManager::crystalBlood -= attackforce; }

// ---- Hits and death ------------------------------------------------------------

void ZombieQ::Killed(bool bHitHead) {
    const bool elite = GameR::modeManager && GameR::modeManager->curMode == GameMode::EliteMode;
    elite ? KilledEliteMode(bHitHead) : KilledZombieMode(bHitHead);
}

bool ZombieQ::takeHit(bool bHitHead) {
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    // In this order, in single precision: the gun's upgraded power as a factor
    // (not the catalogue's sum form, which differs in the last bit), doubled on
    // the head, then the defence.
    float power = w ? w->attackPower2 * (1.0f + static_cast<float>(w->LV) / 5.0f) : 0;
    if (bHitHead) power *= 2;
    blood -= defense * power;
    if (ZBSound* s = zbSound.get()) s->ZombieHitedSound();
    CheckPlayHitAnim();
    if (blood > 0) {
        if (QDT* q = QDT::qdt.get()) q->showEnemyBlood(fullBlood > 0 ? blood / fullBlood : 0);
        return false;
    }
    return true;
}

void ZombieQ::die(bool bHitHead, int& headshots) {
    RoleDIe();
    ChangeRoleState(RoleState::Die);
    blood = 0;
    if (bHitHead) {
        if (QDT* q = QDT::qdt.get()) q->ShowHeadShot();
        headshots += 1;
        if (GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get()) s->PlayNiceSound();
    }
}

void ZombieQ::lay() {
    if (QDT* q = QDT::qdt.get()) q->showEnemyBlood(0);
    object().setTag("GangstersDeath");
    LayBodyDown(object());
    removeAgent();
}

void ZombieQ::KilledZombieMode(bool bHitHead) {
    if (!takeHit(bHitHead)) return;
    die(bHitHead, ZombieQModeManager::headshots);
    ZombieQModeManager::killedCount += 1;
    lay();
    if (ZombieQModeManager* m = ZombieQModeManager::zombieQModeManager.get()) m->CheckQZombies();
    if (EffectsManagerR* fx = GamePlayR::effectsManager.get())
        fx->PlayZombieDieExplosion(headObj ? headObj->transform().position() : transform().position());
}

void ZombieQ::KilledEliteMode(bool bHitHead) {
    if (!takeHit(bHitHead)) return;
    die(bHitHead, EliteQModeManager::headshots);
    lay();
    EliteQModeManager::killedCount += 1;
    if (EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get()) m->CheckQAndC();
    if (EffectsManagerR* fx = GamePlayR::effectsManager.get())
        fx->PlayZombieDieExplosion(headObj ? headObj->transform().position() : transform().position());
}

void ZombieQ::CheckPlayHitAnim() {
    if (now() - preHitTime <= hitTimeInterval) return;
    ChangeRoleState(RoleState::Hited);
    preHitTime = now();
    hitTimeInterval = Random::range(0.0f, kHitIntervalMax);
}

void ZombieQ::HitedComplete() {
    if (roleState == RoleState::Die) return;
    ChangeRoleState(RoleState::FindingPlayer);
}

ZK_REGISTER_COMPONENT(ZombieQ)
