/*
 * Plays a weapon model's clips on request and reports up the hierarchy when the weapon is ready
 * again. A clip method clears bShoot, and onFrame waits until no clip is playing, sets it and
 * sends the report, so each clearing yields one report. The grenade and the shell-by-shell gun run
 * as chains of delayed calls by name. SniperAnim changes only the fire interval, which draw stores
 * in the selected weapon's record.
 */
#include "player/WeaponAnimR.h"

#include "engine/anim/Animation.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/PlayerRManager.h"

using namespace engine::literals;

namespace {
constexpr float kShellInsert1 = 0.1f, kShellInsert2 = 0.6f, kBoltpull = 1.5f;
}

// A template, so that both registered classes bind the same names; the delayed calls below use
// some of them.
template <class T>
void WeaponAnimR::bindDriver(engine::ClassBinder<T>& b) {
    b.method("idle", &T::idle);
    b.method("reload", &T::reload);
    b.method("draw", &T::draw);
    b.method("DeployBomb", &T::DeployBomb);
    b.method("shoot1", &T::shoot1);
    b.method("PullinBomb", &T::PullinBomb);
    b.method("throwBomb", &T::throwBomb);
    b.method("shootFast", &T::shootFast);
    b.method("m3draw", &T::m3draw);
    b.method("m3Insert", &T::m3Insert);
    b.method("shoot1Loop", &T::shoot1Loop);
    b.method("shootEmpty", &T::shootEmpty);
    b.method("BoltpullSound", &T::BoltpullSound);
}

void WeaponAnimR::bind(engine::ClassBinder<WeaponAnimR>& b) { bindDriver(b); }

engine::Animation* WeaponAnimR::anim() const { return getComponent<engine::Animation>(); }

// Without a player the result is -1, which matches neither special gun, so the plain clips play.
int WeaponAnimR::gun() { return PlayerRManager::player ? PlayerRManager::player->curSelectedGun : -1; }

void WeaponAnimR::onCreate() {
    if (engine::Animation* a = anim()) a->stop();
}

void WeaponAnimR::onFrame() {
    if (bShoot) return;
    const engine::Animation* a = anim();
    if (a && a->isPlaying()) return;
    bShoot = true;
    object().sendMessageUpwards("setShoot"_name, true);
}

void WeaponAnimR::playClip(std::string_view name, float speed) {
    engine::Animation* a = anim();
    if (!a) return;
    if (engine::AnimationState* s = a->state(name)) s->speed = speed;
    a->play(name);
}

void WeaponAnimR::idle() {
    if (engine::Animation* a = anim()) a->crossFade("idle");
}

void WeaponAnimR::draw() {
    if (gun() == kGrenadeGun) {
        DeployBomb();
        return;
    }
    engine::Animation* a = anim();
    const engine::AnimationState* shot = a ? a->state("shoot1") : nullptr;
    WeaponR* record = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    // A shot clip of 0.5 s gives an interval of 0.11 s at the base factor of 0.22.
    if (shot && record) record->shootingInterval = shotInterval(shot->length());
    bShoot = false;
    if (a) a->play("draw");
}

void WeaponAnimR::DeployBomb() {
    bShoot = false;
    if (engine::Animation* a = anim()) a->play("deploy");
}

void WeaponAnimR::reload() {
    const int g = gun();
    if (g == kGrenadeGun) {
        // No reload clip plays for the grenade; the next frame without a running clip reports it
        // ready.
        bShoot = false;
        return;
    }
    engine::Animation* a = anim();
    if (g == kShellReloadGun) {
        // Readiness comes from the bolt pull at the end, not from the clip.
        bShoot = true;
        // Counted from the call, the shell sounds come at 0.1 s and 0.6 s and the bolt pull at 1.5
        // s.
        invoke("m3Insert"_name, kShellInsert1);
        invoke("m3Insert"_name, kShellInsert2);
        if (a) a->play("reload");
        invoke("m3draw"_name, kBoltpull);
        return;
    }
    bShoot = false;
    if (a) a->play("reload");
}

void WeaponAnimR::shoot1() {
    if (gun() == kGrenadeGun) {
        PullinBomb();
        return;
    }
    bShoot = false;
    engine::Animation* a = anim();
    if (!a) return;
    a->stop();  // a second shot restarts the clip
    playClip("shoot1");
}

void WeaponAnimR::PullinBomb() {
    playClip("pullpin");
    // The throw follows at 0.6 s and the deploy at 1.1 s. bShoot is left alone until DeployBomb
    // clears it, so readiness is reported after the deploy clip.
    invoke("throwBomb"_name, kPullPinSeconds);
}

void WeaponAnimR::throwBomb() {
    playClip("throw");
    invoke("DeployBomb"_name, kThrowSeconds);
}

void WeaponAnimR::shootFast() {
    engine::Animation* a = anim();
    // A repeated call while the clip runs must not restart it.
    if (!a || a->isPlaying("shootfast")) return;
    if (engine::AnimationState* s = a->state("shootfast")) {
        s->wrapMode = engine::WrapMode::PingPong;
        s->speed = kFastShotSpeed;
    }
    a->play("shootfast");
}

void WeaponAnimR::m3draw() {
    object().sendMessageUpwards("BoltpullSound"_name);
    // Only now can onFrame report readiness, once the reload clip has also ended.
    bShoot = false;
}

void WeaponAnimR::m3Insert() { object().sendMessageUpwards("InsertshellSound"_name); }

void SniperAnim::bind(engine::ClassBinder<SniperAnim>& b) {
    bindDriver(b);
    b.field("gun", &SniperAnim::gun);
}

float SniperAnim::shotInterval(float length) const {
    const std::string& model = object().name();
    // This model ignores the clip's length: 0.067 s is about 15 shots a second.
    if (model.starts_with("v_m249")) return 0.067f;
    if (model == "v_sfgun") return length * 0.11f;
    if (model == "v_spas12ex2_2") return length * 0.66f;
    return WeaponAnimR::shotInterval(length);
}

ZK_REGISTER_COMPONENT(WeaponAnimR)
ZK_REGISTER_COMPONENT(SniperAnim)
