#include "ScriptedPlayer.h"

#include "RigStrategy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "enemies/GangsterS.h"
#include "enemies/RoleState.h"
#include "enemies/Egg.h"
#include "enemies/Hostage.h"
#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/GameState.h"
#include "player/PlayerRManager.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/ZombieQModeManager.h"
#include "player/FPSPlayer.h"
#include "player/Ladder.h"
#include "player/SmoothMouseLook.h"
#include "screens/PlayUI.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The view is dragged by fingers 2 and 3 in turn: a finger put down again in
// the frame another is lifted must not reuse its id.
constexpr int kStickFinger = 1, kLookFingers[2] = {2, 3};
constexpr Vec2 kStickAt{140, 120};
constexpr float kStickReach = 100;  // pixels of full deflection
// The right finger drags inside this strip, clear of the fire button and the zoom slider.
constexpr float kLookLeft = 320, kLookRight = 620, kLookBottom = 330, kLookTop = 470, kLookY = 400;
constexpr float kLookStepMax = 140;  // pixels one frame's drag may cover
// Upward and downward a drag from the strip's middle has only this much room:
// a longer one would lift the finger every frame and never turn the view.
constexpr float kLookStepMaxY = 60;

constexpr int kSightMask = 1;         // the map's solid blocks stop sight
constexpr float kSightRange = 70;     // metres a person picks enemies out at
constexpr float kSniperSightRange = 120;  // ... and from a sniper's vantage point, across the map
constexpr float kAimTolerance = 1.2f;  // degrees off the aim point that still fire, at most
constexpr float kAimRadius = 0.2f;     // metres round the aim point a shot may land
constexpr double kReplanEvery = 1.0;
constexpr float kCornerReached = 0.8f;
constexpr float kViewFollowTest = 1.2f;  // metres between the view and the body: the view does not follow
constexpr float kViewLeftBehind = 3;     // metres from the view the body may still go for cover
constexpr float kLowHealth = 50;        // below this one enemy in the open is one too many
constexpr float kCoverRadii[] = {2.5f, 4, 6, 9};  // metres searched for cover, nearest first
constexpr int kCoverDirections = 16;
constexpr double kCoverRetry = 1.5;     // seconds between searches for cover
constexpr double kCoverWalkMax = 5;     // seconds a walk to cover may take
constexpr double kButtonRepeat = 1.5;   // seconds between taps of the same display button
constexpr double kFirstLook = 1.0;      // seconds in a level before the first switch or zoom
constexpr double kHoldInCover = 4;      // seconds it waits in cover before it hunts again
// Coins it spends at most in one level on what ran out: a person who keeps
// buying clips without winning stops pouring coins into that level, though
// not to stand with an empty gun while coins are left.
constexpr int kLevelBudget = 5000;
// Grenades: thrown at two or more enemies in sight that one blast reaches (the rig's reach).
constexpr float kThrowMin = 10, kThrowMax = 28;  // metres
constexpr float kLobPerMetre = 0.12f;     // aim this much higher per metre of throw
constexpr float kThrowTolerance = 3;      // degrees
constexpr double kWeaponSwitch = 1.0;     // seconds the grenade takes to come to hand
constexpr double kAfterThrow = 1.6;       // seconds from the throw to the switch back to the gun
constexpr double kSwimMax = 40;           // seconds the swim in a level's pond may take
constexpr float kSwimRunUp = 4;           // metres from the pond's edge the run-up starts
constexpr float kSwimJumpAt = 1.6f;       // metres from the edge the jump is taken
constexpr float kSwimEnemyNear = 25;      // metres: an enemy in view this near ends the lull
constexpr double kItemMax = 20;           // seconds the walk to a usable item may take
constexpr float kItemReach = 1.5f;        // metres (flat) from an item it uses it at: the use ray reaches 2
constexpr int kUseKeyFrames = 4;          // frames the use key is held: the body looks once a physics step
constexpr double kGrenadeGiveUp = 3;      // seconds it waits for a throw before it gives up
constexpr double kGrenadeRetry = 15;      // seconds between grenades

constexpr float kAtHostage = 2;  // metres from a kneeling hostage (inside the rescue's 2.5) it stands at while the bar runs
constexpr float kBesideHostage = 1.0f;  // metres from the hostage of the spot it walks to
constexpr float kClearOfEnemy = 1.2f;   // metres a spot beside a hostage keeps from any enemy (a guard)
constexpr int kBesideDirections = 8;
constexpr double kBlockedFor = 2;    // seconds without moving on the way to a hostage: something stands in the way
constexpr double kDetourFor = 2.5;   // seconds it walks aside before it tries again
constexpr float kDetourStep = 2;
constexpr double kBackOff = 1;       // seconds of a detour spent backing away first     // metres aside (and one on)
// A shot the crosshair shows blocked by cover though the view's line clears it: it steps aside.
constexpr double kBlockedShot = 0.4;      // seconds of blocked aim before it moves
constexpr double kStepRetry = 1.5;        // seconds between searches for a clear spot
constexpr double kStepWalkMax = 3;        // seconds the step may take
constexpr float kStepRadii[] = {0.75f, 1.5f, 2.5f, 4};  // metres searched, nearest first
constexpr float kStepReached = 0.3f;
constexpr float kClearMargin = 0.1f;      // metres round the line to the aim point that must be clear
constexpr float kCrouchDrop = 0.5f;       // metres the view drops in a crouch
constexpr double kFightBreak = 0.2;       // seconds without aiming at a target: the fight broke off
constexpr float kCloseInFireRange = 40;  // metres: walking in on a target, it shoots once this close

constexpr float kDegrees = 57.29578f;

constexpr float kAtBomb = 2;             // metres from a bomb it stands at to defuse it
constexpr float kBombAimHeight = 0.25f;  // metres above the bomb's point: the middle of the half that shows
constexpr float kBombAimTolerance = 6;   // degrees off the bomb's middle that still meet its box

constexpr float kZombiesAtCrystal = 4;  // metres: a zombie this close to the crystal calls for a decoy
constexpr double kDecoyTapInterval = 1;  // seconds between two presses of the decoy button
constexpr double kOfferTapInterval = 0.5;  // real seconds between two tries at an offer's exit button

// The state of an enemy's role: a gangster's or a zombie's; Die for neither.
int roleStateOf(const engine::Object& o) {
    if (const Terrorist* t = o.getComponent<Terrorist>()) return t->roleState;
    if (const ZombieQ* z = o.getComponent<ZombieQ>()) return z->roleState;
    // The sniper gangsters keep states of their own (0 to 6, all below Die); dead is Die here too.
    if (const GangsterS* g = o.getComponent<GangsterS>()) return g->gState == GangsterStateS::Die ? RoleState::Die : g->gState;
    return RoleState::Die;
}

float wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

bool sniperMode() { return GameR::modeManager && GameR::modeManager->curMode == GameMode::SniperMode; }

// The object tagged `tag` at or below `o`.
engine::Object* taggedBelow(engine::Object& o, std::string_view tag) {
    if (o.tag() == tag) return &o;
    for (engine::Object* c : o.children())
        if (engine::Object* t = taggedBelow(*c, tag)) return t;
    return nullptr;
}

// A path on the mesh from `from` that reaches `spot`, and its length on the ground plane.
bool walkable(const engine::NavigationWorld& nav, const Vec3& from, const Vec3& spot, std::vector<Vec3>& path,
              float& length) {
    if (!nav.calculatePath(from, spot, path)) return false;
    const Vec3 end = path.back();
    if (glm::length(Vec2{end.x - spot.x, end.z - spot.z}) > 0.5f) return false;  // not reachable
    length = 0;
    Vec3 at = from;
    for (const Vec3& c : path) {
        length += glm::length(Vec2{c.x - at.x, c.z - at.z});
        at = c;
    }
    return true;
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
        // On the way it reloads and heals as anywhere: the next wave may meet it there.
        manageKit(false);
        return;
    }
    fightOrHunt(eye, chest, all, target, nearest);
    crouch(wantsCrouch_);
}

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
    // A timed mode's clock leaves no time for it.
    const int mode = GameR::modeManager ? GameR::modeManager->curMode : -1;
    if (mode == GameMode::HostageRescue || mode == GameMode::BreakBomb) return false;
    // The fight comes first.
    for (const Enemy& e : all)
        if (e.threat || (e.visible && e.distance < kSwimEnemyNear)) return false;
    const auto tried = [&](const engine::Object* o) {
        return std::any_of(itemsTried_.begin(), itemsTried_.end(), [&](const auto& h) { return h.get() == o; });
    };
    engine::Object* item = item_.get();
    if (!item) {
        float best = 0;
        for (engine::Object* o : world_.findAllWithTag("Usable")) {
            const float d = glm::distance(o->transform().position(), chest);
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
    if (glm::length(Vec2{at.x - chest.x, at.z - chest.z}) > kItemReach) {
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

bool ScriptedPlayer::findPond(Pond& pond) const {
    for (engine::Object* water : world_.findAllWithTag("Water")) {
        const auto* box = water->getComponent<engine::BoxCollider>();
        if (!box) continue;
        pond.middle = water->transform().position();
        pond.half = box->size() * 0.5f;
        for (const Ladder* l : world_.findComponents<Ladder>()) {
            const Vec3 at = l->transform().position();
            if (std::abs(at.x - pond.middle.x) <= pond.half.x + 0.5f &&
                std::abs(at.z - pond.middle.z) <= pond.half.z + 0.5f) {
                pond.ladder = at;
                return true;
            }
        }
    }
    return false;
}

bool ScriptedPlayer::swimInThePond(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all) {
    if (swim_ == Swim::Done || std::string_view(rig_->name()) != "fps") return false;
    // A timed mode's clock leaves no time for it.
    const int mode = GameR::modeManager ? GameR::modeManager->curMode : -1;
    if (mode == GameMode::HostageRescue || mode == GameMode::BreakBomb) return false;
    Pond pond;
    if (!findPond(pond)) {
        swim_ = Swim::Done;
        return false;
    }
    // The fight comes first: the outing waits while an enemy sees the body or comes near.
    for (const Enemy& e : all)
        if (e.threat || (e.visible && e.distance < kSwimEnemyNear)) return false;
    if (swim_ == Swim::NotYet) {
        // It sets out only when the waves are thin (one enemy up at most): a crowd at the water's
        // edge would keep it under.
        if (all.size() > 1) return false;
        swim_ = Swim::ToTheEdge;
        swimGiveUp_ = now_ + kSwimMax;
    }
    if (now_ > swimGiveUp_) {
        swim_ = Swim::Done;
        return false;
    }
    const bool inThePit = chest.y < pond.middle.y + pond.half.y;
    if (swim_ == Swim::ToTheEdge && inThePit) swim_ = Swim::InTheWater;
    if (swim_ == Swim::ToTheEdge) {
        jumpIntoThePond(eye, chest, pond);
        return true;
    }
    if (!inThePit && chest.y > 0.5f) {
        swim_ = Swim::Done;
        holdStick({0, 0});
        return false;
    }
    // Across to the ladder and up it: forward on a ladder climbs.
    holdStick({0, lookAt(eye, Vec3{pond.ladder.x, eye.y, pond.ladder.z}, true) < 20 ? 1.0f : 0.0f});
    return true;
}

void ScriptedPlayer::jumpIntoThePond(const Vec3& eye, const Vec3& chest, const Pond& pond) {
    // In from a side beside the ladder's wall, the one toward the body (a pond in a corner has walls
    // behind it).
    const Vec3 across = glm::normalize(Vec3{pond.middle.x - pond.ladder.x, 0, pond.middle.z - pond.ladder.z});
    Vec3 side{-across.z, 0, across.x};
    const Vec3 fromMiddle{chest.x - pond.middle.x, 0, chest.z - pond.middle.z};
    if (glm::dot(side, fromMiddle) < 0) side = -side;
    const float reach = std::abs(side.x) * pond.half.x + std::abs(side.z) * pond.half.z;
    // The walker will not step off a drop, so the way in is a run-up and a jump from short of the edge.
    const Vec3 runUp = Vec3{pond.middle.x, 0, pond.middle.z} + side * (reach + kSwimRunUp);
    if (!swimLeaning_ && glm::length(Vec2{runUp.x - chest.x, runUp.z - chest.z}) > kCornerReached) {
        walkTo(eye, chest, runUp);
        return;
    }
    // Straight on at the water, the view on it, and the jump near the edge.
    const float off = lookAt(eye, Vec3{pond.middle.x, eye.y, pond.middle.z}, true);
    if (off < 20) swimLeaning_ = true;
    holdStick({0, swimLeaning_ ? 1.0f : 0.0f});
    if (swimLeaning_ && glm::dot(fromMiddle, side) - reach < kSwimJumpAt) tap("Jump");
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
    const int other = wm && wm->getCurSelectedGun() == wm->getCurSelectedMainGun() ? wm->getCurSelectedSubGun()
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
        fire(false);
        if (nearest) lookAt(eye, nearest->aim, true);
        return;
    }
    shootFromHere(eye, *target);
}

void ScriptedPlayer::fightOrHunt(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all,
                                 const Enemy* target, const Enemy* nearest) {
    // A view that stays put while the body walks shows the player it cannot go far.
    if (glm::length(Vec2{eye.x - chest.x, eye.z - chest.z}) > kViewFollowTest) viewFollows_ = false;
    manageKit(target != nullptr);
    int threats = 0;
    for (const Enemy& e : all) threats += e.threat ? 1 : 0;
    const float health = PlayerRManager::player ? PlayerRManager::player->blood : 0;
    // The wait in cover is over: up again (at the frame's end), to look round and move on.
    if (now_ >= holdUntil_) wantsCrouch_ = false;

    if (keepGoingToCover(eye, chest, threats)) return;
    if (breakSightWhenOutgunned(eye, chest, all, target, threats, health)) return;
    if (grenadeStage_ != 0 || (target && now_ >= nextGrenade_ && health >= kLowHealth)) {
        if (throwGrenade(eye, all)) return;
    }
    if (target) {
        engage(eye, chest, *target);
        return;
    }
    if (defuseBomb(eye, chest)) return;
    rig_->holdFire(now_, false);
    fire(false);
    if (stayWithHostage(eye, chest, all, nearest)) return;
    hunt(eye, chest, nearest);
}

bool ScriptedPlayer::keepGoingToCover(const Vec3& eye, const Vec3& chest, int threats) {
    if (!inCover_) return false;
    // Arrived and unseen, it waits there for the enemies to come round.
    const bool arrived = glm::length(Vec2{cover_.x - chest.x, cover_.z - chest.z}) < kCornerReached;
    if ((arrived && threats == 0) || now_ > coverGiveUp_) {
        inCover_ = false;
        holdUntil_ = now_ + kHoldInCover;
        // Crouched there, unless the frame's next rule walks on at once.
        wantsCrouch_ = arrived && rig_->crouchesInCover();
        return false;
    }
    if (arrived) {
        // There and still seen: the spot hides less than it promised; fight from here.
        inCover_ = false;
        return false;
    }
    fire(false);
    walkTo(eye, chest, cover_);
    return true;
}

// Outgunned, hurt, or shot at from where it cannot shoot back: break their sight first.
bool ScriptedPlayer::breakSightWhenOutgunned(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all,
                                             const Enemy* target, int threats, float health) {
    const bool outgunned = threats >= 2 || (threats >= 1 && (health < kLowHealth || !target));
    if (!rig_->takesCover() || !outgunned || now_ < nextCoverTry_) return false;
    nextCoverTry_ = now_ + kCoverRetry;
    if (!findCover(eye, chest, all, cover_)) return false;
    inCover_ = true;
    coverGiveUp_ = now_ + kCoverWalkMax;
    fire(false);
    walkTo(eye, chest, cover_);
    return true;
}

void ScriptedPlayer::engage(const Vec3& eye, const Vec3& chest, const Enemy& target) {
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

void ScriptedPlayer::shootFromHere(const Vec3& eye, const Enemy& target) {
    const float off = lookAt(eye, target.aim, false);
    // Fire once the view is on the target: within the angle the aim point's own size takes up.
    const bool onTarget = off < std::min(kAimTolerance, std::atan2(kAimRadius, target.distance) * kDegrees);
    const bool clear = onTarget && rig_->shotMeetsEnemy();
    // A fight broken off (for cover, a grenade, a lull) starts afresh.
    if (now_ - aimedAt_ > kFightBreak) blockedBy_ = stepFor_ = nullptr;
    aimedAt_ = now_;
    if (onTarget && !clear) {
        if (blockedBy_ != target.object) blockedSince_ = now_;
        blockedBy_ = target.object;
    } else {
        blockedBy_ = nullptr;
    }
    // Shots that keep striking the cover the target peeks past (the crosshair shows it there, not
    // on the target) are not wasted on it for longer than it takes to see them strike.
    fire(clear || (onTarget && now_ - blockedSince_ < kBlockedShot));
}

bool ScriptedPlayer::stepClear(const Vec3& eye, const Vec3& chest, const Enemy& target) {
    if (now_ - aimedAt_ > kFightBreak) stepFor_ = nullptr;
    if (stepFor_ != target.object || now_ > stepGiveUp_ ||
        glm::length(Vec2{step_.x - chest.x, step_.z - chest.z}) < kStepReached) {
        stepFor_ = nullptr;
        if (blockedBy_ != target.object || now_ - blockedSince_ < kBlockedShot || now_ < nextStepTry_) return false;
        nextStepTry_ = now_ + kStepRetry;
        if (!findClearSpot(eye, chest, target, step_)) return false;
        if (traceEvery_ > 0)
            std::fprintf(stderr, "play: t=%.1f steps to (%.1f %.1f) for a clear shot\n", now_, step_.x, step_.z);
        stepFor_ = target.object;
        stepGiveUp_ = now_ + kStepWalkMax;
        blockedBy_ = nullptr;
        replanAt_ = now_;
    }
    // Up and across, the view kept on the target and the fire on it whenever the crosshair shows it.
    wantsCrouch_ = false;
    crouch(false);
    shootFromHere(eye, target);
    strafeToward(chest, step_, true);
    return true;
}

bool ScriptedPlayer::findClearSpot(const Vec3& eye, const Vec3& chest, const Enemy& target, Vec3& spot) {
    auto& nav = world_.system<engine::NavigationWorld>();
    std::vector<Vec3> path;
    // The view stands this far above the chest once up.
    const Vec3 raise{eye.x - chest.x, eye.y - chest.y + (crouched_ ? kCrouchDrop : 0), eye.z - chest.z};
    const Vec3 line = target.aim - (chest + raise);
    const Vec3 side = glm::normalize(Vec3{-line.z, 0, line.x} + Vec3{1e-4f, 0, 0});
    const Vec3 up{0, 1, 0};
    // The target shows plainly from there: the line to the aim point and its neighbours round it.
    auto plain = [&](const Vec3& from) {
        for (const Vec3& shift : {Vec3{0, 0, 0}, side * kClearMargin, -side * kClearMargin, up * kClearMargin,
                                  -up * kClearMargin})
            if (engine::Physics::linecast(from + shift, target.aim + shift, kSightMask)) return false;
        return true;
    };
    // Crouched, standing up may be all it takes.
    if (crouched_ && plain(chest + raise)) {
        spot = chest;
        return true;
    }
    for (float radius : kStepRadii) {
        float best = 1e9f;
        for (int k = 0; k < kCoverDirections; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / kCoverDirections;
            const Vec3 at = chest + Vec3{std::sin(a) * radius, 0, std::cos(a) * radius};
            float length = 0;
            if (!walkable(nav, chest, at, path, length) || length > radius * 1.6f || length >= best) continue;
            const Vec3 end{path.back().x, chest.y, path.back().z};
            if (!plain(end + raise)) continue;
            best = length;
            spot = end;
        }
        if (best < 1e9f) return true;
    }
    return false;
}

// A hostage still kneeling: go to it and stay by it until it is up.
bool ScriptedPlayer::stayWithHostage(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all,
                                     const Enemy* nearest) {
    const engine::Object* h = kneelingHostage(chest);
    if (!h) return false;
    const Vec3 at = h->transform().position();
    if (glm::length(Vec2{at.x - chest.x, at.z - chest.z}) > kAtHostage) {
        const Vec3 way = hostageWay(at, chest, all);
        // The first second of a detour backs away from what holds the body, as a
        // person pulls the stick back off a wall before going round.
        if (now_ < detourUntil_ && detourUntil_ - now_ > kDetourFor - kBackOff) {
            holdStick({0, -1});
            return true;
        }
        walkTo(eye, chest, way, true);
        return true;
    }
    // Beside it while its bar runs, crouched: a smaller mark for its guards.
    holdStick({0, 0});
    wantsCrouch_ = rig_->crouchesInCover();
    if (nearest) lookAt(eye, nearest->aim, true);
    return true;
}

bool ScriptedPlayer::defuseBomb(const Vec3& eye, const Vec3& chest) {
    if (!GameR::modeManager || GameR::modeManager->curMode != GameMode::BreakBomb) return false;
    const engine::Object* bomb = nullptr;
    float best = 1e9f;
    for (engine::Object* b : world_.findAllWithTag("BombBreak")) {
        if (!b->activeInHierarchy()) continue;
        const Vec3 at = b->transform().position();
        const float d = glm::length(Vec2{at.x - chest.x, at.z - chest.z});
        if (d < best) best = d, bomb = b;
    }
    if (!bomb) return false;
    // Its box stands half in the ground: aim at the half that shows.
    const Vec3 at = bomb->transform().position() + Vec3{0, kBombAimHeight, 0};
    if (best > kAtBomb) {
        rig_->holdFire(now_, false);
        walkTo(eye, chest, bomb->transform().position(), true);
        return true;
    }
    holdStick({0, 0});
    const float off = lookAt(eye, at, false);
    // Fire is held once the view is on the bomb, and kept held while the bar runs.
    rig_->holdFire(now_, off < kBombAimTolerance);
    return true;
}

void ScriptedPlayer::hunt(const Vec3& eye, const Vec3& chest, const Enemy* nearest) {
    if (!viewFollows_ && glm::length(Vec2{eye.x - chest.x, eye.z - chest.z}) > kViewLeftBehind) {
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

const engine::Object* ScriptedPlayer::kneelingHostage(const Vec3& chest) const {
    const engine::Object* best = nullptr;
    float bestDistance = 0;
    for (engine::Object* o : world_.findAllWithTag("Hostage")) {
        const Hostage* h = o->getComponent<Hostage>();
        if (!o->activeInHierarchy() || !h || h->bRescued) continue;
        const Vec3 at = o->transform().position();
        const float d = glm::length(Vec2{at.x - chest.x, at.z - chest.z});
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

Vec3 ScriptedPlayer::hostageWay(const Vec3& hostage, const Vec3& chest, const std::vector<Enemy>& all) {
    if (glm::length(Vec2{chest.x - movedFrom_.x, chest.z - movedFrom_.z}) > 0.3f) {
        movedFrom_ = chest;
        movedSince_ = now_;
    }
    if (now_ < detourUntil_) return detour_;
    if (now_ - movedSince_ > kBlockedFor) {
        // Blocked (a guard in the way): a few steps aside and on, past it, then again.
        const Vec2 way = glm::normalize(Vec2{hostage.x - chest.x, hostage.z - chest.z} + Vec2{1e-4f, 0});
        const float side = (detours_++ % 2) ? 1.0f : -1.0f;
        detour_ = chest + Vec3{-way.y * side, 0, way.x * side} * kDetourStep + Vec3{way.x, 0, way.y};
        detourUntil_ = now_ + kDetourFor;
        movedSince_ = detourUntil_;
        return detour_;
    }
    return besideHostage(hostage, chest, all);
}

Vec3 ScriptedPlayer::besideHostage(const Vec3& hostage, const Vec3& chest, const std::vector<Enemy>& all) {
    auto& nav = world_.system<engine::NavigationWorld>();
    std::vector<Vec3> path;
    Vec3 best = hostage;
    float bestLength = 1e9f;
    for (int k = 0; k < kBesideDirections; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / kBesideDirections;
        const Vec3 spot = hostage + Vec3{std::sin(a) * kBesideHostage, 0, std::cos(a) * kBesideHostage};
        bool clear = true;
        for (const Enemy& e : all) {
            const Vec3 p = e.object->transform().position();
            if (glm::length(Vec2{p.x - spot.x, p.z - spot.z}) < kClearOfEnemy) clear = false;
        }
        float length = 0;
        if (!clear || !walkable(nav, chest, spot, path, length)) continue;
        const Vec3 end = path.back();
        if (length < bestLength) {
            bestLength = length;
            best = end;
        }
    }
    return best;
}

bool ScriptedPlayer::throwGrenade(const Vec3& eye, const std::vector<Enemy>& all) {
    // The group: the most enemies in sight within a blast's reach of one of them, at throwing range.
    Vec3 centre{0, 0, 0};
    int best = 0;
    auto reach = [&](const Enemy& e) { return rig_->blastReach(e.object->getComponent<ZombieQ>() != nullptr); };
    for (const Enemy& e : all) {
        if (!e.visible || e.distance < kThrowMin || e.distance > kThrowMax || reach(e) <= 0) continue;
        int n = 0;
        Vec3 sum{0, 0, 0};
        for (const Enemy& o : all)
            if (o.visible && glm::length(o.aim - e.aim) < std::min(reach(e), reach(o))) {
                ++n;
                sum += o.aim;
            }
        if (n > best) {
            best = n;
            centre = sum / static_cast<float>(n);
        }
    }
    const double since = now_ - grenadeAt_;
    switch (grenadeStage_) {
    case 0: {
        const PropR* grenades = GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr;
        if (best < 2 || !grenades || grenades->count <= 0) return false;
        if (!tap("GenageBtn")) return false;
        // The grenade did not come to hand (the gun is mid-reload): later.
        if (GameR::weaponManager && GameR::weaponManager->getCurSelectedGun() != GUNS::BOMB) {
            nextGrenade_ = now_ + kButtonRepeat;
            return false;
        }
        if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f takes a grenade for %d enemies\n", now_, best);
        grenadeStage_ = 1;
        grenadeAt_ = now_;
        holdStick({0, 0});
        fire(false);
        return true;
    }
    case 1: {
        holdStick({0, 0});
        if (best == 0 || since > kGrenadeGiveUp) {
            // The group broke up: back to the gun.
            tap("SwitchBtn");
            grenadeStage_ = 0;
            nextGrenade_ = now_ + kGrenadeRetry;
            return false;
        }
        // Aim above the group: the throw drops on its way.
        const float off = lookAt(eye, centre + Vec3{0, glm::length(centre - eye) * kLobPerMetre, 0}, false);
        if (since < kWeaponSwitch || off > kThrowTolerance) return true;
        rig_->throwGrenade(now_);
        grenadeStage_ = 2;
        grenadeAt_ = now_;
        return true;
    }
    default:
        holdStick({0, 0});
        rig_->afterThrow(since);
        if (since < kAfterThrow) return true;
        fire(false);
        tap("SwitchBtn");
        grenadeStage_ = 0;
        nextGrenade_ = now_ + kGrenadeRetry;
        return true;
    }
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
    if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f buys with %.*s for %d coins\n", now_,
                                      static_cast<int>(button.size()), button.data(), spent);
    return spent > 0;
}

void ScriptedPlayer::dismissOffer() {
    // An offer that stops the game (a weapon to try, at a level start) closes with
    // its exit button once that shows; the game's time stands still meanwhile,
    // so the real clock paces the taps.
    const double real = world_.clock().realtime;
    if (real < nextOfferTap_) return;
    nextOfferTap_ = real + kOfferTapInterval;
    if (tap("BtnExit") && traceEvery_ > 0) std::fprintf(stderr, "play: closes an offer\n");
}

bool ScriptedPlayer::tap(std::string_view button) {
    try {
        world_.system<engine::UiSystem>().click(button);
        return true;
    } catch (const engine::UiError&) {
        return false;  // not on the screen now
    }
}

void ScriptedPlayer::crouch(bool down) {
    if (crouched_ == down || !tap("Crouch")) return;
    crouched_ = down;
    if (traceEvery_ > 0) std::fprintf(stderr, "play: t=%.1f %s\n", now_, down ? "crouches in cover" : "stands up");
}

bool ScriptedPlayer::scoped() const {
    if (const PlayUI* ui = PlayUI::playUIScript.get(); ui && ui->bSight) return true;
    const engine::Object* overlay = PlayerRManager::sightObject.get();
    return overlay && overlay->activeInHierarchy();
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
        if (!e.object->getComponent<ZombieQ>() || glm::length(Vec2{p.x - c.x, p.z - c.z}) > kZombiesAtCrystal) continue;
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

void ScriptedPlayer::walkTo(const Vec3& eye, const Vec3& chest, const Vec3& goal, bool byBody) {
    // Crouched, the body only creeps.
    wantsCrouch_ = false;
    crouch(false);
    Vec3 corner;
    if (!nextCorner(chest, goal, corner)) {
        holdStick({0, 0});
        return;
    }
    // The stick walks the body where the view faces. Toward a hostage the body itself must get
    // there, so the view turns along the body's own way to the corner, wherever the view stands.
    const Vec3 toward =
        byBody ? eye + Vec3{corner.x - chest.x, 0, corner.z - chest.z} : Vec3{corner.x, eye.y, corner.z};
    const float off = lookAt(eye, toward, true);
    // Turn first, then walk: the stick pushes forward once the view is on the way.
    holdStick({0, off < 30 ? 1.0f : 0.0f});
}

void ScriptedPlayer::closeIn(const Vec3& eye, const Vec3& chest, const Enemy& target) {
    const float off = lookAt(eye, target.aim, false);
    fire(target.distance < kCloseInFireRange && off < std::min(kAimTolerance, std::atan2(kAimRadius, target.distance) * kDegrees));
    strafeToward(chest, target.object->transform().position());
}

void ScriptedPlayer::strafeToward(const Vec3& chest, const Vec3& goal, bool toTheSpot) {
    Vec3 corner;
    if (!nextCorner(chest, goal, corner)) {
        if (!toTheSpot) {
            holdStick({0, 0});
            return;
        }
        // The last corner is passed once near it: the last steps go straight on.
        corner = goal;
    }
    // The stick moves the body relative to the view: the way to the corner in
    // the view's own right and forward.
    const engine::Transform& view = engine::Camera::mainCamera()->transform();
    const Vec3 forward = view.forward(), right = view.right();
    Vec2 way{corner.x - chest.x, corner.z - chest.z};
    const float length = glm::length(way);
    if (length < 1e-3f) {
        holdStick({0, 0});
        return;
    }
    way /= length;
    const Vec2 f = glm::normalize(Vec2{forward.x, forward.z}), r = glm::normalize(Vec2{right.x, right.z});
    holdStick({glm::dot(way, r), glm::dot(way, f)});
}

bool ScriptedPlayer::findCover(const Vec3& eye, const Vec3& chest, const std::vector<Enemy>& all, Vec3& cover) {
    auto& nav = world_.system<engine::NavigationWorld>();
    std::vector<Vec3> path;
    float best = 1e9f;
    for (float radius : kCoverRadii) {
        for (int k = 0; k < kCoverDirections; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / kCoverDirections;
            const Vec3 spot = chest + Vec3{std::sin(a) * radius, 0, std::cos(a) * radius};
            float length = 0;
            if (!walkable(nav, chest, spot, path, length)) continue;
            const Vec3 end = path.back();
            if (length >= best || length > radius * 1.6f) continue;
            // Where the view comes along, any spot will do; else one the view still stands over.
            if (!viewFollows_ && glm::length(Vec2{end.x - eye.x, end.z - eye.z}) > kViewLeftBehind - 0.5f) continue;
            // The chest at that spot, at the height it has here.
            const Vec3 at{end.x, chest.y, end.z};
            bool hidden = true;
            for (const Enemy& e : all)
                if (e.threat && !engine::Physics::linecast(e.eye, at, kSightMask)) hidden = false;
            if (!hidden) continue;
            best = length;
            cover = end;
        }
        if (best < 1e9f) return true;
    }
    return false;
}

bool ScriptedPlayer::nextCorner(const Vec3& from, const Vec3& goal, Vec3& corner) {
    const bool moved = glm::length(Vec2{from.x - lastPosition_.x, from.z - lastPosition_.z}) > 0.3f;
    if (moved || !stickDown_) {
        lastPosition_ = from;
        stuckSince_ = now_;
    }
    const bool stuck = now_ - stuckSince_ > 1.5;
    // Held against something low on the way: a person hops over it.
    if (stuck && rig_->jumpsWhenStuck() && tap("Jump") && traceEvery_ > 0)
        std::fprintf(stderr, "play: t=%.1f jumps\n", now_);
    if (now_ >= replanAt_ || corner_ >= corners_.size() || glm::length(goal - goal_) > 3 || stuck) {
        goal_ = goal;
        replanAt_ = now_ + kReplanEvery;
        stuckSince_ = now_;
        corner_ = 0;
        if (!world_.system<engine::NavigationWorld>().calculatePath(from, goal, corners_)) corners_.clear();
    }
    while (corner_ < corners_.size() &&
           glm::length(Vec2{corners_[corner_].x - from.x, corners_[corner_].z - from.z}) < kCornerReached)
        ++corner_;
    if (corner_ >= corners_.size()) return false;
    corner = corners_[corner_];
    return true;
}

float ScriptedPlayer::lookAt(const Vec3& eye, const Vec3& point, bool level) {
    const SmoothMouseLook& look = *SmoothMouseLook::smoothMouseLook;
    const Vec3 d = glm::inverse(look.originalRotation) * (point - eye);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-3f) return 0;
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    const float pitch = level ? 0 : std::atan2(d.y, flat) * kDegrees;
    dragView(wrap180(yaw - look.rotationX), pitch - look.rotationY);

    // How far the view itself is off: it follows the drag smoothly.
    const Vec3 want = glm::normalize(point - eye);
    const Vec3 facing = engine::Camera::mainCamera()->transform().forward();
    const Vec3 wantFlat = level ? glm::normalize(Vec3{want.x, 0, want.z}) : want;
    const Vec3 facingFlat = level ? glm::normalize(Vec3{facing.x, 0, facing.z}) : facing;
    return std::acos(std::clamp(glm::dot(wantFlat, facingFlat), -1.0f, 1.0f)) * kDegrees;
}

void ScriptedPlayer::dragView(float yawDegrees, float pitchDegrees) {
    const SmoothMouseLook& look = *SmoothMouseLook::smoothMouseLook;
    const engine::Camera* camera = engine::Camera::mainCamera();
    // Degrees of turn per pixel of drag, as the look computes it.
    const float perPixel = look.xSS * GameR::sensitivityValue * camera->fieldOfView * SmoothMouseLook::kFovFactor;
    if (perPixel <= 0) return;
    Vec2 drag{yawDegrees / perPixel, pitchDegrees / perPixel};
    if (std::abs(drag.x) < 0.05f && std::abs(drag.y) < 0.05f) return;
    drag.x = std::clamp(drag.x, -kLookStepMax, kLookStepMax);
    drag.y = std::clamp(drag.y, -kLookStepMaxY, kLookStepMaxY);

    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    const float x = lookAt_.x + drag.x, y = lookAt_.y + drag.y;
    if (!lookDown_ || x < kLookLeft || x > kLookRight || y < kLookBottom || y > kLookTop) {
        // Out of room: lift the finger and put it down again in the middle of the strip.
        if (lookDown_) input.touchUp(kLookFingers[lookFinger_]);
        lookFinger_ ^= 1;
        lookAt_ = {(kLookLeft + kLookRight) / 2, kLookY};
        input.touchDown(kLookFingers[lookFinger_], lookAt_);
        lookDown_ = true;
        return;
    }
    lookAt_ = {x, y};
    input.touchMove(kLookFingers[lookFinger_], lookAt_);
}

void ScriptedPlayer::holdStick(Vec2 deflection) {
    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    if (deflection == Vec2{0, 0}) {
        if (stickDown_) input.touchUp(kStickFinger);
        stickDown_ = false;
        return;
    }
    if (!stickDown_) {
        input.touchDown(kStickFinger, kStickAt);
        stickDown_ = true;
        return;
    }
    input.touchMove(kStickFinger, kStickAt + deflection * kStickReach);
}

void ScriptedPlayer::fire(bool wanted) { rig_->fire(now_, wanted); }

void ScriptedPlayer::letGo() {
    engine::ScriptedInput& input = world_.system<engine::InputSystem>().script();
    if (stickDown_) input.touchUp(kStickFinger);
    if (lookDown_) input.touchUp(kLookFingers[lookFinger_]);
    stickDown_ = lookDown_ = false;
    rig_->letGo();
}
