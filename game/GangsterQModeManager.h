#pragma once
// The competitive and knife modes' level manager, on the level's game rig:
// waves of two to five gangsters at random free points of the current map,
// each equipped with the mode's numbers, three roles handed out by quota
// (fighting, walking about, hiding), kills and head shots counted, and after
// every death either the next wave 3 s later or the level won.
//
// The counters are static and outlive the level, so the heads-up display and
// the level-end screen read them after it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}

class GangsterQModeManager : public engine::Component {
    ZK_COMPONENT(GangsterQModeManager, engine::Component)
public:
    static engine::Handle<GangsterQModeManager> gangsterQModeManager;  // published when created
    static int gangstersCount;  // gangsters to kill in the level
    static int eCount;          // the target chosen before the level (at least 2)
    static int ai;              // difficulty 0 to 100
    static int curWave;         // 1 for the first wave
    static int headshots;
    static int killedCount;
    static float playTime;      // game time at which the level started

    // Data fields: "gangsterAK47", "gangsterM4" (templates, each with a Terrorist).
    static void bind(engine::ClassBinder<GangsterQModeManager>& b);
    void onCreate() override;
    void onDestroy() override;

    std::vector<engine::Handle<engine::Object>> gangstersList;  // the current wave, in spawn order
    std::vector<std::shared_ptr<engine::Template>> gangsterAK47;
    std::vector<std::shared_ptr<engine::Template>> gangsterM4;
    std::vector<engine::Handle<engine::Object>> gPoints;  // spawn candidates of the current wave
    int gCountOneWave = 0;
    int fightingGCount = 0;
    int randomWalkGCount = 0;
    int hideGCount = 0;

    // Starts the level: counters cleared, then the first wave.
    void CreateQGangsters();
    // The next wave (also the delayed call "CreateQG"); nothing once the level is over.
    void CreateQG();
    // One gangster at a point, in the competitive and knife modes only.
    void MakeGangsters(engine::Vec3 pos);
    // The census and the win test, after every wave and every death.
    void CheckQGangsters();
    // Hands out the role quotas, given the roles already held.
    void CheckAI(int localFightingGCount, int localRandomWalkGCount, int localHideGCount);

private:
    void spawnWave();
};
