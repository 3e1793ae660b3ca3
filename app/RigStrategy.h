#pragma once
// How the scripted player fights on one rig. The driver (ScriptedPlayer)
// sees the level, walks the mesh, takes cover, heals and rescues the same
// way on both rigs; what differs is how a shot is aimed and fired and how a
// grenade leaves the hand, and whether cover or closing in pays:
//
// - the arm model's shots go where the view points, one per tap of its fire
//   button: it stands and shoots, breaks the enemies' sight in cover when
//   outgunned and crouches there, jumps what stops it, and stands up or steps
//   aside when the crosshair shows a corner taking the shots meant for a
//   target peeking past it (ArmStrategy.cpp);
// - the first-person guns scatter their shots round the aim and fire while
//   the button is held: it aims at the head, walks in on a far target and
//   shoots through the sights once in reach; in the knife mode, whose
//   gangsters hit hard from any range, it breaks their sight when outgunned,
//   as the arm model does, and stays off the walk to the supplies; it runs
//   on long walks, crouches in cover, jumps what stops it and takes the knife
//   to an enemy at arm's length (FpsStrategy.cpp).
//
// Each strategy acts only through the display's buttons, as the driver does.
#include <memory>

namespace engine {
class World;
}

class RigStrategy {
public:
    virtual ~RigStrategy() = default;

    // The rig's name on the command line ("arm", "fps").
    virtual const char* name() const = 0;
    // Whether to aim at the head rather than the body of an enemy this far (metres).
    virtual bool aimsAtHead(float distance) const = 0;
    // Whether, outgunned, it walks to cover to break the enemies' sight (in the mode now played).
    virtual bool takesCover() const = 0;
    // Whether, in a lull, it walks to the level's usable items (an ammunition box, a gun case).
    virtual bool fetchesSupplies() const { return false; }
    // Whether a target this far (metres) is walked in on instead of shot from
    // where the body stands; `inPlainView` is a target seen within reach.
    virtual bool closesInOn(float distance, bool inPlainView) const = 0;
    // Readies the weapon for a shot at this distance (metres), or for none
    // (a negative distance) while it walks in.
    virtual void steady(double now, float distance) = 0;
    // Presses or releases fire for the coming frame.
    virtual void fire(double now, bool wanted) = 0;
    // Holds the fire button down (or lets it up) for as long as wanted: a
    // bomb straight ahead is defused while fire is held on it.
    virtual void holdFire(double now, bool held) = 0;
    // The grenade in hand is aimed: lets it go.
    virtual void throwGrenade(double now) = 0;
    // Seconds since the throw: lets go of what the throw still holds.
    virtual void afterThrow(double since) = 0;
    // Lifts whatever the rig still holds (the level is over).
    virtual void letGo() = 0;
    // Whether it crouches once in cover, and stands up to move on.
    virtual bool crouchesInCover() const { return false; }
    // Whether it jumps when the body stops against something on its way.
    virtual bool jumpsWhenStuck() const { return false; }
    // Metres within which it fights with the knife rather than the gun; 0 when the rig has no knife of its own.
    virtual float knifeReach() const { return 0; }
    // Whether it holds the sprint key on a long walk.
    virtual bool sprintsOnLongWalks() const { return false; }
    // Whether a shot fired now would strike an enemy before anything else, along
    // the line the rig's shot takes (what the crosshair is on); the rigs whose
    // shots scatter round the aim take any shot with the view on an enemy.
    virtual bool shotMeetsEnemy() const { return true; }
    // Metres from the blast within which a grenade hurts an enemy (a zombie
    // or not); 0 when it does not.
    virtual float blastReach(bool /*zombie*/) const { return 5; }
};

std::unique_ptr<RigStrategy> makeArmStrategy(engine::World& world);
std::unique_ptr<RigStrategy> makeFpsStrategy(engine::World& world);
