/*
 * Runs a hostage from kneeling to following the player. Each late frame first picks the role from
 * the distance to the player, then passes it to HLocomotion. The rescue closes a loop between the
 * two: Rescued sets the Up role, UpdateAnim keeps calling DoUp, and DoUp calls back StandComplete,
 * which lets UpdateRole start following. The player handle and the go voice's state are static, so
 * all hostages share them.
 */
#include "enemies/Hostage.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"

using namespace engine::literals;

engine::Handle<engine::Object> Hostage::player;
bool Hostage::bPlayGo = false;
float Hostage::playGoTime = 0;

ZK_PROCESS_STATE_VALUES(Hostage, Hostage::player, Hostage::bPlayGo, Hostage::playGoTime);

namespace {

float now() { return static_cast<float>(engine::Time::time()); }

GameSoundResPlayR* sounds() { return GameSoundResPlayR::gameSoundResPlayR.get(); }

}  // namespace

void Hostage::bind(engine::ClassBinder<Hostage>& b) {
    b.method("Rescued", &Hostage::Rescued).method("PlayHelpMe", &Hostage::PlayHelpMe);
}

void Hostage::onStart() {
    animator = getComponent<engine::Animator>();
    hLocomotion = std::make_unique<HLocomotion>(animator.get(), this);
    player = world().findWithTag("Player");
    hostageNav = getComponent<engine::NavAgent>();
    scheduleHelpMe();
}

void Hostage::scheduleHelpMe() { invoke("PlayHelpMe"_name, engine::Random::range(kHelpMin, kHelpMax)); }

void Hostage::oneShot(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (clip) engine::AudioSource::playClipAtPoint(clip, transform().position());
}

void Hostage::onLateFrame() {
    if (GameR::gameState != GameState::GAMEPLAY && !LevelState::over) return;
    // The role goes first so that the animation shows this frame's choice.
    UpdateRole();
    UpdateAnim();
}

void Hostage::Rescued() { roleState = HostageRoleState::Up; }

// Reached from inside UpdateAnim, so following starts with the next late frame, when UpdateRole
// finds bRescued set.
void Hostage::StandComplete() {
    roleState = HostageRoleState::Stand;
    bRescued = true;
    LevelRules::current().HostageRescued();
    if (const GameSoundResPlayR* s = sounds()) oneShot(s->GetThanks());
}

// Each call books the next with a new random delay. Calls go on while the hostage is getting up,
// since bRescued is set only at the end of that clip.
void Hostage::PlayHelpMe() {
    if (bRescued) return;
    if (const GameSoundResPlayR* s = sounds()) oneShot(s->GetHelpMe());
    scheduleHelpMe();
}

void Hostage::UpdateRole() {
    // Until the rescue is complete this leaves roleState alone; otherwise following would
    // overwrite Down or Up.
    if (!bRescued) return;
    engine::NavAgent* nav = hostageNav.get();
    const engine::Object* p = player.get();
    if (!nav || !p) return;
    const engine::Vec3 to = p->transform().position();
    nav->setDestination(to);
    // At exactly 2 m it stands; at 2.1 m it walks again.
    if (nav->remainingDistance() <= kFollowGap) {
        nav->stop();
        roleState = HostageRoleState::Stand;
    } else {
        nav->setDestination(to);
        roleState = HostageRoleState::Walk;
    }
}

void Hostage::UpdateAnim() {
    if (!hLocomotion) return;
    switch (roleState) {
        case HostageRoleState::Stand:
            // Standing still makes the go voice available for the next departure.
            bPlayGo = false;
            hLocomotion->DoStand();
            break;
        case HostageRoleState::Up: hLocomotion->DoUp(); break;
        case HostageRoleState::Down: hLocomotion->DoDown(); break;
        case HostageRoleState::Walk:
            hLocomotion->DoWalk();
            // One go voice for every hostage that sets off together.
            if (!bPlayGo && now() - playGoTime > kGoEvery) {
                // With the last voice at 10 s, a hostage setting off at 11.5 s is silent at first;
                // bPlayGo stays false, so the voice comes just after 12 s if it is still walking.
                playGoTime = now();
                if (GameSoundResPlayR* s = sounds()) s->PlayGo();
                bPlayGo = true;
            }
            break;
        default: break;
    }
}

ZK_REGISTER_COMPONENT(Hostage)
