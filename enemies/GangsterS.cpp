/*
 * Runs a gangster that idles, hides, searches, fights, reloads and dies, with a numbered
 * sub-variant inside each state that picks both the clip and the way it moves. In play each frame
 * goes in a fixed order: PlayAnim draws a missing variant and sends its clip, move acts on that
 * variant, and crossFire lets waiting gangsters into the fight while the quota has room. Move
 * methods set a variant back to None to ask for a new draw on the next PlayAnim. Hits enter
 * through TakeShot, which raises the alarm and leads to die.
 */
#include "enemies/GangsterS.h"

#include <algorithm>
#include <array>
#include <string>

#include "enemies/GangsterManagerS.h"
#include "enemies/RoleBase.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"

using namespace engine::literals;

using engine::Handle;
using engine::Log;
using engine::Object;
using engine::Random;
using engine::Vec3;

// One static instance for the class, so what it holds belongs to no single gangster and outlives
// each of them.
GangsterS::Shared GangsterS::shared;

ZK_PROCESS_STATE_VALUES(GangsterS, GangsterS::shared);

namespace {

constexpr float kWalkSpeed = 1.8f;
constexpr float kRunSpeed = 3.5f;
constexpr float kArrive = 1;               // metres from a target that count as there
constexpr float kRefreshOutOfPlay = 0.2f;  // seconds between clip refreshes outside play
constexpr float kTurningShotGap = 0.8f;    // seconds between shots fired while still turning
constexpr float kMissSpread = 0.8f;        // metres a missing tracer passes beside the aim point
constexpr float kReloadRounds = 20;        // every reload fills 20, whatever the gun
// drawSkin draws its index from 0 to 3, so the length of this list and that range must change
// together.
constexpr const char* kSkins[] = {"JuJi_BangFei", "JuJi_BangFei_02", "JuJi_BangFei_03", "2_2"};

// The clips of each state by sub-variant (index 0: none).
constexpr std::array<const char*, 9> kIdleClips = {nullptr,       "walk_free", "idle_stand_free1", "idle_stand_free2",
                                                   "run_ShotGun", "walk_free", "idle_stand_free1", "walk_free_AK47",
                                                   "run_AK47"};
constexpr std::array<const char*, 7> kReadyFightClips = {nullptr,
                                                         "idle_crouch_AK47",
                                                         "idle_stand_AK47",
                                                         "hide_stand_idle_AK47",
                                                         "idle_crouch_ShotGun",
                                                         "idle_stand_ShotGun",
                                                         "hide_stand_idle_ShotGun"};
constexpr std::array<const char*, 5> kHideClips = {nullptr, "hide_stand_walk_AK47", "run_AK47",
                                                   "hide_stand_walk_ShotGun", "run_ShotGun"};
// The position in this table is the variant number that PlayAnim, kFightGroups and ReloadVariantOf
// all rely on; inserting a clip in the middle shifts every one of them. Slots 1 and 2 are empty
// and are not drawn.
constexpr std::array<const char*, 23> kFightingClips = {nullptr,
                                                        nullptr,
                                                        nullptr,
                                                        "walk_shootfront_AK47",
                                                        "run_shootfront_AK47",
                                                        "run_AK47",
                                                        "stand_shootfront_AK47",
                                                        "crouch_shootfront_AK47",
                                                        "walk_shootfront_ShotGun",
                                                        "run_shootfront_ShotGun",
                                                        "run_ShotGun",
                                                        "stand_shootfront_ShotGun",
                                                        "crouch_shootfront_ShotGun",
                                                        "walk_shootup_Ak47",
                                                        "run_shootup_AK47",
                                                        "run_AK47",
                                                        "stand_shootup_AK47",
                                                        "crouch_shootup_Ak47",
                                                        "walk_shootup_ShotGun",
                                                        "run_shootup_ShotGun",
                                                        "run_ShotGun",
                                                        "stand_stootup_ShotGun",
                                                        "crouch_shootup_ShotGun"};
constexpr std::array<const char*, 7> kReloadClips = {nullptr,
                                                     "run_reload_AK47",
                                                     "stand_reload_AK47",
                                                     "crouch_reload_AK47",
                                                     "run_reload_ShotGun",
                                                     "stand_reload_ShotGun",
                                                     "crouch_reload_ShotGun"};
constexpr std::array<const char*, 7> kDieClips = {
    nullptr, "die_crouch_AK47", "die_crouch_ShotGun", "die_frontdown", "die_backdown", "die_leftdown", "die_rightdown"};

// Fighting sub-variants: moving ones come in groups of three (walk, run
// shooting, run), each followed by the group's two standing variants.
struct FightGroup {
    int first;     // the walking variant
    int standing;  // the first standing variant
};
// Numbers 3 to 12 hold the AK47 and then the shotgun shooting to the front; 13 to 22 repeat the
// same layout ten higher for shooting up.
constexpr FightGroup kFightGroups[] = {{3, 6}, {8, 11}, {13, 16}, {18, 21}};

// Gives the group of a moving variant and null for a standing one or for none. Variant 9 lies in 8
// to 10 and gives {8, 11}; variant 12 lies in no moving range and gives null.
const FightGroup* movingGroup(int variant) {
    for (const FightGroup& g : kFightGroups)
        if (variant >= g.first && variant < g.first + 3) return &g;
    return nullptr;
}

float now() { return static_cast<float>(engine::Time::time()); }

// May be null, so callers test it before they play a sound.
GameSoundResPlayR* sounds() { return GameSoundResPlayR::gameSoundResPlayR.get(); }

// Null for an empty list, and also when the drawn handle's object is gone. The upper bound of the
// integer draw is exclusive, so the size itself is never an index.
Object* pick(const GangsterS::Points& points) {
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(Random::range(0, static_cast<int>(points.size())))].get();
}

}  // namespace

void GangsterS::bind(engine::ClassBinder<GangsterS>& b) {
    b.field("fireEffect", &GangsterS::fireEffect).field("ak47Obj", &GangsterS::ak47Obj);
    b.field("shotGunObj", &GangsterS::shotGunObj).field("ak47ShootPos", &GangsterS::ak47ShootPos);
    b.field("shotGunShootPos", &GangsterS::shotGunShootPos).field("bfObj", &GangsterS::bfObj);
    b.field("layerMask", &GangsterS::layerMask).field("lineEf", &GangsterS::lineEf);
    b.method("ReloadComplete", &GangsterS::ReloadComplete);
}

void GangsterS::ResetGangster() { hasFightingGCount = 0; }

// ---- Creation ------------------------------------------------------------------

void GangsterS::onCreate() {
    man = getComponent<engine::NavAgent>();
    // Must come before mountGun, which reads it.
    gunType = Random::range(0, 2);
    mountGun();
    // The scene is searched only while a list is empty; otherwise the points already found are
    // used again.
    if (sh().gangsterPoints.empty()) sh().gangsterPoints = GangsterManagerS::PosPoints(world(), "FreePoint");
    if (sh().hidePoints.empty()) sh().hidePoints = GangsterManagerS::PosPoints(world(), "HidePoint");
    drawSkin();
    drawNumbers();
}

void GangsterS::mountGun() {
    const bool shotGun = gunType == GunType::ShotGun;
    // Both guns are part of the model, so the one not carried is switched off.
    if (Object* hidden = (shotGun ? ak47Obj : shotGunObj).get()) hidden->setActive(false);
    shootPos = shotGun ? shotGunShootPos : ak47ShootPos;
    // These are the rounds of the first clip only. A shotgun fires 12, reloads, and then has
    // kReloadRounds.
    bulletsPerClip = shotGun ? 12 : 20;
}

void GangsterS::drawSkin() {
    const int i = Random::range(0, 4);
    // Without a body object, a renderer or the texture, the model keeps the skin it came with.
    engine::Renderer* r = bfObj ? bfObj->getComponent<engine::Renderer>() : nullptr;
    if (!r) return;
    if (auto skin = engine::Resources::load<engine::Texture>(std::string("Enemies/") + kSkins[i]))
        r->material()->setMainTexture(std::move(skin));
}

void GangsterS::drawNumbers() {
    const float L = static_cast<float>(GangsterManagerS::curSelectLevel);
    const bool early = GangsterManagerS::curSelectLevel < 3;
    // Defense multiplies the damage taken, so a low value makes a tougher gangster. Level 10 draws
    // from 0.5 to 1.1; from level 16 on the lower end stays at 0.2.
    defense = early ? 1 : Random::range(std::max(0.2f, 1 - 0.05f * L), 1.1f);
    // The chance of a moving fight: level 10 draws between 0.1 and 0.3, and the upper end stops
    // growing at 0.5 from level 20.
    sh().moveFight = Random::range(0.1f, std::min(0.5f, 0.02f * L + 0.1f));
    const float d = early ? 2.5f : 5;
    // Damage per hit: level 2 draws between 2.5 and 2.9, level 10 between 5 and 7.
    attackforce = Random::range(d, std::min(45.0f, 0.2f * L + d));
    // The chance that a shot hits: level 10 draws between 0.45 and 0.6, and 0.8 is the ceiling
    // from level 24.
    hitPlayRandom = Random::range(0.45f, std::min(0.8f, 0.015f * L + 0.45f));
}

// ---- Frame ---------------------------------------------------------------------

void GangsterS::refreshTargets() {
    // Handles read empty once their object is gone, so a new level scene's
    // player is found again rather than the last one's aimed at.
    if (!sh().towardPlayer) sh().towardPlayer = world().findWithTag("TowardTo");
    if (!sh().playerObj) sh().playerObj = world().findWithTag("Player");
}

void GangsterS::onFrame() {
    refreshTargets();
    // Outside play the gangster keeps its clip going at a slower pace but gets no movement orders,
    // fires nothing and does not join the crossfire.
    if (GameR::gameState != GameState::GAMEPLAY) {
        if (now() - DoPlayTime >= kRefreshOutOfPlay) {
            PlayAnim();
            DoPlayTime = now();
        }
        return;
    }
    // Comes before move because move reads the variant that is drawn here; a state set by
    // crossFire at the end gets its variant on the next frame.
    PlayAnim();
    DoPlayTime = now();
    move();
    crossFire();
}

// ---- Clips ---------------------------------------------------------------------

const char* GangsterS::clipIn(const ClipSet& set, int state, int variant) {
    std::span<const char* const> clips;
    switch (state) {
        case GangsterStateS::Idle: clips = set.idle; break;
        case GangsterStateS::ReadyFight: clips = set.readyFight; break;
        case GangsterStateS::Hide:
        // Searching uses the hiding clips, so both states share one numbering.
        case GangsterStateS::FindingPlayer: clips = set.hide; break;
        case GangsterStateS::Fighting: clips = set.fighting; break;
        case GangsterStateS::Reload: clips = set.reload; break;
        case GangsterStateS::Die: clips = set.die; break;
        default: return nullptr;
    }
    // Slot 0 and numbers past the table give null, which callers take as no clip to send.
    return variant > 0 && static_cast<std::size_t>(variant) < clips.size() ? clips[static_cast<std::size_t>(variant)]
                                                                           : nullptr;
}

const char* GangsterS::ClipName(int state, int variant) {
    static const ClipSet kClips{kIdleClips, kReadyFightClips, kHideClips, kFightingClips, kReloadClips, kDieClips};
    return clipIn(kClips, state, variant);
}

// Maps a fighting variant to the reload that suits its gun and stance; the direction of the shots
// does not matter. Variants 4 and 14 both reload on the run, 11 and 21 both standing with the
// shotgun.
int GangsterS::ReloadVariantOf(int fighting) {
    switch (fighting) {
        // The running variants reload on the run too, or the gangster would
        // wait for a reload clip that never plays.
        case 3:
        case 4:
        case 5:
        case 13:
        case 14:
        case 15: return RELOAD::Run_AK47;
        case 6:
        case 16: return RELOAD::Stand_AK47;
        case 7:
        case 17: return RELOAD::Crouch_AK47;
        case 8:
        case 9:
        case 10:
        case 18:
        case 19:
        case 20: return RELOAD::Run_ShotGun;
        case 11:
        case 21: return RELOAD::Stand_ShotGun;
        case 12:
        case 22: return RELOAD::Crouch_ShotGun;
        default: return RELOAD::None;
    }
}

// A variant is drawn once per stay and then kept, so the same clip is sent again on each call
// until a move method clears the number. Without that the pose would change every frame.
void GangsterS::PlayAnim() {
    const bool ak = gunType == GunType::AK47;
    int variant = 0;
    switch (gState) {
        case GangsterStateS::Idle:
            if (gIdle == IDLE::None) {
                // Up on a top point it only stands; the shotgun has one more standing pose.
                static constexpr int kTopStands[] = {IDLE::Idle_Stand1, IDLE::Idle_Stand12, IDLE::Idle_Stand2_ShotGun};
                // The AK47 draws from the first two entries, the shotgun from all three, so the
                // extra pose must stay last.
                if (bTop) gIdle = kTopStands[Random::range(0, ak ? 2 : 3)];
                else gIdle = ak ? Random::range(5, 9) : Random::range(1, 5);
            }
            variant = gIdle;
            break;
        case GangsterStateS::ReadyFight:
            if (gReadyFight == READYFIGHT::None) gReadyFight = ak ? Random::range(1, 4) : Random::range(4, 7);
            variant = gReadyFight;
            break;
        case GangsterStateS::Hide:
        case GangsterStateS::FindingPlayer: {
            if (bTop) {
                // Nowhere to go up there: it waits ready instead.
                gState = GangsterStateS::ReadyFight;
                // The second call finds ReadyFight, so it goes no deeper than one level.
                PlayAnim();
                return;
            }
            // Each state remembers its own draw although the numbers mean the same: 1 and 2 for
            // the AK47, 3 and 4 for the shotgun.
            int& v = gState == GangsterStateS::Hide ? gHide : gFindingPlayer;
            if (v == HIDE::None) v = ak ? Random::range(1, 3) : Random::range(3, 5);
            variant = v;
            break;
        }
        case GangsterStateS::Fighting:
            if (gFighting == FIGHTING::None) {
                // On a top point it stands. Elsewhere moveFight is the chance to move, so 0.3
                // moves in about three draws of ten, and without bShootPlayer it moves whatever
                // the roll.
                const bool moving = !bTop && (Random::value() < sh().moveFight || !bShootPlayer);
                // Shifts the draw into the shooting-up half of the table. A moving AK47 draws 3 to
                // 5 without the shift and 13 to 15 with it; a standing shotgun draws 11 or 12, or
                // else 21 or 22.
                const int base = sh().bLookDownMap && !bTop ? 10 : 0;
                gFighting = ak       ? moving ? Random::range(3 + base, 6 + base) : Random::range(6 + base, 8 + base)
                                  : moving ? Random::range(8 + base, 11 + base)
                                     : Random::range(11 + base, 13 + base);
            }
            variant = gFighting;
            break;
        case GangsterStateS::Reload:
            // Worked out again on each call from gFighting, which therefore has to keep its value
            // while the gangster reloads.
            gReload = ReloadVariantOf(gFighting);
            variant = gReload;
            gReload = RELOAD::None;
            break;
        case GangsterStateS::Die:
            // The drawn number doubles as a latch: the death clip and the death message go out
            // once, however often this state is visited.
            if (gDie != DIE::None) return;
            gDie = Random::range(1, 7);
            if (const char* clip = clipFor(gState, gDie)) sendMessage("playAnimByName"_name, std::string(clip));
            sendMessage("PlayerdDie"_name);
            return;
        default: return;
    }
    if (const char* clip = clipFor(gState, variant)) sendMessage("playAnimByName"_name, std::string(clip));
}

// ---- Movement ------------------------------------------------------------------

void GangsterS::goTo(Handle<Object>& target, float speed) {
    engine::NavAgent* a = man.get();
    if (!a || !target) return;
    a->setSpeed(speed);
    a->setDestination(target->transform().position());
    a->resume();
}

bool GangsterS::nearDestination(float within) const {
    const engine::NavAgent* a = man.get();
    // No agent counts as arrived, so a gangster that cannot walk changes to a standing variant
    // instead of waiting for an arrival.
    if (!a) return true;
    // Measures to the agent's own destination, not to moveTarget, which may already have been
    // cleared.
    return RoleBase::Distance2Pos(transform().position(), a->destination()) <= within;
}

// Starts the timer that poseOver reads. Idle, fighting and searching share it; a starTime of 0
// tells them that no time is running.
void GangsterS::startPose(float minSeconds, float maxSeconds) {
    starTime = now();
    TIMELONG = Random::range(minSeconds, maxSeconds);
}

bool GangsterS::poseOver() const { return now() - starTime >= TIMELONG; }

void GangsterS::redrawShootInterval() {
    // The fight calls this every frame, so the wait is a moving threshold: an AK47 cannot fire
    // before 0.5 s have passed, and from 1.1 s on any draw lets it.
    shootTimeInterval = gunType == GunType::AK47 ? Random::range(0.5f, 1.1f) : Random::range(0.8f, 1.5f);
}

bool GangsterS::turnTowardPlayer() {
    // False without an aim point, which the fight treats as still turning.
    return sh().towardPlayer && RoleBase::TurnToward(transform(), sh().towardPlayer->transform().position());
}

void GangsterS::move() {
    // Clearing moveTarget anywhere is a request for a new point here on the next frame, from
    // either list with even chances. If the chosen list is empty the target stays empty and is
    // drawn again.
    if (!moveTarget) moveTarget = pick(Random::value() > 0.5f ? sh().gangsterPoints : sh().hidePoints);
    switch (gState) {
        case GangsterStateS::Idle: moveIdle(); break;
        case GangsterStateS::ReadyFight:
            if (man) man->stop();
            break;
        case GangsterStateS::Hide: moveHide(); break;
        case GangsterStateS::Fighting: moveFighting(); break;
        case GangsterStateS::FindingPlayer: moveFindingPlayer(); break;
        // Reloading gets no order here, so a gangster that was running keeps its last destination
        // and speed while the clip plays.
        default: break;
    }
}

void GangsterS::moveIdle() {
    const bool freeWalk = gIdle == IDLE::Walk_Free || gIdle == IDLE::RUN_ShotGun || gIdle == IDLE::Walk_Free2;
    const bool akWalk = gIdle == IDLE::Walk_Free_AK47 || gIdle == IDLE::RUN_AK47;
    if (freeWalk || akWalk) {
        const bool run = gIdle == IDLE::RUN_ShotGun || gIdle == IDLE::RUN_AK47;
        goTo(moveTarget, run ? kRunSpeed : kWalkSpeed);
        if (!nearDestination(kArrive)) return;
        // The free walks end in standing variant 2 or 3, the others in one fixed pose. Setting the
        // number here keeps PlayAnim from drawing another walk.
        gIdle = freeWalk ? Random::range(2, 4) : IDLE::Idle_Stand12;
        moveTarget.reset();
        startPose(2, 5.1f);
        return;
    }
    if (man) man->stop();
    // Reached with no time running only if the standing pose was drawn directly; one that follows
    // a walk already has its shorter time.
    if (starTime == 0) startPose(5.5f, 10.5f);
    if (poseOver()) {
        gIdle = IDLE::None;
        starTime = 0;
    }
}

void GangsterS::moveHide() {
    if (!hideTarget) hideTarget = pick(sh().hidePoints);
    const bool run = gHide == HIDE::RUN_AK47 || gHide == HIDE::RUN_ShotGun;
    goTo(hideTarget, run ? kRunSpeed : kWalkSpeed);
    // Without a hide point it stays in this state. The distance is taken to the point itself, so
    // an older destination of the agent cannot pass for arrival.
    if (!hideTarget || glm::distance(transform().position(), hideTarget->transform().position()) > kArrive) return;
    // Being there is not enough: it turns on the spot first and reports ready only when it faces
    // the aim point.
    if (turnTowardPlayer()) gState = GangsterStateS::ReadyFight;
}

void GangsterS::moveFighting() {
    if (const FightGroup* g = movingGroup(gFighting)) {
        goTo(moveTarget, gFighting == g->first ? kWalkSpeed : kRunSpeed);
        if (nearDestination(kArrive)) {
            // Stops into the standing pair of the same group, which keeps gun and direction:
            // running variant 4 belongs to {3, 6} and becomes 6 or 7.
            gFighting = Random::range(g->standing, g->standing + 2);
            moveTarget.reset();
            startPose(5.1f, 10.1f);
        }
    } else {
        if (man) man->stop();
        if (starTime == 0) startPose(5.5f, 10.5f);
        if (poseOver()) {
            // The next PlayAnim draws again, and that draw may be a moving variant.
            gFighting = FIGHTING::None;
            starTime = 0;
        }
    }
    redrawShootInterval();
    fightAndTurn();
}

void GangsterS::fightAndTurn() {
    if (turnTowardPlayer()) {
        // Runs each frame once it faces the player; Shoot keeps its own interval.
        Shoot();
        return;
    }
    if (now() - intervalShootingTime <= kTurningShotGap) return;
    // Only a shot that really left restarts the gap, so a refused one can be tried again on the
    // next frame.
    if (Shoot()) intervalShootingTime = now();
}

void GangsterS::changeToFighting(int variant) {
    gState = GangsterStateS::Fighting;
    // Giving the number along with the state stops PlayAnim from drawing one at random.
    gFighting = variant;
}

void GangsterS::moveFindingPlayer() {
    if (starTime == 0) startPose(3, 5);
    // Gives up the current point after 3 to 5 seconds, so a point that cannot be reached does not
    // hold the search.
    if (poseOver()) {
        moveTarget.reset();
        starTime = 0;
    }
    // The pace follows the last fighting variant: 3 and 8 are the walking ones, and anything else
    // runs.
    const bool walk = gFighting == (gunType == GunType::AK47 ? 3 : 8);
    goTo(moveTarget, walk ? kWalkSpeed : kRunSpeed);
    if (CheckSight()) {
        // Starts the fight standing, with 6 or 7 for the AK47 and 11 or 12 for the shotgun.
        changeToFighting(gunType == GunType::AK47 ? Random::range(6, 8) : Random::range(11, 13));
        moveTarget.reset();
        // Replaces the search time, so moveFighting finds a running timer and does not start its
        // own.
        startPose(5.1f, 10.1f);
    }
    if (nearDestination(kArrive)) moveTarget.reset();
    redrawShootInterval();
}

// ---- Crossfire -----------------------------------------------------------------

void GangsterS::crossFire() {
    if (sh().crossFireState != CrossFireState::CrossFire) return;
    // Only gangsters that wait are called up; one on its way to a hide point is considered after
    // it arrives and is ready.
    const bool waiting = gState == GangsterStateS::Idle || gState == GangsterStateS::ReadyFight;
    if (!waiting) return;
    if (holdsFightingPlace) {
        // Its place is its own: back to the fight without taking another.
        gState = GangsterStateS::Fighting;
        return;
    }
    // With a quota of 3 and 2 places taken, the next gangster takes the third. One after it goes
    // to hide if it was idle, or stays ready and asks again each frame.
    if (sh().hasFightingGCount < sh().fightingGCount) {
        gState = GangsterStateS::Fighting;
        sh().hasFightingGCount += 1;
        holdsFightingPlace = true;
    } else if (gState == GangsterStateS::Idle) {
        gState = GangsterStateS::Hide;
    }
}

// ---- Sight and fire ------------------------------------------------------------

bool GangsterS::CheckSight() {
    if (!sh().towardPlayer) return false;
    const Vec3 from = shotGunShootPos ? shotGunShootPos->transform().position() : transform().position();
    engine::RaycastHit hit;
    // A clear line to the aim point counts as seen, as does a line that meets the player first.
    // Anything else in the way sets FindingPlayer as a side effect, so calling this is more than a
    // question.
    if (!engine::Physics::linecast(from, sh().towardPlayer->transform().position(), hit, layerMask)) {
        Log::info("findplayer tttt");
        return true;
    }
    if (hit.tag() == "Player") {
        Log::info("findplayer");
        return true;
    }
    Log::info("noplayer" + hit.tag());
    gState = GangsterStateS::FindingPlayer;
    return false;
}

bool GangsterS::Shoot() {
    bool fired = false;
    // The first call only starts the clock, so a gangster does not fire in the frame it begins to
    // aim.
    if (beginShootTime == 0) beginShootTime = now();
    // No shot at a player taking cover.
    if (now() - beginShootTime >= shootTimeInterval && !LevelState::controls.hide && sh().towardPlayer) {
        // The answer is not used: a blocked line changes the state for the coming frame, while
        // this shot still goes out.
        CheckSight();
        const Object* muzzle = shootPos.get();
        const Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
        if (Object* fx = fireEffect.get()) {
            fx->transform().setPosition(from);
            if (muzzle) fx->transform().setRotation(muzzle->transform().rotation());
            if (auto* ps = fx->getComponent<engine::ParticleSystem>()) ps->play();
        }
        Vec3 aim = sh().towardPlayer->transform().position();
        // The damage is decided by this roll and not by the tracer's path. A miss only bends the
        // tracer sideways and up or down by as much as kMissSpread.
        if (Random::value() <= hitPlayRandom) {
            if (Object* player = sh().playerObj.get()) player->sendMessage("ApplyDamage"_name, attackforce);
        } else {
            aim.x += Random::range(-kMissSpread, kMissSpread);
            aim.y += Random::range(-kMissSpread, kMissSpread);
        }
        // A direction of no length cannot be turned into a rotation, so no tracer is made when
        // muzzle and aim point coincide.
        if (lineEf && glm::length(aim - from) > 1e-6f)
            engine::instantiate(*lineEf, from, engine::lookRotation(aim - from, engine::kUp));
        bulletsPerClip -= 1;
        beginShootTime = now();
        sendMessage(gunType == GunType::ShotGun ? "GunShootSound" : "AK47ShootSound");
        fired = true;
    }
    // Stands outside the shot so that an empty gun leads to a reload on any call. It comes last,
    // so it overrides the search that CheckSight may have set. Clearing the clock makes the first
    // shot after the reload wait again.
    if (bulletsPerClip <= 0) {
        gState = GangsterStateS::Reload;
        beginShootTime = 0;
        sendMessage(gunType == GunType::ShotGun ? "GunClipSound" : "AK47ClipSound");
    }
    return fired;
}

void GangsterS::ReloadComplete() {
    // A reload may be reported after death; without this the body would go back to fighting.
    if (gState == GangsterStateS::Die) return;
    bulletsPerClip = kReloadRounds;
    gState = GangsterStateS::Fighting;
}

// ---- Damage and death ----------------------------------------------------------

void GangsterS::TakeShot(const ShotHit& hit) {
    // Later hits on a body are dropped here, which also keeps die from running twice.
    if (gState == GangsterStateS::Die) return;
    // The first hit opens the crossfire, and from then on waiting gangsters compete for places.
    sh().crossFireState = CrossFireState::CrossFire;
    // Half of the hits pull it straight into the fight. No place is counted for that, so
    // holdsFightingPlace stays as it was.
    if (gState != GangsterStateS::Fighting && Random::value() > 0.5f) gState = GangsterStateS::Fighting;
    hitedCount += 1;
    // A head shot counts double before defense applies: 20 damage to the head at a defense of 0.5
    // takes 20, the same shot to the body takes 10.
    gBlood -= hit.damage * (hit.head ? 2 : 1) * defense;
    if (gBlood > 0) {
        // Scales to the fraction the display is given, so 60 left is shown as 0.6.
        LevelDisplay::current().ShowEnemyBlood(gBlood * 0.01f);
        if (GameSoundResPlayR* snd = sounds()) snd->PlayHit();
        return;
    }
    die(hit.head);
}

void GangsterS::die(bool bHitHead) {
    gBlood = 0;
    LevelDisplay& display = LevelDisplay::current();
    GameSoundResPlayR* snd = sounds();
    if (bHitHead) {
        display.ShowHeadShot();
        if (snd) snd->PlayNiceSound();
    }
    if (snd) snd->PlayMoneyTake();
    display.ShowEnemyBlood(0);
    // From here on a lookup by its former tag no longer finds it.
    object().setTag("GangstersDeath");
    RoleBase::LayBodyDown(object());
    if (engine::NavAgent* a = man.get()) {
        // Stopped first, then removed; the handle is emptied after that, so later tests of `man`
        // see no agent.
        a->stop();
        world().destroy(*a);
    }
    man.reset();
    // A place taken by the quota goes back once; fights begun by a hit took none.
    if (holdsFightingPlace) {
        // The floor matters after ResetGangster: a gangster that still holds a place from before
        // would otherwise push the count to -1.
        sh().hasFightingGCount = std::max(0, sh().hasFightingGCount - 1);
        holdsFightingPlace = false;
    }
    // Set before the rules are told, so anything they trigger already meets a dead gangster.
    gState = GangsterStateS::Die;
    if (snd) snd->PlayGDie();
    // hitedCount includes the killing shot, because TakeShot counts before it applies the damage.
    LevelRules::current().EnemyDied({Handle<Object>(&object()), bHitHead, false, hitedCount, true});
}

ZK_REGISTER_COMPONENT(GangsterS)
