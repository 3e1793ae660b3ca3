#pragma once
// The zombie mode's level manager, on the level's game rig: the player
// defends a crystal at the map's "DestroyObjPos" against waves of zombies.
// A level has three phases that follow one another wave by wave: ordinary
// zombies, medium bosses, then bosses (announced by the warning banner); a
// wave comes 3 s after the last one died, and the level is won when all of
// the level's enemies have been killed. The chosen level sets the counts,
// the crystal's health and the templates: (level − 1) mod the number of
// templates of that phase.
//
// The counters are static and outlive the level, so the heads-up display,
// the crystal's watcher and the level-end screen read them.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}
class ZombieQ;

class ZombieQModeManager : public engine::Component {
    ZK_COMPONENT(ZombieQModeManager, engine::Component)
public:
    static constexpr float kBaseCrystalBlood = 100;
    static constexpr float kBossReach = 2.5f;  // metres: a boss's arrival radius

    static engine::Handle<ZombieQModeManager> zombieQModeManager;  // published when created
    static int curSelectLevel;                                     // the zombie level to play, 1 on
    static int zombiesCount;                                       // ordinary zombies of the level
    static int mediumBossCount;
    static int bossCount;
    static int& curWave;             // the level's tally: 1 for the first wave
    static int& headshots;           // the level's tally
    static int& killedCount;         // the level's tally: kills of all three kinds
    static float& crystalBlood;      // LevelState::crystal's  // zombies at the crystal take their attack force off it
    static float& fullCrystalBlood;  // LevelState::crystal's
    static float playTime;           // game time at which the level started
    static engine::Handle<engine::Object>&
        destroyObjPos;  // LevelState::crystal's  // the crystal's point, the zombies' target

    // Data fields: "zombies1", "zombies2", "bosss" (templates, each with a
    // ZombieQ), "destroyEffect" (placed on the crystal's point at level start).
    static void bind(engine::ClassBinder<ZombieQModeManager>& b);
    void onCreate() override;
    void onDestroy() override;

    std::vector<engine::Handle<engine::Object>> zombiesList;  // every zombie of the level
    std::vector<std::shared_ptr<engine::Template>> zombies1, zombies2, bosss;
    int zCountOneWave = 0;
    std::shared_ptr<engine::Template> destroyEffect;

    // Starts the level: counts, the crystal, then the first wave.
    void CreateQZombies();
    // The next wave (also the delayed call "CreateQZ"); nothing once the level is over.
    void CreateQZ();
    // The census and the win test after a death.
    void CheckQZombies();
    // One extra boss at a random free point.
    void ddd();

    // A zombie level of this scene has started and not ended yet.
    static bool LevelRunning();
    // The enemies of the chosen level, of all three kinds.
    static int LevelEnemies(int level);

private:
    void spawnWave();
    // n zombies of the template at random free points (two may share one).
    void spawn(const std::shared_ptr<engine::Template>& t, int n, int zmb, int zType, int roarLeast, int roarMost);
    ZombieQ* spawnOne(const engine::Template& t, engine::Vec3 at);
    bool started = false;
};
