#pragma once
// The sniper mode's manager on the level's game rig. The player stays at one
// vantage point of the map ("Pos" + k under the current map's spawn tree,
// k the level's spawn index) and shoots gangsters that come in waves below or
// around it, under a time limit: each wave three seconds after its banner,
// some of it on raised top points, and now and then a medical kit at the
// vantage point's "Medical" point while the player is hurt.
//
// The statics are the mode's shared state: the chosen level, written by the
// level-select screens before the level scene loads and read by the player's
// placement and the touch controls, and the counters and time limit the
// display and the level end read. The gangsters share out the fighting
// themselves (GangsterS); their deaths reach GangsterDied through the level's
// rules, which counts them and calls the next wave or the win.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
class World;
}  // namespace engine
struct EnemyDeath;

class GangsterManagerS : public engine::Component {
    ZK_COMPONENT(GangsterManagerS, engine::Component)
public:
    static constexpr float kWaveDelay = 3;       // seconds from the banner to the wave
    static constexpr float kMedicalEvery = 10;   // seconds between two kit draws
    static constexpr float kMedicalHealth = 70;  // a kit drops at this health or lower
    static constexpr int kMaxLevelSize = 500;

    static engine::Handle<GangsterManagerS> gangsterManagerScript;  // published when created
    // The sniper level to play, 1 or more; -1 until a sniper level is chosen.
    static int curSelectLevel;
    static int gCountOneLevel_DefaultMode;  // gangsters to kill in the level
    static int gCountOneWave_DefaultMode;   // the size drawn for the latest wave; kept across levels
    static int gCountKilled_DefaultMode;    // kills in this level
    static int headshots;
    static float timeLimit;  // seconds allowed for the level
    static float playTime;   // game time at which the level started

    // Data fields: "gangster" (template with a GangsterS, tagged "Gangsters"),
    // "medical" (template tagged "Medical").
    static void bind(engine::ClassBinder<GangsterManagerS>& b);
    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

    std::shared_ptr<engine::Template> gangster;
    std::shared_ptr<engine::Template> medical;
    int curWave = 0;            // 1 for the first wave
    float makeMedicalTime = 0;  // game time of the last kit draw; 0: none yet
    bool bMakeMedical = false;  // a kit drop is pending

    // Starts a sniper level of `levelTimeLimit` seconds (the mode's number
    // table for PlayLevel()): its size, time limit and countdown, then the
    // first wave.
    void makeGangsters(float levelTimeLimit);
    // The chosen sniper level; the first while none was chosen.
    static int PlayLevel();
    // A sniper gangster's death, as the level's rules hand it on: counted
    // (kill, head shot); once no gangster of the wave lives, the next wave,
    // or the win when the level's gangsters are all down. Nothing follows a
    // kill after the level's end.
    static void GangsterDied(const EnemyDeath& death);
    // The next wave's quota, banner and sound; the wave itself 3 s later.
    void makeGangstersWaveDefaultMode();
    // The delayed call "makeGangstersWaveDelay": spawns the wave.
    void makeGangstersWaveDelay();
    // Destroys every gangster, dead or alive.
    void clearDieGangsters();
    // The medical-kit drop; runs every frame of a sniper level.
    void MakeMedical();

    // The level's size (the level + 1, at most 500) and time limit in seconds.
    static int LevelSize(int level);
    // The vantage point of the chosen sniper level on the current map:
    // (level - 1) mod the map's vantage-point count, never negative. A level
    // never chosen (below 1) or a map without vantage points gives 0.
    static int VantageIndex();
    static int VantageIndex(int chosenLevel, int posCount);
    // Whether that vantage point looks down on the map; false while no
    // sniper level has been chosen and for a map or point the catalogue
    // does not know.
    static bool LookDownVantage();
    // The point set `set` of the level's vantage point on the current map:
    // the set's object and everything below it.
    static std::vector<engine::Handle<engine::Object>> PosPoints(engine::World& world, std::string_view set);
};
