/*
 * Animates and moves a role from lists of clip names. UpdateRole first plays a clip for the state,
 * which sets the agent's speed or stops it, and then runs the state's handler. Clips are
 * registered with AddAnimName, after which AnimAddOk builds the combined walking and shooting
 * lists. curAnim links the steps: it holds the clip in use until something clears or replaces it.
 */
#include "enemies/RoleImp.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"

using engine::Handle;
using engine::Object;

Handle<Object> RoleImp::playerObj;
Handle<Object> RoleImp::towardPlayer;
std::string RoleImp::playerTag;
std::string RoleImp::towardTag;

ZK_PROCESS_STATE_VALUES(RoleImp, RoleImp::playerObj, RoleImp::towardPlayer, RoleImp::playerTag, RoleImp::towardTag);

namespace {
constexpr int kHideDraws = 4;
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

RoleImp::RoleImp() { REACHTARGETDISTANCE = 1.5f; }

void RoleImp::bind(engine::ClassBinder<RoleImp>& b) {
    b.field("walkSpeed", &RoleImp::walkSpeed, {0.1, 20}).field("runSpeed", &RoleImp::runSpeed, {0.1, 20});  // m/s
}

void RoleImp::onStart() {
    StartRole();
    engine::Log::info("RoleImpStart");
}

void RoleImp::UpdateRole() {
    refreshTargets();
    // The clip goes first because it sets bStatic, which PlayReloadAi reads, and because it can
    // move the role from Hited to FindingPlayer, whose handler then runs in the same update.
    PlayAnim();
    PlayAi();
}

void RoleImp::PlayAnim() {
    switch (roleState) {
        case RoleState::Idle:
        case RoleState::ReadyFight: PlayAnim(idleAnimArrayList); break;
        case RoleState::Fighting:
        case RoleState::FightingDestroyObj:
        case RoleState::FightingEggObj: PlayAnim(walkRunStopShootAnimArrayList); break;
        case RoleState::Hide:
        case RoleState::RandomWalk:
        case RoleState::FindingPlayer:
        case RoleState::FindingDestroyObj:
        case RoleState::FindingEggObj: PlayAnim(walkRunAnimArrayList); break;
        case RoleState::Reload: PlayAnim(reloadAnimArrayList); break;
        case RoleState::Die: PlayAnim(dieAnimArrayList); break;
        case RoleState::Hited:
            PlayAnim(hitedAnimArrayList);
            // A role without hit clips would have nothing to play, and dispatch has no handler for
            // Hited, so it goes straight back to searching. With clips, the state stays Hited
            // until other code changes it.
            if (hitedAnimArrayList.empty()) {
                curAnim.clear();
                preRoleState = RoleState::Hited;
                roleState = RoleState::FindingPlayer;
            }
            break;
        default: break;
    }
}

void RoleImp::PlayAnim(const Clips& animList) {
    if (animList.empty()) return;
    // A clip is drawn only when none is held, so repeated calls pass the same name to the callback
    // instead of picking afresh each update.
    if (curAnim.empty()) {
        curAnim = animList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(animList.size())))];
    }
    prePlayAnimName = curAnim;
    // The start of the clip's name decides the movement: one beginning with "run" moves at
    // runSpeed, one beginning with "walk" at walkSpeed, and any other stops the agent.
    if (startsWith(curAnim, "run")) {
        if (man) man->setSpeed(runSpeed);
        bStatic = false;
    } else if (startsWith(curAnim, "walk")) {
        if (man) man->setSpeed(walkSpeed);
        bStatic = false;
    } else {
        stopAgent();
        bStatic = true;
    }
    if (callback) callback(curAnim);
}

void RoleImp::ChangeRoleState(int rs) {
    preRoleState = roleState;
    roleState = rs;
    // Without this the old state's clip would go on playing; SetRoleState leaves it in place.
    curAnim.clear();
}

void RoleImp::RandomDestination() {
    const bool free = engine::Random::range(0, 10) > kHideDraws;
    if (const Object* p = pick(free ? rolePoints : hidePoints)) destination = p->transform().position();
}

// A role can keep moving while it reloads, if its clip is a walking or running one. On reaching
// the agent's destination it draws the next point, which the following call sends to the agent.
void RoleImp::PlayReloadAi() {
    if (!bStatic) agentTo(destination);
    if (man && Distance2Pos(man->destination(), transform().position()) <= REACHTARGETDISTANCE) RandomDestination();
}

RoleImp::Clips* RoleImp::listOf(int ra) {
    switch (ra) {
        case RoleAnim::IdleAnim: return &idleAnimArrayList;
        case RoleAnim::WalkAnim: return &walkAnimArrayList;
        case RoleAnim::RunAnim: return &runAnimArrayList;
        case RoleAnim::WalkShootAnim: return &walkShootAnimArrayList;
        case RoleAnim::RunShootAnim: return &runShootAnimArrayList;
        case RoleAnim::ShootAnim: return &shootAnimArrayList;
        case RoleAnim::ReloadAnim: return &reloadAnimArrayList;
        case RoleAnim::DieAnim: return &dieAnimArrayList;
        case RoleAnim::HitedAnim: return &hitedAnimArrayList;
        default: return nullptr;  // the combined lists are built by AnimAddOk
    }
}

void RoleImp::AddAnimName(int ra, const std::string& animName) {
    if (Clips* l = listOf(ra)) l->push_back(animName);
}

// Call this once, after the last AddAnimName: it copies the lists as they stand and appends, so a
// second call would enter the clips twice. Two walk clips and one run clip give three entries, so
// running is drawn one time in three.
void RoleImp::AnimAddOk() {
    for (const Clips* l : {&walkAnimArrayList, &runAnimArrayList})
        walkRunAnimArrayList.insert(walkRunAnimArrayList.end(), l->begin(), l->end());
    for (const Clips* l : {&walkShootAnimArrayList, &runShootAnimArrayList, &shootAnimArrayList})
        walkRunStopShootAnimArrayList.insert(walkRunStopShootAnimArrayList.end(), l->begin(), l->end());
}

// The speed holds until PlayAnim next handles a walk or run clip, which sets its own.
void RoleImp::SetMoveSpeed(engine::Vec3 pos, float ms) {
    if (!man) return;
    man->setSpeed(ms);
    man->setDestination(pos);
}

ZK_REGISTER_COMPONENT(RoleImp)
