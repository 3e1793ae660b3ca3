#pragma once
// The break-bomb mode's level manager, on the level's game rig: within the
// time limit the player kills every gangster, while bombs stand at distinct
// random "BombBreak" points of the current map. Gangsters come in waves as
// in the competitive mode, each with a TerroristForBreakBomb role. The last
// kill wins the level whatever became of the bombs; when the level is lost
// (the display's countdown or the player's death) every standing bomb
// explodes (BreakBomb).
//
// The counters are static and outlive the level: the display and the
// level-end screen read them, the gangsters read the defusing flag.
#include <memory>
#include <vector>

#include "modes/GangsterWaveManager.h"

class BreakBombModeManager : public GangsterWaveManager {
    ZK_COMPONENT(BreakBombModeManager, GangsterWaveManager)
public:
    static engine::Handle<BreakBombModeManager> breakBombModeManager;  // published when created
    static int ai;                                                     // difficulty 0 to 100
    static bool& breakingBomb;                                         // the player's defuse bar is running
    static engine::Handle<engine::Object> aimedBomb;                   // ... for this bomb
    static int& headshots;                                             // the level's tally
    static int& killedCount;                                           // the level's tally
    static int curSelectLevel;                                         // the level to play
    static int gangstersCount;                                         // gangsters to kill
    static int needBreakBombCount;                                     // bombs placed in the level
    static int hasBreakedBombCount;                                    // bombs defused so far
    static float& timeLimit;                                           // the level's tally: seconds allowed
    static float playTime;                                             // game time at which the level started
    static int& curWave;                                               // the level's tally: 1 for the first wave

    // Data fields: "gangsterAK47", "gangsterM4" (templates, each with a
    // TerroristForBreakBomb), "bombPref" (the bomb template, with a BreakBomb).
    static void bind(engine::ClassBinder<BreakBombModeManager>& b);
    void onCreate() override { breakBombModeManager = this; }
    void onDestroy() override;

    std::vector<engine::Handle<engine::Object>> bombsList;  // the level's bombs
    std::shared_ptr<engine::Template> bombPref;

    // Starts the level: counters from the selected level, the first wave,
    // the bombs and the countdown.
    void CreateQGangsters();
    // Places the level's bombs at distinct random bomb points, each with
    // the template's own rotation.
    void CreateBombs();
    // The census and win test after every wave and every death; true when
    // the level was won by it.
    bool CheckQGangsters();

    // The player's weapon reports its aim while fire is held, on either rig:
    // aimed at a bomb (an object tagged "BombBreak"), the overlay's defuse bar
    // runs for it and `breakingBomb` is set; it keeps running while the aim
    // stays on that bomb (a fresh ShowBreakBomb would start it from 0), so
    // some 3.3 s of steady aim defuse it. Aimed elsewhere (nullptr: nothing),
    // a running bar stops. True while a bomb is aimed at. Any other mode: false.
    static bool PlayerAimsAt(engine::Object* aimed);
    // Fire was let go: a running defuse bar stops.
    static void PlayerStopsAiming();
    // The level is of this mode: the player's weapon reports its aim.
    static bool TakesAim();
    // No gangster alive and every one to kill killed.
    bool CheckQGangsters2() const;

protected:
    Counters waveCounters() override { return {curWave, ai, gangstersCount, killedCount}; }
    Terrorist* roleOf(engine::Object& gangster) const override;
    void afterWave() override { CheckQGangsters(); }
};
