/*
 * Makes a terrorist guard a hostage: SeekHostageAi walks to one, NurseHostage stands by it, and a
 * fight leads back to seeking. The guards share one hostage list, while each keeps its own choice
 * in hostageTran.
 */
#include "enemies/TerroristForResuedHostage.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using engine::Handle;
using engine::Object;

std::vector<Handle<Object>> TerroristForResuedHostage::hostageObjs;
bool TerroristForResuedHostage::hostageObjsSet = false;

ZK_PROCESS_STATE_VALUES(TerroristForResuedHostage, TerroristForResuedHostage::hostageObjs,
                        TerroristForResuedHostage::hostageObjsSet);

namespace {
constexpr float kAtHostage = 1;  // metres from the hostage at which a guard stands
}  // namespace

void TerroristForResuedHostage::SeekHostageAi() {
    bNursedHostage = true;
    if (!hostageObjsSet) {
        for (Object* h : world().findAllWithTag("Hostage")) hostageObjs.emplace_back(h);
        // Set even when no hostage was found, so the tag search runs once for all guards sharing
        // the list.
        hostageObjsSet = true;
    }
    if (!hostageObjs.empty()) {
        if (!hostageTran) hostageTran = pick(hostageObjs);
        // A chosen hostage keeps its guard, wherever it goes; a destroyed one is no goal.
        if (const Object* h = hostageTran.get()) {
            destination = h->transform().position();
            agentTo(destination);
            if (Distance2Pos(transform().position(), agentDestination()) <= kAtHostage) {
                stopAgent();
                ChangeRoleState(RoleState::NurseHostage);
            }
        }
    }
    // Comes after the arrival test, so a near, visible player takes precedence over standing
    // guard.
    if (nearPlayerSeen()) ChangeRoleState(RoleState::Fighting);
}

void TerroristForResuedHostage::NurseHostage() {
    bNursedHostage = true;
    // Sight alone starts the fight here, at whatever distance; a seeking guard also needs the
    // player near.
    if (CanSeeTarget(towardPlayer)) {
        ChangeRoleState(RoleState::Fighting);
        // A guard 1.5 metres from its agent's destination goes back to seeking; one within 1 metre
        // stays.
        RandomDestination();
    } else if (Distance2Pos(transform().position(), agentDestination()) > kAtHostage) {
        ChangeRoleState(RoleState::SeekHostage);
    }
}

void TerroristForResuedHostage::PlayFightingAi() {
    const int style = static_cast<int>(tAnimIndex.fStandRunWalkOrCrouchShoot);
    // Crouching and walking move here; standing and running stand.
    fight(style == 1 || style == 2, bNursedHostage ? RoleState::SeekHostage : RoleState::FindingPlayer);
}

ZK_REGISTER_COMPONENT(TerroristForResuedHostage)
