#pragma once
// What the wave-fought modes (competitive and knife, hostage rescue, break
// bomb) share: waves of two to five gangsters at distinct random free points
// of the current map, each drawn from the AK47 or the M4 templates and given
// the mode's numbers, three role quotas (fighting, walking about, hiding)
// drawn by the difficulty (the rules of WaveRules), and the census of the
// living.
//
// Each mode keeps its own static counters (wave, kills, target, difficulty)
// and hands them to a wave through waveCounters(); its census rules and win
// stay its own.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}
class Terrorist;

class GangsterWaveManager : public engine::Component {
    ZK_COMPONENT(GangsterWaveManager, engine::Component)
public:
    // Data fields: "gangsterAK47", "gangsterM4" (templates, each with the mode's role).
    static void bind(engine::ClassBinder<GangsterWaveManager>& b);

    std::vector<engine::Handle<engine::Object>> gangstersList;  // the current wave, in spawn order
    std::vector<std::shared_ptr<engine::Template>> gangsterAK47;
    std::vector<std::shared_ptr<engine::Template>> gangsterM4;
    std::vector<engine::Handle<engine::Object>> gPoints;  // spawn candidates of the current wave
    int gCountOneWave = 0;
    int fightingGCount = 0;
    int randomWalkGCount = 0;
    int hideGCount = 0;

    // The next wave (also the delayed call "CreateQG"); nothing once the level is over.
    void CreateQG();
    // One gangster at a point, with no rotation, of a random set and template.
    virtual void MakeGangsters(engine::Vec3 pos);
    // Hands out the role quotas, given the roles already held.
    void CheckAI(int localFightingGCount, int localRandomWalkGCount, int localHideGCount);

protected:
    // The mode's statics a wave reads and writes.
    struct Counters {
        int& curWave;
        int ai;
        int gangstersCount;
        int killedCount;
    };
    // The living of the current wave by role; guards are those seeking or
    // guarding a hostage.
    struct Census {
        int alive = 0;
        int fighting = 0;
        int randomWalk = 0;
        int hide = 0;
        int guards = 0;
    };

    virtual Counters waveCounters() = 0;
    // The role a template of this mode must carry; nullptr when it has none.
    virtual Terrorist* roleOf(engine::Object& gangster) const;
    // Runs after a wave's gangsters are placed (the mode's census).
    virtual void afterWave() = 0;
    virtual bool nextWaveSound() const { return false; }

    // The wave itself: leftovers cleared, banner, size, quotas, points, spawn, census.
    void spawnWave();
    // Counts the living of gangstersList (absent entries skipped).
    Census census() const;
    // census(), with its debug lines.
    Census takeCensus(int killedCount, int gangstersCount) const;
    static void logRoles(const Census& c);
    // Gives the gangster the first unfilled quota's role; counts it in.
    void quotaStep(Terrorist& t, int& f, int& r, int& h) const;

    // Sets the level's start time `playTime` (game clock, s), then starts the display's countdown.
    static void startCountdown(float& playTime);
};
