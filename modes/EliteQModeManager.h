#pragma once
// The elite mode's level manager, on the level's game rig: an endless
// survival level of mixed waves, seven in ten enemies zombies and three in
// ten gangsters, at random free points of the current map. Each wave is a
// little larger and its gangsters a little stronger; three roles (hunting
// the player, walking about, hiding) are handed out by quota after every
// death; the next wave comes 3 s after the last enemy of a wave died. The
// target is ten million kills, so a level ends by the player's death.
//
// The counters are static, so the heads-up display and the level-end screen
// read them after the level.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/LevelState.h"

namespace engine {
class Template;
}

class EliteQModeManager : public engine::Component {
    ZK_COMPONENT(EliteQModeManager, engine::Component)
public:
    static constexpr int kTarget = 10000000;
    static constexpr int kZombieDraws = 2;  // a draw in [0, 10) above this makes a zombie

    static engine::Handle<EliteQModeManager> eliteQModeManager;  // published when created
    static int ai;                                               // difficulty, caps the role quotas
    static int gzCount;                                          // enemies to kill
    static int& headshots;                                       // the level's tally
    static int& killedCount;                                     // the level's tally
    static float playTime;                                       // game time at which the level started

    // Data fields: "gangsterAK47", "gangsterM4" (templates, each with a
    // Terrorist), "zombies" (templates, each with a ZombieQ; a template's
    // index is also its ZType).
    static void bind(engine::ClassBinder<EliteQModeManager>& b);
    void onCreate() override;
    void onDestroy() override;

    std::vector<engine::Handle<engine::Object>> gzList;  // every enemy of the level, in spawn order
    std::vector<std::shared_ptr<engine::Template>> gangsterAK47, gangsterM4, zombies;
    std::vector<engine::Handle<engine::Object>> gPoints;  // spawn candidates of the current wave
    int& curWave = LevelState::tally.wave;                // 1 for the first wave
    int gzCountOneWave = 0;
    int fightingGZCount = 0;
    int randomWalkGZCount = 0;
    int hideGZCount = 0;

    // Starts the level: counters cleared, the first wave and its roles.
    void CreateQGAndZ();
    // The next wave (also the delayed call "CreateQGZ"); nothing once the level is over.
    void CreateQGZ();
    // One enemy at a point: a zombie with a draw in [0, 10) above 2, else a gangster.
    void MakeGAndZ(engine::Vec3 pos);
    void MakeGangster(engine::Vec3 pos);
    void MakeZombie(engine::Vec3 pos);
    // The census and the win test after the first wave and every death.
    void CheckQAndC();
    // Hands out the role quotas, given the roles already held.
    void CheckAI(int localFightingGZCount, int localRandomWalkGZCount, int localHideGZCount);

private:
    void spawnWave();
};
