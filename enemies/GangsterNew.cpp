/*
 * Supplies what sets the rifle-only gangster apart: clip tables, a shared block of its own and the
 * gun setup. The behaviour stays in GangsterS, which reaches these parts through the virtual
 * methods overridden in the class. Clip names are looked up by state and sub-variant, and the
 * sub-variant is the index into that state's table.
 */
#include "enemies/GangsterNew.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace {

// The clips of each state by sub-variant (index 0: none), as GangsterS numbers them.
constexpr std::array<const char*, 9> kIdleClips = {
    nullptr,      "Rifle_WalkFwdLoop", "Rifle_Idle",      "Rifle_CrouchLoop", "Rifle_RunBwdLoop", "Rifle_WalkBwdLoop",
    "Rifle_Idle", "Rifle_WalkBwdLoop", "Rifle_RunFwdLoop"};
constexpr std::array<const char*, 7> kReadyFightClips = {
    nullptr,      "Rifle_Idle",       "Rifle_CrouchLoop", "Rifle_CrouchLoop",
    "Rifle_Idle", "Rifle_CrouchLoop", "Rifle_CrouchLoop"};
constexpr std::array<const char*, 5> kHideClips = {nullptr, "Rifle_WalkBwdLoop", "Rifle_RunBwdLoop",
                                                   "Rifle_WalkFwdLoop", "Rifle_RunFwdLoop"};
// Sub-variants 1 and 2 have no clip here. From 3 on the entries run in groups of five, three
// moving clips and then the short and the long burst: in the group 8 to 12, 10 runs forward and 12
// is the long burst. An inserted or dropped entry would shift every later sub-variant.
constexpr std::array<const char*, 23> kFightingClips = {nullptr,
                                                        nullptr,
                                                        nullptr,
                                                        "Rifle_StrafeLeftLoop",
                                                        "Rifle_StrafeRightLoop",
                                                        "Rifle_RunBwdLoop",
                                                        "Rifle_ShootBurst",
                                                        "Rifle_ShootBurstLong",
                                                        "Rifle_StrafeLeftLoop",
                                                        "Rifle_StrafeRunLeftLoop",
                                                        "Rifle_RunFwdLoop",
                                                        "Rifle_ShootBurst",
                                                        "Rifle_ShootBurstLong",
                                                        "Rifle_StrafeLeftLoop",
                                                        "Rifle_StrafeRunRightLoop",
                                                        "Rifle_RunFwdLoop",
                                                        "Rifle_ShootBurst",
                                                        "Rifle_ShootBurstLong",
                                                        "Rifle_StrafeRightLoop",
                                                        "Rifle_StrafeRunRightLoop",
                                                        "Rifle_RunFwdLoop",
                                                        "Rifle_ShootBurst",
                                                        "Rifle_ShootBurstLong"};
// The second three repeat the first, so sub-variant 5 falls like 2. GangsterAnimS plays a clip
// once when its name contains "_Death"; a name without it, unless it starts with "die", would
// loop.
constexpr std::array<const char*, 7> kDieClips = {nullptr,         "Rifle_Death_3", "Rifle_Death_L", "Rifle_Death_R",
                                                  "Rifle_Death_3", "Rifle_Death_L", "Rifle_Death_R"};
// The "Reload" in the name matters: GangsterAnimS looks for it to play the clip once and to send
// "ReloadComplete" when it has run out.
constexpr const char* kReload = "Rifle_Reload_2";
constexpr std::array<const char*, 7> kReloadClips = {nullptr, kReload, kReload, kReload, kReload, kReload, kReload};

}  // namespace

GangsterS::Shared GangsterNew::shared;

ZK_PROCESS_STATE_VALUES(GangsterNew, GangsterNew::shared);

const char* GangsterNew::ClipName(int state, int variant) {
    // Filled by position, with reload before die, unlike the order of the tables above. Those two
    // have the same type, so swapping them would still compile and play a death clip for a reload.
    static const ClipSet kClips{kIdleClips, kReadyFightClips, kHideClips, kFightingClips, kReloadClips, kDieClips};
    return clipIn(kClips, state, variant);
}

void GangsterNew::mountGun() {
    if (engine::Object* shotGun = shotGunObj.get()) shotGun->setActive(false);
    // Shots start from the rifle's point, to match the gun left showing.
    shootPos = ak47ShootPos;
    bulletsPerClip = 20;
}

ZK_REGISTER_COMPONENT(GangsterNew)
