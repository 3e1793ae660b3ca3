// The scripted player's supplies: usable items fetched in a lull, clips and
// medical kits from the display's buttons, within the level's budget.
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/FPSPlayer.h"
#include "player/HealthPickup.h"
#include "player/PlayerRManager.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

// Coins it spends at most in one level on what ran out: a person who keeps
// buying clips without winning stops pouring coins into that level, though
// not to stand with an empty gun while coins are left.
constexpr int kLevelBudget = 5000;
constexpr double kItemMax = 20;     // seconds the walk to a usable item may take
constexpr float kItemReach = 1.5f;  // metres (flat) from an item it uses it at: the use ray reaches 2
constexpr int kUseKeyFrames = 4;    // frames the use key is held: the body looks once a physics step

}  // namespace

bool ScriptedPlayer::useItemsInALull(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all) {
    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    const engine::Object* p = world_.findWithTag("Player");
    const FPSPlayer* body = p ? p->getComponent<FPSPlayer>() : nullptr;
    if (!body || body->use == engine::Key::None) return false;
    if (useKeyUpIn_ > 0 && --useKeyUpIn_ == 0) input.keyUp(body->use);
    // The rig and the gun in hand say whether the walk pays.
    if (!rig_->fetchesSupplies()) {
        item_ = {};
        return false;
    }
    if (timedMode()) return false;
    if (fightNear(all)) return false;
    const auto tried = [&](const engine::Object* o) {
        return std::any_of(itemsTried_.begin(), itemsTried_.end(), [&](const auto& h) { return h.get() == o; });
    };
    engine::Object* item = item_.get();
    if (!item) {
        float best = 0;
        // A health pack is worth the walk only to a player the display shows hurt.
        const PlayerR* profile = PlayerRManager::player.get();
        const bool hurt = profile && profile->blood < PlayerR::kFullHealth;
        for (engine::Object* o : world_.findAllWithTag("Usable")) {
            const float d = glm::distance(o->transform().position(), chest);
            if (!hurt && o->getComponent<HealthPickup>()) continue;
            if (o->activeInHierarchy() && !tried(o) && (!item || d < best)) item = o, best = d;
        }
        if (!item) return false;
        item_ = item;
        itemGiveUp_ = now_ + kItemMax;
    }
    const Vec3 at = item->transform().position();
    if (now_ > itemGiveUp_) {
        itemsTried_.emplace_back(item);
        item_ = {};
        holdStick({0, 0});
        return false;
    }
    if (flatDistance(at, chest) > kItemReach) {
        walkTo(eye, chest, at);
        return true;
    }
    holdStick({0, 0});
    lookAt(eye, at, false);
    // The crosshair turns into the pick-up reticle once the item is under it and in reach.
    if (body->crosshairTextureState && useKeyUpIn_ == 0) {
        input.keyDown(body->use);
        useKeyUpIn_ = kUseKeyFrames;
        if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f uses %s\n", now_, item->name().c_str());
        itemsTried_.emplace_back(item);
        item_ = {};
    }
    return true;
}

void ScriptedPlayer::manageKit(bool fighting) {
    PlayerR* profile = PlayerRManager::player.get();
    WeaponManagerR* weapons = GameR::weaponManager.get();
    const WeaponR* gun = weapons ? weapons->GetCurSelectWeapon() : nullptr;
    // The grenade in hand is no gun: its counter buys grenades.
    if (weapons && weapons->getCurSelectedGun() == GUNS::BOMB) gun = nullptr;
    // Reload an empty clip at once, a half-empty one while nobody is in sight.
    const bool wantsClip = gun && (gun->bullets == 0 || (!fighting && gun->bullets * 2 < gun->bulletsPerClip));
    if (wantsClip && now_ >= nextReload_) {
        nextReload_ = now_ + kButtonRepeat;
        // Spare clips run out over the games: the clip counter buys more, then the reload follows.
        if (gun->clips > 0) tap("ReloadBtn");
        else if (!buy("ClipCount", gun->bullets == 0) && gun->bullets == 0) takeOtherGunIfLoaded();
    }
    // A medical kit when low; with none left the button buys some, and the next tap heals.
    const PropR* kit = GameR::propManager ? GameR::propManager->getMedical() : nullptr;
    if (profile && kit && profile->blood < kLowHealth && now_ >= nextMedical_) {
        nextMedical_ = now_ + kButtonRepeat;
        if (kit->count > 0) tap("MedicalBtn");
        else buy("MedicalBtn");
    }
}

// A gun run dry that the coins left cannot refill: the other slot's gun, when
// it still has rounds, fights on (a person does not stand there tapping the
// clip counter of an empty shotgun for the rest of the level).
void ScriptedPlayer::takeOtherGunIfLoaded() {
    const WeaponManagerR* wm = GameR::weaponManager.get();
    if (!wm) return;
    const int inHand = wm->getCurSelectedGun();
    const int other = inHand == wm->getCurSelectedMainGun() ? wm->getCurSelectedSubGun() : wm->getCurSelectedMainGun();
    const WeaponR* spare = other != inHand ? wm->GetWeapon(other) : nullptr;
    if (!spare || (spare->bullets == 0 && spare->clips == 0)) return;
    if (tap("SwitchBtn") && traceEvery_ > 0)
        std::fprintf(stderr, "play: t=%.1f takes the %s: no coins for clips\n", now_, spare->name.c_str());
}

bool ScriptedPlayer::buy(std::string_view button, bool needed) {
    PlayerR* profile = PlayerRManager::player.get();
    if (!profile || (spent_ >= kLevelBudget && !needed)) return false;
    // The coin counter on the display shows what the purchase took.
    const int before = profile->coins();
    if (!tap(button)) return false;
    const int spent = before - profile->coins();
    spent_ += spent;
    if (traceEvery_ > 0)
        std::fprintf(stderr, "play: t=%.1f buys with %.*s for %d coins\n", now_, static_cast<int>(button.size()),
                     button.data(), spent);
    return spent > 0;
}
