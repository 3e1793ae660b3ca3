// The scripted player's frame: what it sees of the enemies, and the rule that
// takes the frame. Each behaviour has a file of its own: cover, the clear
// shot, the grenade, the swim, supplies, hostages, bombs, the walk and the
// fingers (ScriptedPlayer*.cpp).
#include "ScriptedPlayer.h"

#include "RigStrategy.h"
#include "ScriptedPlayerCommon.h"

#include <cmath>
#include <cstdio>

#include "enemies/Egg.h"
#include "enemies/GangsterS.h"
#include "enemies/RoleState.h"
#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/ModeManagerR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/ZombieQModeManager.h"
#include "player/PlayerRManager.h"
#include "player/SmoothMouseLook.h"

using engine::Vec2;
using engine::Vec3;
using namespace scripted;

namespace {

constexpr float kSightRange = 70;         // metres a person picks enemies out at
constexpr float kSniperSightRange = 120;  // ... and from a sniper's vantage point, across the map
constexpr float kViewFollowTest = 1.2f;   // metres between the view and the body: the view does not follow
constexpr double kFirstLook = 1.0;        // seconds in a level before the first switch or zoom
constexpr float kZombiesAtCrystal = 4;    // metres: a zombie this close to the crystal calls for a decoy
constexpr double kDecoyTapInterval = 1;   // seconds between two presses of the decoy button
constexpr float kKitRadius = 0.15f;       // metres round a medical kit's middle a shot strikes it
constexpr float kInFront = 45;            // degrees either side of the view an enemy counts as in front

// The state of an enemy's role: a gangster's or a zombie's; Die for neither.
int roleStateOf(const engine::Object& o) {
    if (const Terrorist* t = o.getComponent<Terrorist>()) return t->roleState;
    if (const ZombieQ* z = o.getComponent<ZombieQ>()) return z->roleState;
    // The sniper gangsters keep states of their own (0 to 6, all below Die); dead is Die here too.
    if (const GangsterS* g = o.getComponent<GangsterS>())
        return g->gState == GangsterStateS::Die ? RoleState::Die : g->gState;
    return RoleState::Die;
}

bool sniperMode() { return GameR::modeManager && GameR::modeManager->curMode == GameMode::SniperMode; }

// The object tagged `tag` at or below `o`.
engine::Object* taggedBelow(engine::Object& o, std::string_view tag) {
    if (o.tag() == tag) return &o;
    for (engine::Object* c : o.children())
        if (engine::Object* t = taggedBelow(*c, tag)) return t;
    return nullptr;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::World& world, Path path)
    : world_(world), rig_(path == Path::Arm ? makeArmStrategy(world) : makeFpsStrategy(world)) {}

ScriptedPlayer::~ScriptedPlayer() = default;

std::vector<ScriptedPlayer::Enemy> ScriptedPlayer::enemies(const Vec3& eye, const Vec3& chest) const {
    std::vector<Enemy> out;
    std::vector<engine::Object*> seen = world_.findAllWithTag("Gangsters");
    for (engine::Object* z : world_.findAllWithTag("Zombie")) seen.push_back(z);
    for (engine::Object* o : seen) {
        if (!o->activeInHierarchy() || roleStateOf(*o) == RoleState::Die) continue;
        // Zombies strike only at arm's length: no cover keeps them off.
        const bool shoots = o->getComponent<Terrorist>() || o->getComponent<GangsterS>();
        Enemy e;
        e.object = o;
        engine::Object* body = taggedBelow(*o, "GangsterBody");
        engine::Object* head = taggedBelow(*o, "GangsterHead");
        const Vec3 bodyAt = body ? body->transform().position() : o->transform().position() + Vec3{0, 1.2f, 0};
        e.distance = glm::length(bodyAt - eye);
        e.aim = head && rig_->aimsAtHead(e.distance) ? head->transform().position() : bodyAt;
        e.eye = head ? head->transform().position() : bodyAt;
        e.visible = e.distance < (sniperMode() ? kSniperSightRange : kSightRange) &&
                    !engine::Physics::linecast(eye, e.aim, kSightMask);
        // Over low cover only the head shows: a person shoots at what shows.
        if (!e.visible && head && e.distance < (sniperMode() ? kSniperSightRange : kSightRange) &&
            !engine::Physics::linecast(eye, head->transform().position(), kSightMask)) {
            e.aim = head->transform().position();
            e.visible = true;
        }
        // One too far off to be picked out is no reason to hide: a person goes on towards it.
        e.threat = shoots && e.distance < kSightRange && !engine::Physics::linecast(e.eye, chest, kSightMask);
        out.push_back(e);
    }
    return out;
}

void ScriptedPlayer::think() {
    now_ = world_.clock().time;
    // The sprint key follows last frame's walk: held while it was a long one.
    sprint(sprintWanted_);
    sprintWanted_ = false;
    // An offer in play stops the game's time without leaving the play state.
    if (GameR::gameState != GameState::GAMEPLAY || engine::Time::timeScale() == 0) {
        waitOutsidePlay();
        return;
    }
    engine::Camera* camera = engine::Camera::mainCamera();
    // The enemies aim at the body's chest mark.
    engine::Object* mark = world_.findWithTag("TowardTo");
    if (!camera || !mark || !SmoothMouseLook::smoothMouseLook) return;
    const Vec3 eye = camera->transform().position();
    const Vec3 chest = mark->transform().position();

    const std::vector<Enemy> all = enemies(eye, chest);
    trace(chest, all);
    decoyIfZombiesAtTheCrystal(all);
    const Enemy* target = nullptr;
    const Enemy* nearest = nullptr;
    for (const Enemy& e : all) {
        if (e.visible && (!target || e.distance < target->distance)) target = &e;
        if (!nearest || e.distance < nearest->distance) nearest = &e;
    }
    if (sniperMode()) {
        // A person takes in the level (and the gun comes to hand) before the first switch or zoom.
        if (!looked_) nextZoom_ = now_ + kFirstLook;
        looked_ = true;
        holdVantagePoint(eye, target, nearest);
        return;
    }
    if (useItemsInALull(eye, chest, all)) return;
    if (swimInThePond(eye, chest, all)) {
        // It walks to the pond's edge and jumps in at a walk.
        sprintWanted_ = false;
        // On the way it reloads and heals as anywhere: the next wave may meet it there.
        manageKit(false);
        return;
    }
    if (dropFromTheLadder(eye, chest, all)) {
        sprintWanted_ = false;
        manageKit(false);
        return;
    }
    fightOrHunt(eye, chest, all, target, nearest);
    crouch(wantsCrouch_);
}

void ScriptedPlayer::waitOutsidePlay() {
    if (traceEvery_ > 0 && now_ >= traceAt_) {
        traceAt_ = now_ + traceEvery_;
        std::fprintf(stderr, "play: t=%.1f waits in game state %d\n", now_, GameR::gameState);
    }
    letGo();
    dismissOffer();
}

void ScriptedPlayer::trace(const Vec3& chest, const std::vector<Enemy>& all) {
    if (traceEvery_ <= 0 || now_ < traceAt_) return;
    traceAt_ = now_ + traceEvery_;
    const WeaponR* gun = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    std::fprintf(stderr, "play: t=%.1f at (%.1f %.1f %.1f) yaw=%.0f pitch=%.0f health=%.0f gun=%s %d+%d%s%s%s%s\n",
                 now_, chest.x, chest.y, chest.z, SmoothMouseLook::smoothMouseLook->rotationX,
                 SmoothMouseLook::smoothMouseLook->rotationY, PlayerRManager::player->blood,
                 gun ? gun->name.c_str() : "none", gun ? gun->bullets : 0, gun ? gun->clips : 0,
                 scoped() ? " scoped" : "", inCover_ ? " to-cover" : "", now_ < holdUntil_ ? " holds" : "",
                 viewFollows_ ? "" : " view-stays");
    for (const Enemy& e : all) {
        const Vec3 p = e.object->transform().position();
        std::fprintf(stderr, "play:   enemy (%.1f %.1f %.1f) state=%d %.0f m%s%s\n", p.x, p.y, p.z,
                     roleStateOf(*e.object), e.distance, e.visible ? " seen" : "", e.threat ? " sees the body" : "");
    }
}

// The sniper mode keeps the player on its vantage point: it stands, looks
// through the scope at what it sees and shoots from there.
void ScriptedPlayer::holdVantagePoint(const Vec3& eye, const Enemy* target, const Enemy* nearest) {
    manageKit(target != nullptr);
    holdStick({0, 0});
    const bool inScope = scoped();
    // The scope comes with a sniper rifle only: a sniper rifle carried in
    // the other slot is taken in hand first.
    const WeaponManagerR* wm = GameR::weaponManager.get();
    const bool rifle = wm && wm->isJujiCurSelectGun();
    const int other = wm && wm->getCurSelectedGun() == wm->getCurSelectedMainGun()
                          ? wm->getCurSelectedSubGun()
                          : (wm ? wm->getCurSelectedMainGun() : -1);
    if (wm && !rifle && WeaponManagerR::isSniper(other) && now_ >= nextZoom_ && grenadeStage_ == 0) {
        nextZoom_ = now_ + kButtonRepeat;
        tap("SwitchBtn");
    }
    if (target && rifle && !inScope && now_ >= nextZoom_) {
        nextZoom_ = now_ + kButtonRepeat;
        tap("Zoom");
    }
    if (!target) {
        if (shootMedicalKit(eye)) return;
        fire(false);
        if (nearest) lookAt(eye, nearest->aim, true);
        return;
    }
    shootFromHere(eye, *target);
}

bool ScriptedPlayer::shootMedicalKit(const Vec3& eye) {
    const PlayerR* profile = PlayerRManager::player.get();
    if (!profile || profile->blood >= PlayerR::kFullHealth) return false;
    for (engine::Object* kit : world_.findAllWithTag("Medical")) {
        const Vec3 at = kit->transform().position();
        engine::RaycastHit hit;
        if (!kit->activeInHierarchy() || (engine::Physics::linecast(eye, at, hit, kSightMask) && hit.object() != kit))
            continue;
        // Within the angle the kit's own size takes up.
        const float onKit = std::atan2(kKitRadius, glm::distance(eye, at)) * kDegrees;
        const float off = lookAt(eye, at, false);
        fire(off < onKit);
        if (traceEvery_ > 0 && off < onKit)
            std::fprintf(stderr, "play: t=%.1f shoots the medical kit at (%.1f %.1f %.1f)\n", now_, at.x, at.y, at.z);
        return true;
    }
    return false;
}

void ScriptedPlayer::fightOrHunt(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all, const Enemy* target,
                                 const Enemy* nearest) {
    // A view that stays put while the body walks shows the player it cannot go far.
    if (flatDistance(eye, chest) > kViewFollowTest) viewFollows_ = false;
    manageKit(target != nullptr);
    int threats = 0;
    for (const Enemy& e : all) threats += e.threat ? 1 : 0;
    const float health = PlayerRManager::player ? PlayerRManager::player->blood : 0;
    // The wait in cover is over: up again (at the frame's end), to look round and move on.
    if (now_ >= holdUntil_) wantsCrouch_ = false;

    if (keepGoingToCover(eye, chest, threats)) return;
    if (breakSightWhenOutgunned(eye, chest, all, target, threats, health)) return;
    // No grenade past an enemy at arm's length: that one is dealt with first.
    const bool atArmsLength = target && target->distance <= rig_->knifeReach();
    if (grenadeStage_ != 0 || (target && !atArmsLength && now_ >= nextGrenade_ && health >= kLowHealth)) {
        if (throwGrenade(eye, all)) return;
    }
    if (target) {
        engage(eye, chest, *target);
        return;
    }
    if (rig_->knifeReach() > 0) knife(false);
    if (defuseBomb(eye, chest)) return;
    rig_->holdFire(now_, false);
    fire(false);
    if (stayWithHostage(eye, chest, all, nearest)) return;
    hunt(eye, chest, nearest);
}

void ScriptedPlayer::engage(const Vec3& eye, const Vec3& chest, const Enemy& target) {
    // At arm's length and in front the knife: drawn with its button, swung where the view is on
    // the enemy. One at the side or behind is turned to with the gun first, or with the knife
    // when that is in hand already (the next zombie of a pair).
    if (const float reach = rig_->knifeReach(); reach > 0) {
        const bool close = target.distance <= reach && (knifeInHand() || inFront(eye, target.aim));
        knife(close);
        if (close) {
            holdStick({0, 0});
            shootFromHere(eye, target);
            return;
        }
    }
    if (rig_->closesInOn(target.distance, target.visible)) {
        rig_->steady(now_, -1);
        closeIn(eye, chest, target);
        return;
    }
    rig_->steady(now_, target.distance);
    if (stepClear(eye, chest, target)) return;
    // Stand and shoot: a still body aims better.
    holdStick({0, 0});
    shootFromHere(eye, target);
}

bool ScriptedPlayer::inFront(const Vec3& eye, const Vec3& point) const {
    const engine::Camera* camera = engine::Camera::mainCamera();
    if (!camera) return false;
    const Vec3 facing = camera->transform().forward();
    const Vec2 to{point.x - eye.x, point.z - eye.z}, ahead{facing.x, facing.z};
    if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-3f) return true;
    return glm::dot(glm::normalize(to), glm::normalize(ahead)) >= std::cos(kInFront / kDegrees);
}

void ScriptedPlayer::hunt(const Vec3& eye, const Vec3& chest, const Enemy* nearest) {
    if (!viewFollows_ && flatDistance(eye, chest) > kViewLeftBehind) {
        // Back from a hostage to where the view stands: the enemies that come after it come into sight.
        walkTo(eye, chest, Vec3{eye.x, chest.y, eye.z}, true);
        return;
    }
    if (!nearest || now_ < holdUntil_ || !viewFollows_) {
        // Between waves, waiting in cover, or held where the view is: stand,
        // facing the nearest enemy (the minimap shows where it is).
        holdStick({0, 0});
        if (nearest) lookAt(eye, nearest->aim, true);
        return;
    }
    // Nobody in sight: walk the map's ground toward the nearest enemy, as
    // long as the view comes along (a view left behind shows nothing new:
    // a person would stand and let the enemies come).
    walkTo(eye, chest, nearest->object->transform().position());
}

void ScriptedPlayer::decoyIfZombiesAtTheCrystal(const std::vector<Enemy>& all) {
    // Only the zombie mode's display has the button; one egg at a time.
    if (!GameR::modeManager || GameR::modeManager->curMode != GameMode::ZombieMode || Egg::bHasEgg) return;
    // The display shows the decoys left; without any the button would buy more.
    const PropR* decoys = GameR::propManager ? GameR::propManager->getDecoy() : nullptr;
    if (!decoys || decoys->count <= 0) return;
    const engine::Object* crystal = ZombieQModeManager::destroyObjPos.get();
    if (!crystal || now_ - lastDecoyTap_ < kDecoyTapInterval) return;
    const Vec3 c = crystal->transform().position();
    for (const Enemy& e : all) {
        const Vec3 p = e.object->transform().position();
        if (!e.object->getComponent<ZombieQ>() || flatDistance(p, c) > kZombiesAtCrystal) continue;
        lastDecoyTap_ = now_;
        try {
            world_.system<engine::UiSystem>().click("Decoy");
        } catch (const std::exception&) {
            return;  // the button is not on the screen now
        }
        if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f throws a decoy\n", now_);
        return;
    }
}

// A timed mode's clock leaves no time for an outing in a lull.
bool ScriptedPlayer::timedMode() {
    const int mode = GameR::modeManager ? GameR::modeManager->curMode : -1;
    return mode == GameMode::HostageRescue || mode == GameMode::BreakBomb;
}

// The fight comes first: an outing waits while an enemy sees the body or comes near in view.
bool ScriptedPlayer::fightNear(const std::vector<Enemy>& all) {
    for (const Enemy& e : all)
        if (e.threat || (e.visible && e.distance < kSwimEnemyNear)) return true;
    return false;
}
