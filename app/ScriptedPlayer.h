#pragma once
// The scripted player of `zkgame play`: it plays a running level the way a
// person does, through the touch input and the display's buttons only. It
// reads what a person would see or know (where the enemies stand and whether
// a wall hides them, its own health and ammunition, the map's walkable
// ground, the crystal it defends) and answers with fingers: the left finger holds the movement stick,
// the right finger drags the view, and the fire button is tapped (arm-model
// path) or held (first-person path). It never calls the game's own code.
//
// The two rigs fight differently; what differs (aiming, firing, throwing,
// cover or closing in) is each rig's strategy, in RigStrategy.h.
//
// Screen values are pixels, origin bottom-left; where a finger goes down is
// given in the layout's units of the level's controls (app/LayoutPoint.h), so
// the player plays the same at any screen size.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

class RigStrategy;

class ScriptedPlayer {
public:
    enum class Path { Arm, Fps };

    ScriptedPlayer(engine::World& world, Path path);
    ~ScriptedPlayer();

    // Decides the input of the coming frame; call once before each step.
    void think();
    // Lifts every finger (at the level's end).
    void letGo();
    // Writes what it sees and does to stderr every `seconds` of game time (0: never).
    void traceEvery(double seconds) { traceEvery_ = seconds; }
    // Coins it has spent on the display's buy buttons (clips, medical kits) so far.
    int spent() const { return spent_; }

private:
    struct Enemy {
        engine::Object* object = nullptr;
        engine::Vec3 aim{0, 0, 0};  // the point to shoot at
        engine::Vec3 eye{0, 0, 0};  // where it looks from
        float distance = 0;
        bool visible = false;  // the view sees it
        bool threat = false;   // it sees the player's body and can shoot it
    };

    std::vector<Enemy> enemies(const engine::Vec3& eye, const engine::Vec3& chest) const;

    // One frame's decision, rule by rule; each returns true when it took the frame.
    void waitOutsidePlay();
    void trace(const engine::Vec3& chest, const std::vector<Enemy>& all);
    void holdVantagePoint(const engine::Vec3& eye, const Enemy* target, const Enemy* nearest);
    // Hurt with nobody to shoot, a medical kit in plain view is shot, which heals.
    bool shootMedicalKit(const engine::Vec3& eye);
    void fightOrHunt(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all,
                     const Enemy* target, const Enemy* nearest);
    bool keepGoingToCover(const engine::Vec3& eye, const engine::Vec3& chest, int threats);
    bool breakSightWhenOutgunned(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all,
                                 const Enemy* target, int threats, float health);
    void engage(const engine::Vec3& eye, const engine::Vec3& chest, const Enemy& target);
    // Whether `point` lies in front of the view (on the ground plane, within kInFront of its facing).
    bool inFront(const engine::Vec3& eye, const engine::Vec3& point) const;
    // Aims at the target and fires once the view is on it, until the shots are seen to strike the
    // cover it peeks past.
    void shootFromHere(const engine::Vec3& eye, const Enemy& target);
    // The view's line clears the cover the shot's line meets (a head just past a corner): up and a
    // step or two across to a spot the target shows plainly from, fighting on the way. True while
    // it has the body.
    bool stepClear(const engine::Vec3& eye, const engine::Vec3& chest, const Enemy& target);
    // The nearest reachable spot (the body's own place when only a crouch is in the way) from which
    // the target shows with room round the line to it; false when none is near.
    bool findClearSpot(const engine::Vec3& eye, const engine::Vec3& chest, const Enemy& target, engine::Vec3& spot);
    bool stayWithHostage(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all,
                         const Enemy* nearest);
    void hunt(const engine::Vec3& eye, const engine::Vec3& chest, const Enemy* nearest);
    // In the break-bomb mode, with nobody in sight: walks to the nearest bomb still
    // standing and holds fire on it until it is defused.
    bool defuseBomb(const engine::Vec3& eye, const engine::Vec3& chest);
    // A place near the body (its chest at `chest`) that none of the threats
    // sees, the shortest walk away; false when none is near.
    bool findCover(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all,
                   engine::Vec3& cover);
    // First-person, once a level that has a pond with a ladder out of it: in a lull between
    // waves, walks off the pond's edge, swims to the ladder and climbs out. True while it has the body.
    bool swimInThePond(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all);
    // The level's pond: the middle and half size of its water, and the ladder inside it.
    struct Pond {
        engine::Vec3 middle, half, ladder;
    };
    // False when the level has no pond with a ladder.
    bool findPond(Pond& pond) const;
    // A run-up to the pond's edge and a jump into it.
    void jumpIntoThePond(const engine::Vec3& eye, const engine::Vec3& chest, const Pond& pond);
    // First-person, once a level that has a ladder up a building and no pond (one outing a level):
    // in a lull, climbs it and steps
    // off near its top, a fall that hurts. True while it has the body.
    bool dropFromTheLadder(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all);
    // A ladder standing on the ground and the building it climbs: where it stands, the flat
    // direction out from the wall, and its top. False when the level has none.
    struct TallLadder {
        engine::Vec3 at, out;
        float top = 0;
    };
    bool findTallLadder(TallLadder& ladder) const;
    // First-person, in a lull, when the rig goes for supplies: walks up to each usable item of the
    // level once (an ammunition box, a gun case), looks at it and presses the body's use key when
    // the crosshair shows the pick-up reticle. True while it has the body.
    bool useItemsInALull(const engine::Vec3& eye, const engine::Vec3& chest, const std::vector<Enemy>& all);
    // In the zombie mode, presses the decoy button while a zombie stands at
    // the crystal and no egg is out.
    void decoyIfZombiesAtTheCrystal(const std::vector<Enemy>& all);
    // The nearest hostage that waits to be rescued (the minimap shows them); nullptr when none.
    const engine::Object* kneelingHostage(const engine::Vec3& chest) const;
    // Where to walk next on the way to the hostage: beside it, or a few steps aside when the
    // body has not moved for a while.
    engine::Vec3 hostageWay(const engine::Vec3& hostage, const engine::Vec3& chest, const std::vector<Enemy>& all);
    // A reachable spot right beside the hostage that no enemy (a guard) stands on, the shortest
    // walk away; the hostage's own place when there is none.
    engine::Vec3 besideHostage(const engine::Vec3& hostage, const engine::Vec3& chest, const std::vector<Enemy>& all);
    // Walks toward `goal` along the mesh, the view turned along the way (along the body's way
    // with `byBody`, where the view may stand elsewhere).
    void walkTo(const engine::Vec3& eye, const engine::Vec3& chest, const engine::Vec3& goal, bool byBody = false);
    // First-person: walks along the mesh toward a target too far to hit,
    // the view and the fire kept on it.
    void closeIn(const engine::Vec3& eye, const engine::Vec3& chest, const Enemy& target);
    // Moves the body along the mesh toward `goal` with the stick, wherever the view faces; the
    // body stops near the goal, or (`toTheSpot`) goes on right to it.
    void strafeToward(const engine::Vec3& chest, const engine::Vec3& goal, bool toTheSpot = false);
    // Drags the view so it turns toward `point`; returns the angle left, in degrees.
    float lookAt(const engine::Vec3& eye, const engine::Vec3& point, bool level);
    void dragView(float yawDegrees, float pitchDegrees);
    // Holds the stick at this deflection (each axis -1..1); zero lifts the finger.
    void holdStick(engine::Vec2 deflection);
    void fire(bool wanted);
    // A grenade at a group of enemies: takes it in hand, throws it, goes back
    // to the gun. True while it has the player's hands.
    bool throwGrenade(const engine::Vec3& eye, const std::vector<Enemy>& all);
    // Reloads and heals with the display's buttons when it is time.
    void manageKit(bool fighting);
    // Taps a display button that buys what has run out, counting the coins it took.
    // Taps a button that buys what ran out, within the level's budget; a
    // purchase it cannot fight on without (a clip for an empty gun) is made
    // past the budget. True when it took coins.
    bool buy(std::string_view button, bool needed = false);
    // The gun in hand is empty and the coins do not buy a clip: switches to
    // the other slot's gun when that one still has rounds.
    void takeOtherGunIfLoaded();
    // A timed mode (hostage rescue, break bomb): no outings in a lull.
    static bool timedMode();
    // An enemy sees the body or is in view nearby: a lull's outing waits.
    static bool fightNear(const std::vector<Enemy>& all);
    // Closes an offer that holds the game before play, as a person would.
    void dismissOffer();
    // Taps a display button; false when it is not on the screen.
    bool tap(std::string_view button);
    // Crouches (true) or stands up with the display's crouch button.
    void crouch(bool down);
    // Holds the sprint key down (true) or lets it up, on the first-person rig.
    void sprint(bool wanted);
    // Draws the first-person rig's knife (true) or puts it away for the gun, with the rig's knife button.
    void knife(bool wanted);
    // The first-person rig's knife is in hand (the view shows it).
    bool knifeInHand() const;
    // The view is through a scope: the first-person sights, or the arm model's overlay.
    bool scoped() const;
    // The next corner on the way to `goal`, replanned now and then.
    bool nextCorner(const engine::Vec3& from, const engine::Vec3& goal, engine::Vec3& corner);

    engine::World& world_;
    std::unique_ptr<RigStrategy> rig_;
    double now_ = 0;

    // Fingers: 1 holds the stick, 2 drags the view.
    bool stickDown_ = false;
    bool lookDown_ = false;
    int lookFinger_ = 0;
    engine::Vec2 lookAt_{0, 0};
    double nextReload_ = 0;
    double nextMedical_ = 0;
    double nextZoom_ = 0;
    bool looked_ = false;  // the first frame in play has passed
    int spent_ = 0;
    int grenadeStage_ = 0;  // 0 none, 1 in hand, 2 thrown
    double grenadeAt_ = 0;  // when the stage began
    double nextGrenade_ = 0;
    double lastDecoyTap_ = -10;
    double nextOfferTap_ = 0;  // real time of the next try at closing an offer

    std::vector<engine::Vec3> corners_;
    std::size_t corner_ = 0;
    engine::Vec3 goal_{0, 0, 0};
    double replanAt_ = 0;
    engine::Vec3 lastPosition_{0, 0, 0};
    double stuckSince_ = -1;

    bool inCover_ = false;  // walking to `cover_`
    engine::Vec3 cover_{0, 0, 0};
    double coverGiveUp_ = 0;  // the walk to cover is abandoned after this
    double nextCoverTry_ = 0;
    double holdUntil_ = 0;
    bool crouched_ = false;     // the crouch button was pressed to crouch
    bool wantsCrouch_ = false;  // in cover or beside a hostage: crouched at the frame's end
    bool viewFollows_ = true;   // the view moves with the body
    // The shot at `blockedBy_` has met cover since `blockedSince_`; the step aside for `stepFor_`.
    const engine::Object* blockedBy_ = nullptr;
    double blockedSince_ = 0;
    const engine::Object* stepFor_ = nullptr;
    engine::Vec3 step_{0, 0, 0};
    double stepGiveUp_ = 0;
    double nextStepTry_ = 0;
    double aimedAt_ = -1;  // when it last aimed at a target
    // On the way to a hostage: where the body last moved from, since when, and a detour.
    engine::Vec3 movedFrom_{0, 0, 0};
    double movedSince_ = 0;
    engine::Vec3 detour_{0, 0, 0};
    double detourUntil_ = 0;
    int detours_ = 0;
    enum class Swim { NotYet, ToTheEdge, InTheWater, Done };
    Swim swim_ = Swim::NotYet;
    double swimGiveUp_ = 0;     // the swim is abandoned after this
    bool swimLeaning_ = false;  // over the edge: forward whatever the view does
    enum class Drop { NotYet, ToTheFoot, Climbing, Falling, Done };
    Drop drop_ = Drop::NotYet;
    double dropGiveUp_ = 0;                                   // the climb is abandoned after this
    std::vector<engine::Handle<engine::Object>> itemsTried_;  // usable items it has been to
    engine::Handle<engine::Object> item_;                     // the one it goes to now
    double itemGiveUp_ = 0;                                   // ... until this
    int useKeyUpIn_ = 0;                                      // frames until the use key is let up
    bool sprintHeld_ = false, sprintWanted_ = false;          // the sprint key; a long walk this frame wants it
    double nextKnifeTap_ = 0;                                 // the knife button's next tap, after the last switch
    double traceEvery_ = 0;
    double traceAt_ = 0;
};
