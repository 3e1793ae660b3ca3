#pragma once
// The running level as data. The rules (modes/) and the actors write it, the
// display (screens/) and the app read it; nothing here calls anyone. It is
// cleared at every level start (GameManagerR::StartGame) and lives for the
// process otherwise, like Quake III's `level`.
//
// Who writes what:
//   - the end (over, won, reason) only LevelRules::EndLevel's implementation;
//   - the tally the running mode, as deaths and hits are reported to it;
//   - controls the heads-up display, from its buttons; the rigs read them.
// One thread: the main thread.
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

// Why a level ended. Stored and compared as plain integers where a screen
// keeps the number (the result panel's reason).
enum class LevelEnd : int {
    None = 0,     // still running
    Won,          // the mode's goal was met
    PlayerDied,   // the player's health reached 0
    TimeUp,       // a timed mode's countdown reached 0
    CrystalLost,  // the zombie mode's crystal fell
};

// What the level counts for its result panel. (The stars read the profile's
// shot counters, PlayerR::shootCount and shoothited.)
struct LevelTally {
    int kills = 0;        // enemies killed
    int headShots = 0;    // ... of them by a shot to the head
    float playTime = 0;   // game seconds the level has run
    int wave = 0;         // the current wave, from 1
    int level = 0;        // the chosen level of the mode, from 1 (0: none)
    float timeLimit = 0;  // game seconds the level may last; 0 for no limit
    int rewardCoins = 0;  // coins earned in the level, paid at its end
};

// The display's held buttons, as the rigs read them.
struct LevelControls {
    bool crouch = false;
    bool jump = false;
    bool reload = false;
    bool sight = false;  // iron sights raised
    bool zoom = false;   // scope raised
    bool hide = false;   // taking cover
};

// The zombie mode's crystal: where the zombies go, and its health, which
// the zombies at it strike and its watcher (TargetCamera) reads.
struct LevelCrystal {
    engine::Handle<engine::Object> at;  // the crystal's point; empty: no crystal this level
    float blood = 100;
    float fullBlood = 100;
};

// The zombie mode's decoy (an egg the zombies go for): one is out, and how
// long the next one thrown lasts.
struct LevelDecoy {
    bool out = false;
    float liveTime = 20;  // seconds
};

class LevelState {
public:
    static bool over;        // the level has ended
    static bool won;         // ... and was won
    static LevelEnd reason;  // ... and why
    static LevelTally tally;
    static LevelControls controls;
    static bool sightRaised;  // the arm rig's sights are up (the display shows the scope)
    static LevelCrystal crystal;
    // The player's defuse bar (break bomb) or rescue bar (hostage rescue) is
    // running: the searching terrorists head for the player.
    static bool breakingBomb;
    static bool rescueingHostag;
    static LevelDecoy decoy;

    // Kept across level starts (only a new process resets them):
    // the display's fire button is held (FireBtnClick);
    static bool fireHeld;
    // the arm-model grenade's cool-down: the game time of the last throw and
    // the seconds between throws (the display sets them from the grenade).
    static float gStartCoolTime;
    static float gCoolTime;

    // Back to a level that has not started: nothing counted, not over.
    static void Clear();
    // Whether the level's own input (the display's buttons, the stick, the
    // look) acts now: the level is in play (game state GAMEPLAY), not over, and
    // its time runs. Pause, the result panel and the sale panel leave
    // GAMEPLAY; the in-level weapon offer stops the time instead.
    static bool InputLive();
};
