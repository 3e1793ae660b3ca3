#pragma once
// What the running level's rules hear from the actors and the display. The
// rules (modes/) implement it; player/, enemies/ and screens/ call it through
// LevelRules::current(), so none of them includes modes/. With no rules
// registered (a scene opened without the game root, a test of one actor)
// every call does nothing.
//
// One thread: the main thread. Calls are synchronous; an implementation may
// end the level inside any of them.
#include "engine/core/Handle.h"
#include "game/LevelState.h"

namespace engine {
class Object;
}

// One enemy's death, as its role base reports it once.
struct EnemyDeath {
    engine::Handle<engine::Object> victim;  // still found until the end of the frame
    bool headShot = false;                  // the killing shot hit the head
    bool zombie = false;                    // a zombie (the zombie and elite modes count them apart)
    int hits = 0;                           // hits it took, the killing one included (the kill reward)
    bool showCoins = false;                 // the kill's reward rises on the display (terrorists, sniper gangsters)
};

class LevelRules {
public:
    virtual ~LevelRules() = default;

    // The one way a level ends: sets LevelState's end (once; a second end
    // changes nothing), stops the level's input and opens the result panel.
    virtual void EndLevel(LevelEnd reason) = 0;
    // An enemy died: the running mode counts it and decides what follows.
    virtual void EnemyDied(const EnemyDeath& death) = 0;
    // A freed hostage has got up: the running mode counts the rescues.
    virtual void HostageRescued() = 0;
    // The level's effects and thrown things (blasts, decoys) are cleared, as
    // the result panel leaves for another level.
    virtual void ClearEffects() {}

    // ---- What the player's rigs ask of the running level (with no rules: no mode) ----
    // Places the player at the level's start position (the look, as it is created).
    virtual void PlacePlayer() {}
    // Whether the level starts at a look-down position, where no stick is shown.
    virtual bool LookDownStart() const { return false; }
    // Games finished so far: the first two start with a fixed loadout.
    virtual int GamesFinished() const { return 0; }
    // A mode whose goal is aimed at (a bomb to defuse): whether it takes the
    // aim now; the thing straight ahead while fire is held (nullptr: none),
    // true when the aim works the goal, so the trigger does not fire; fire let go.
    virtual bool TakesAim() const { return false; }
    virtual bool PlayerAimsAt(engine::Object* /*aimed*/) { return false; }
    virtual void PlayerStopsAiming() {}

    // The registered rules, or a stand-in that does nothing.
    static LevelRules& current();
    // Registers (or, with nullptr, removes) the rules. Not owned.
    static void set(LevelRules* rules);
};
