/*
 * Keeps the player's weapons in numbered slots and shows one at a time: slot 0 is the empty hands,
 * and gun g of the profile sits in slot g + 1. Keys, buttons, drops and death lead to
 * SelectWeapon, a routine that stops a running reload, waits briefly and then swaps the active
 * object. onStart numbers the slots before it makes the first selection. The frame step reads
 * input and works out how long a switch blocks further actions, while the late step keeps the
 * weapons at the camera.
 */
#include "player/PlayerWeapons.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/GameR.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/WeaponManagerR.h"
#include "player/CameraKick.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/Ironsights.h"
#include "player/PlayerRManager.h"
#include "player/WeaponBehavior.h"

using namespace engine::literals;

using engine::Time;

namespace {

constexpr float kSwitchDelay = 0.2f;     // seconds from a switch request to the new weapon
constexpr float kSwitchingTime = 0.87f;  // seconds a switch blocks firing and drops
// Seconds after sprintSwitchTime during which drops and weapon cycling are held back.
constexpr float kSprintSwitchTime = 0.44f;
// A gun index, not a slot: the grenade is in slot 9.
constexpr int kGrenadeGun = 8;

// Without a profile this gives 0, which the callers treat as dead.
float health() { return PlayerRManager::player ? PlayerRManager::player->blood : 0; }
float now() { return static_cast<float>(Time::time()); }
// Selections before this point, such as the one made in onStart, skip the sound, the camera
// animation and the wait.
bool pastLevelStart() { return Time::timeSinceLevelLoad() > 2; }

}  // namespace

void PlayerWeapons::bind(engine::ClassBinder<PlayerWeapons>& b) {
    b.method("SelectWeapon", &PlayerWeapons::SelectWeapon);
    b.method("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
    b.method("DropIndicatedWeapon", &PlayerWeapons::DropIndicatedWeapon);
    b.method("ToggleMelee", &PlayerWeapons::ToggleMelee);
    b.field("firstWeapon", &PlayerWeapons::firstWeapon);
    b.field("backupWeapon", &PlayerWeapons::backupWeapon);
    b.field("maxWeapons", &PlayerWeapons::maxWeapons);
    b.field("weaponOrder", &PlayerWeapons::weaponOrder);
    b.field("playerObj", &PlayerWeapons::playerObj);
    b.field("cameraObj", &PlayerWeapons::cameraObj);
    b.field("weaponObj", &PlayerWeapons::weaponObj);
    b.field("ammoGuiObj", &PlayerWeapons::ammoGuiObj);
    b.field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor);
    b.field("changesnd", &PlayerWeapons::changesnd);
}

// Callers pass gun + 1 or a configured index without checking it. An index out of range, an empty
// slot and an object without WeaponBehavior all give nullptr.
WeaponBehavior* PlayerWeapons::slot(int index) const {
    if (index < 0 || index >= slotCount()) return nullptr;
    engine::Object* o = weaponOrder[static_cast<std::size_t>(index)].get();
    return o ? o->getComponent<WeaponBehavior>() : nullptr;
}

void PlayerWeapons::onCreate() {
    // Set before the early return, so the display's buttons reach this object even when there is
    // no weapon manager.
    LevelRig::set(this);
    if (!GameR::weaponManager) return;
    // The first two games start with a fixed loadout.
    const int games = LevelRules::current().GamesFinished();
    if (games == 0) {
        GameR::weaponManager->EquipeGun(1);
        GameR::weaponManager->EquipeGun(7);
        engine::Log::info("0000000000000000000000000000000000000000");
    } else if (games == 1) {
        GameR::weaponManager->EquipeGun(1);
        GameR::weaponManager->EquipeGun(4);
        engine::Log::info("0000000000000000000000000000000000000001");
    }
}

void PlayerWeapons::onStart() {
    myTransform = &transform();
    if (engine::Object* cam = cameraObj.get()) mainCamTransform = &cam->transform();
    if (ammoGuiObj) ammoGuiObjInstance = &engine::instantiate(*ammoGuiObj, engine::Vec3(0), transform().rotation());
    // Each weapon learns its slot before the first selection starts.
    for (int i = 0; i < slotCount(); ++i)
        if (WeaponBehavior* w = slot(i)) w->weaponNumber = i;
    WeaponManagerR* wm = GameR::weaponManager.get();
    const int gun = wm ? wm->getCurSelectedGun() : -1;
    // Without a manager gun is -1, so this looks at slot 0, and the wm test below sends the choice
    // to empty hands.
    WeaponBehavior* chosen = slot(gun + 1);
    if (wm && chosen && chosen->haveWeapon) {
        // A level does not open with the grenade in hand: the sub gun is equipped instead, and the
        // index is read again afterwards because it has changed.
        if (gun == kGrenadeGun) wm->EquipeGun(wm->getCurSelectedSubGun());
        startSelect(wm->getCurSelectedGun() + 1);
    } else {
        startSelect(0);
    }
    // These flags are set before the count below, so the backup weapon is left out of totalWeapons
    // and cannot be dropped by key.
    if (WeaponBehavior* backup = slot(backupWeapon)) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    UpdateTotalWeapons();
}

void PlayerWeapons::startSelect(int index) { startRoutine("SelectWeapon"_name, engine::Value(index)); }

// Starts at slot 1, so the empty hands are not counted. Call it after changing haveWeapon or
// addsToTotalWeaps, since the total is stored and not worked out on demand.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (int i = 1; i < slotCount(); ++i)
        if (WeaponBehavior* w = slot(i); w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

engine::Routine PlayerWeapons::SelectWeapon(int index) {
    dropWeapon = false;
    engine::Object* player = playerObj.get();
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    WeaponBehavior* target = slot(index);
    if ((index != 0 && !(target && target->haveWeapon)) || (walker && walker->climbing && walker->lowerGunForClimb))
        co_await engine::NextFrame{};
    // With a weapon chosen, the hands stop counting as owned, so selectNext passes over slot 0.
    if (index != 0)
        if (WeaponBehavior* hands = slot(0)) hands->haveWeapon = false;

    // A gun in hand is the profile's current gun, whichever path selected it;
    // the knife has no gun record, so the gun it was drawn from stays current.
    if (index > 0 && PlayerRManager::player && PlayerRManager::player->getCurSelectedGun() != index - 1 &&
        GameR::weaponManager && GameR::weaponManager->GetWeapon(index - 1))
        PlayerRManager::player->setCurSelectedGun(index - 1);

    auto* fps = player ? player->getComponent<FPSPlayer>() : nullptr;
    auto* sights = player ? player->getComponent<Ironsights>() : nullptr;
    if (fps) fps->zoomed = false;
    // The reload is stopped just below and can no longer clear this flag itself.
    if (sights) sights->reloading = false;
    if (WeaponBehavior* cur = current()) cur->stopRoutine("Reload"_name);
    // Starts the blocking period one frame back. A switch at 10.00 s with a 0.02 s frame gives
    // 9.98, so switching lasts until 10.85.
    switchTime = now() - Time::deltaTime();

    engine::Animation* camAnim =
        mainCamTransform ? mainCamTransform->object().getComponent<engine::Animation>() : nullptr;
    if (pastLevelStart()) {
        if (changesnd && mainCamTransform)
            engine::AudioSource::playClipAtPoint(changesnd, mainCamTransform->position());
        if (camAnim && camAnim->state("CameraSwitch")) {
            camAnim->rewind("CameraSwitch");
            camAnim->crossFade("CameraSwitch", 0.35f);
        }
    }
    const bool running = walker && walker->canRun;
    // Gives null if the mesh, its animation or the clip is missing. playSprint uses the mesh
    // unchecked, so call it only with a state found here for the same weapon.
    auto sprintState = [](WeaponBehavior* w) -> engine::AnimationState* {
        engine::Object* mesh = w ? w->weaponMesh.get() : nullptr;
        auto* anim = mesh ? mesh->getComponent<engine::Animation>() : nullptr;
        return anim ? anim->state(w->PistolSprintAnim ? "PistolSprinting" : "RifleSprinting") : nullptr;
    };
    auto playSprint = [](WeaponBehavior* w, engine::AnimationState* s, float time, float speed) {
        s->setTime(time);
        s->speed = speed;
        w->weaponMesh->getComponent<engine::Animation>()->crossFade(s->name(), 0.00025f);
    };
    // The old weapon moves into its sprint pose to be put away: from the start of the clip when
    // the player is not running, or held at its end when already there.
    if (WeaponBehavior* cur = current())
        if (engine::AnimationState* s = sprintState(cur)) playSprint(cur, s, running ? s->length() : 0, 1.5f);

    if (pastLevelStart()) {
        if (sights) {
            WeaponBehavior* cur = current();
            // Set for the length of the wait and put back to 0 once the new weapon is shown; a
            // melee weapon gets the larger value.
            sights->switchMove = cur && cur->isMelee() ? -1.2f : -0.4f;
        }
        co_await engine::WaitSeconds{kSwitchDelay};
    }

    engine::Object* kickCam = mainCamTransform ? &mainCamTransform->object() : nullptr;
    auto* kick = kickCam ? kickCam->getComponent<CameraKick>() : nullptr;
    for (int i = 0; i < slotCount(); ++i) {
        engine::Object* o = weaponOrder[static_cast<std::size_t>(i)].get();
        if (!o) continue;
        WeaponBehavior* w = o->getComponent<WeaponBehavior>();
        if (i == index) {
            o->setActive(true);
            // Changes after the wait, so until then current() is still the weapon being put away.
            currentWeapon = index;
            engine::Vec3 p = o->transform().localPosition();
            // Lowers the weapon by 0.3 minus its height: a local y of 0 becomes -0.3, and -0.1
            // becomes -0.5.
            o->transform().setLocalPosition({p.x, 2 * p.y - 0.3f, p.z});
            if (sights && pastLevelStart()) sights->switchMove = 0;
            // The new weapon begins at the end of the sprint clip. A speed of -1.5 plays it
            // backwards into the normal pose, while a running player's weapon stays in the sprint
            // pose.
            if (engine::AnimationState* s = sprintState(w)) playSprint(w, s, s->length(), running ? 1.5f : -1.5f);
            if (sights) {
                // Sights and camera kick keep their own handles to the weapon, so they must change
                // along with it.
                sights->gunObj = o;
                sights->gun = o;
            }
            if (kick) kick->gun = o;
        } else {
            // The weapon put away keeps the rounds fired from it.
            if (w && i == currentWeapon) w->saveMagazine();
            // Back at the root's position, the weapon loses the offset given when it was drawn, so
            // its next draw starts afresh.
            o->transform().setPosition(transform().position());
            if (engine::AnimationState* s = sprintState(w)) s->setTime(s->length());
            if (w) w->sprintState = true;
            o->setActive(false);
        }
    }
}

// Dropping only clears ownership and sets dropWeapon; the swap comes later. With other weapons
// left, onFrame sees the flag and takes the next one, and SelectWeapon clears it.
void PlayerWeapons::DropIndicatedWeapon(int weapon) {
    WeaponBehavior* w = slot(weapon);
    if (w) w->haveWeapon = false;
    const bool dead = health() <= 0;
    if (currentWeapon != 0 && (dead || currentWeapon != backupWeapon)) dropWeapon = true;
    UpdateTotalWeapons();
    if (dead) {
        startSelect(0);
        return;
    }
    // The backup is not in the count, so a total of 0 can still leave it to fall back on. The
    // empty hands are the last choice.
    if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
        WeaponBehavior* backup = slot(backupWeapon);
        startSelect(backup && backup->haveWeapon ? backupWeapon : 0);
    }
}

// The knife is the first melee slot without a gun record. Slot 0 is left out, and -1 means there
// is no knife.
int PlayerWeapons::meleeSlot() const {
    for (int i = 1; i < slotCount(); ++i)
        if (WeaponBehavior* w = slot(i); w && w->isMelee() && !slotHasGun(i)) return i;
    return -1;
}

bool PlayerWeapons::slotHasGun(int index) const {
    return index > 0 && GameR::weaponManager && GameR::weaponManager->GetWeapon(index - 1);
}

void PlayerWeapons::ToggleMelee() {
    if (!LevelState::InputLive()) return;
    const int knife = meleeSlot();
    if (knife < 0) return;
    // SelectWeapon leaves the profile's gun unchanged for the knife, so it still names the gun to
    // return to. With gun 4, the button goes from slot 5 to the knife and back to slot 5.
    const int gun = GameR::weaponManager ? GameR::weaponManager->getCurSelectedGun() + 1 : 0;
    startSelect(currentWeapon == knife ? gun : knife);
}

void PlayerWeapons::selectNext(int direction) {
    const int n = slotCount();
    for (int k = 1; k < n; ++k) {
        // In C++ the remainder of a negative number is negative, hence the added n. Going back
        // from slot 0 of 6 gives -1, then 5. As k stays below n, the current slot is not tried
        // again.
        const int i = ((currentWeapon + direction * k) % n + n) % n;
        if (WeaponBehavior* w = slot(i); w && w->haveWeapon) {
            startSelect(i);
            return;
        }
    }
}

void PlayerWeapons::onFrame() {
    engine::Object* player = playerObj.get();
    auto* walker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
    auto* fps = player ? player->getComponent<FPSPlayer>() : nullptr;
    WeaponBehavior* cur = current();
    const float t = now();
    // switching and sprintSwitching are worked out at the end of this method, so the values tested
    // here come from the previous frame.
    if (walker && fps && cur && pastLevelStart() && (walker->grounded || !walker->sprintActive) && !switching &&
        !cur->shooting && !sprintSwitching) {
        const bool dead = health() <= 0;
        if (FPSPlayer::pressed(fps->dropWeapon) && currentWeapon != 0 && !walker->sprintActive && cur->droppable &&
            !cur->dropWillDupe) {
            DropIndicatedWeapon(currentWeapon);
        } else if (dead && !deadDropped) {
            // At death the weapon in hand goes, once, and the hands come up empty.
            cur->droppable = true;
            deadDropped = true;
            DropIndicatedWeapon(currentWeapon);
        } else {
            const float wheel = engine::Input::axis("Mouse ScrollWheel");
            if (wheel < 0 || FPSPlayer::pressed(fps->selectPreviousWeapon)) selectNext(-1);
            else if (wheel > 0 || FPSPlayer::pressed(fps->selectNextWeapon)) selectNext(1);
            else if (dropWeapon && totalWeapons > 0) selectNext(1);
        }
    }
    if (fps) {
        // The position in the array is the slot number, so the holster key stands for slot 0.
        const engine::Key keys[] = {fps->holsterWeapon, fps->selectWeapon1, fps->selectWeapon2, fps->selectWeapon3,
                                    fps->selectWeapon4, fps->selectWeapon5, fps->selectWeapon6};
        for (int i = 0; i < 7; ++i)
            if (FPSPlayer::pressed(keys[i]) && currentWeapon != i) {
                if (i == 1) engine::Log::info("2222222222222222222222222222222222222");
                startSelect(i);
            }
    }
    switching = t < switchTime + kSwitchingTime;
    sprintSwitching = t < sprintSwitchTime + kSprintSwitchTime;

    pauseAudio();
}

// The weapons' sound sources (the shot's and the reload's, on the root's
// children) hold while the game is paused and go on when it runs again:
// sound plays on real time, so a reload would otherwise finish under the
// pause menu.
void PlayerWeapons::pauseAudio() {
    const bool paused = Time::timeScale() == 0;
    // Only a change of state goes further, so the sources are not searched each frame.
    if (paused == audioPaused) return;
    for (engine::AudioSource* src : object().getComponentsInChildren<engine::AudioSource>(true)) {
        if (paused && src->isPlaying()) src->pause();
        else if (!paused && src->isPaused()) src->resume();
    }
    audioPaused = paused;
}

// Done in the late step, so that camera movement made in the frame step is included and the
// weapons do not trail behind the view.
void PlayerWeapons::onLateFrame() {
    if (mainCamTransform) transform().setPosition(mainCamTransform->position());
}

void PlayerWeapons::onDestroy() { LevelRig::unset(this); }

// Turns a gun index into its slot: gun 0 is in slot 1.
void PlayerWeapons::TakeGun(int gun) { startRoutine("SelectWeapon", engine::Value(gun + 1)); }

// Refreshes the slot of the gun that was bought for, which need not be the one in hand.
void PlayerWeapons::ClipsBought(int gun) {
    if (WeaponBehavior* w = slot(gun + 1)) w->SetAmmo();
}

void PlayerWeapons::SetGunZoom(float fov) {
    if (WeaponBehavior* w = current()) w->zoomFOV = fov;
}

bool PlayerWeapons::ShowGunModel(bool show) {
    WeaponBehavior* w = current();
    if (!w) return false;
    // Hides the mesh only; the weapon's own object stays active and remains the current weapon.
    if (engine::Object* mesh = w->weaponMesh.get()) mesh->setActive(show);
    return true;
}

ZK_REGISTER_COMPONENT(PlayerWeapons)
