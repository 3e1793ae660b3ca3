/*
 * Steers a zombie from state to state in the late pass and settles the hits it takes. The Play…Ai
 * handlers move the agent and change roleState, but deal no damage themselves: the animation
 * driver calls ApplyDamagePlayer or ApplyDamageCrystal when an attack clip starts. Wound takes off
 * health and answers whether the hit was fatal, and Die does the work of the death. A hit reaction
 * leaves the state machine in Hited until the driver's HitedComplete message.
 */
#include "enemies/ZombieQ.h"

#include "enemies/Egg.h"
#include "enemies/ZBSound.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/LevelDisplay.h"
#include "game/LevelState.h"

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

const Handle<Object>& crystal() { return LevelState::crystal.at; }

}  // namespace

void ZombieQ::bind(engine::ClassBinder<ZombieQ>& b) {
    b.field("zmb", &ZombieQ::zmb, {ZMB::Zombie, ZMB::Boss})
        .field("zType", &ZombieQ::zType, {ZType::Zombie1, ZType::Boss});
    b.field("roarTime", &ZombieQ::roarTime).field("hitTimeInterval", &ZombieQ::hitTimeInterval, {0, 60});
    // Bound because the animation driver reaches it as a message by name, not by a direct call.
    b.method("HitedComplete", &ZombieQ::HitedComplete);
}

void ZombieQ::onStart() {
    StartRole();
    const bool boss = zType == ZType::Boss;
    AddAnimName(RoleAnim::IdleAnim, "idle");
    AddAnimName(RoleAnim::WalkAnim, "walk");
    AddAnimName(RoleAnim::ShootAnim, "attack");
    AddAnimName(RoleAnim::HitedAnim, "hited");
    // Chosen by clip set, while ZBSound keeps or removes the body by strength class, so a boss
    // that stays as a body with a death clip needs both zType and zmb set to Boss.
    if (boss) AddAnimName(RoleAnim::DieAnim, "death");
    SetWalkSpeed(boss ? kBossWalk : kZombieWalk);
    SetRunSpeed(boss ? kBossRun : kZombieRun);
    AnimAddOk();
    zbSound = getComponent<ZBSound>();
    // Replaces any interval set before the start, from data or by SetRoarTime; one set later
    // stands.
    roarTime = {kRoarLeast, kRoarMost};
}

void ZombieQ::onLateFrame() {
    if (GameR::gameState == GameState::GAMEPLAY) {
        // A dead zombie must skip the override, or an egg would put it back into a seeking state.
        if (roleState != RoleState::Die) decoyOverride();
        UpdateRole();
    } else if (LevelState::over) {
        UpdateRole();
    } else {
        stopAgent();
    }
}

void ZombieQ::decoyOverride() {
    const bool onEgg = roleState == RoleState::FindingEggObj || roleState == RoleState::FightingEggObj;
    // The onEgg test keeps a zombie that has reached the egg from being sent back to seeking on
    // every frame. Hited is not an egg state, so a zombie hit while an egg is out is turned to the
    // egg again on the next step.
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
    // Only the sign of the product matters, so neither vector needs unit length: with forward (0,
    // 0, 1), a player at offset (3, 0, 1) gives 1 and is in front, one at (3, 0, -1) gives -1 and
    // is behind. As the later test, it overrides a ReadyFight set just above.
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
    // Aimed anew on every step, so the chase follows a moving player.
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
    // roleAi acts as a percentage: at 30, a draw of 30 or less takes the player's position as
    // destination and a draw of 31 or more a random one. At 100 or above the player is chosen
    // whenever there is one.
    if (roleAi >= static_cast<float>(r) && playerObj) {
        destination = playerObj->transform().position();
    } else {
        RandomDestination();
    }
}

void ZombieQ::PlayFindingDestroyAi() {
    if (const Object* c = crystal().get()) agentTo(c->transform().position());
    if (NearTarget(crystal())) ChangeRoleState(RoleState::FightingDestroyObj);
    // Tested last so that the player wins over the crystal: with both in reach, FightingDestroyObj
    // is set and at once replaced by FindingPlayer.
    if (NearTarget(towardPlayer, kPlayerClose)) ChangeRoleState(RoleState::FindingPlayer);
}

void ZombieQ::PlayFightingDestroyAi() {
    if (curAnim.empty()) return;
    if (!NearTarget(crystal())) ChangeRoleState(RoleState::FindingDestroyObj);
}

void ZombieQ::PlayFindingEggAi() {
    // When the egg is gone the zombie just waits here; decoyOverride is what sends it back to the
    // crystal.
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

void ZombieQ::ApplyDamageCrystal() { LevelState::crystal.blood -= attackforce; }

// ---- Hits and death ------------------------------------------------------------

bool ZombieQ::Wound(const ShotHit& hit) {
    // In this order, in single precision: the gun's upgraded power as a factor
    // (not the sum form of `damage`, which differs in the last bit), doubled on
    // the head, then the defence.
    float power = hit.basePower > 0 ? hit.basePower * (1.0f + static_cast<float>(hit.level) / 5.0f) : hit.damage;
    if (hit.head) power *= 2;
    // Defence multiplies the damage, so a lower value makes a tougher zombie. A gun of base power
    // 20 at level 5 gives 20 × 2 = 40, a head hit 80, and a defence of 0.5 lets 40 through.
    blood -= defense * power;
    if (ZBSound* s = zbSound.get()) s->ZombieHitedSound();
    CheckPlayHitAnim();
    // The health bar is left alone on a fatal hit, since Die sets it to 0.
    if (blood <= 0) return true;
    LevelDisplay::current().ShowEnemyBlood(fullBlood > 0 ? blood / fullBlood : 0);
    return false;
}

void ZombieQ::Die(bool bHitHead) {
    ChangeRoleState(RoleState::Die);
    blood = 0;
    LevelDisplay& display = LevelDisplay::current();
    if (bHitHead) {
        display.ShowHeadShot();
        if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->PlayNiceSound();
    }
    display.ShowEnemyBlood(0);
    LayDead();
    ReportDeath(bHitHead);
    // The level's effects live on the rig's object tagged "Games".
    const engine::Vec3 at = headObj ? headObj->transform().position() : transform().position();
    if (Object* games = world().findWithTag("Games")) games->sendMessage("PlayZombieDieExplosion"_name, at);
}

void ZombieQ::CheckPlayHitAnim() {
    // Hits inside the interval still wound but leave the state alone: after a reaction at 10 s
    // with 1.5 s drawn, the next can come only after 11.5 s.
    if (now() - preHitTime <= hitTimeInterval) return;
    ChangeRoleState(RoleState::Hited);
    preHitTime = now();
    hitTimeInterval = Random::range(0.0f, kHitIntervalMax);
}

void ZombieQ::HitedComplete() {
    // The zombie may die while its reaction clip is still running, and the late message must not
    // bring it back to hunting.
    if (roleState == RoleState::Die) return;
    ChangeRoleState(RoleState::FindingPlayer);
}

ZK_REGISTER_COMPONENT(ZombieQ)
