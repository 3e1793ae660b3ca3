#pragma once
// A small level for the enemies' tests and benchmarks: a flat 60 m floor
// with a navigation mesh, one wall, the spawn-point sets of the current map
// ("FreePoint", "HidePoint", the hostage and bomb points "BombBreak", the
// crystal's "DestroyObjPos" under "GenerateGangstersPoints", and the sniper
// mode's vantage points where the layout has them), a player
// with an aim point that records the damage it is sent, and the level rig
// (the real "GamePlay" template with its sound registry). Needs the game
// root's managers (GameR::mapManager) to name the map's points.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/ShotHit.h"

namespace engine {
class World;
class Template;
}  // namespace engine
class Terrorist;
class ZombieQ;

namespace arena {

// On the player: every "ApplyDamage" it receives.
class DamageRecorder : public engine::Component {
    ZK_COMPONENT(DamageRecorder, engine::Component)
public:
    std::vector<float> hits;
    static void bind(engine::ClassBinder<DamageRecorder>& b) { b.method("ApplyDamage", &DamageRecorder::ApplyDamage); }
    void ApplyDamage(float damage) { hits.push_back(damage); }
};

// The level's rules as the enemies see them: what they report.
class RecordingRules : public LevelRules {
public:
    std::vector<EnemyDeath> deaths;
    std::vector<LevelEnd> ends;
    int rescues = 0;
    void EndLevel(LevelEnd reason) override { ends.push_back(reason); }
    void EnemyDied(const EnemyDeath& death) override { deaths.push_back(death); }
    void HostageRescued() override { ++rescues; }
};

// The level's display as the enemies see them: what they ask it to show.
class RecordingDisplay : public LevelDisplay {
public:
    std::vector<float> enemyBlood;  // every health-bar share, 0 when it goes
    int headShots = 0;
    std::vector<std::string> rounds;
    int countdowns = 0;
    void ShowEnemyBlood(float share) override { enemyBlood.push_back(share); }
    void ShowHeadShot() override { ++headShots; }
    void ShowRounds(const std::string& wave) override { rounds.push_back(wave); }
    void StartCountdown() override { ++countdowns; }
};

// A shot of the gun in the player's hand (GameR::weaponManager's current
// gun), as the player's hit dispatch sends it.
ShotHit gunShot(bool head);
// The shot as the player's rigs deliver it: to the ShotTarget above the
// struck collider's object. False when there is none.
bool shoot(engine::Object& collider, bool head);

// One vantage point of the sniper mode: "Pos" + its index under the map,
// with its ground, top and cover points and the medical kit's drop point.
struct Vantage {
    std::vector<engine::Vec3> freePoints, topPoints, hidePoints;
    engine::Vec3 medical{0, 0, 2};
};

struct Layout {
    std::vector<engine::Vec3> freePoints{{-6, 0, -8}, {0, 0, -8}, {6, 0, -8}, {-6, 0, -14}, {6, 0, -14}};
    std::vector<engine::Vec3> hidePoints{{0, 0, 14}};
    // Hostages and bombs: all in the open, none within a rescue's reach of the player.
    std::vector<engine::Vec3> bombPoints{{-8, 0, 2}, {8, 0, 2}, {0, 0, 6}, {-8, 0, 6}, {8, 0, 6}};
    // The crystal's point of the zombie mode, away from the player.
    std::vector<engine::Vec3> destroyPoints{{-15, 0, -20}};
    engine::Vec3 player{0, 0, 0};
    float aimHeight = 1.5f;
    // A wall between the player and the hide points (centre, size).
    engine::Vec3 wallAt{0, 1.5f, 10};
    engine::Vec3 wallSize{12, 3, 0.5f};
    std::vector<Vantage> vantages;  // "Pos0", "Pos1", ... (none by default)
};

struct Arena {
    engine::Handle<engine::Object> player;
    engine::Handle<engine::Object> aim;
    engine::Handle<DamageRecorder> damage;
};

// Builds the arena in the world's active scene and its navigation mesh.
Arena build(engine::World& world, const Layout& layout = {});

// A terrorist of the AK47 or M4 template at `pos`, facing `yawDegrees`,
// tagged for this arena's player as a mode manager would.
Terrorist& spawnTerrorist(engine::World& world, engine::Vec3 pos, float yawDegrees = 0, bool m4 = false);

std::shared_ptr<engine::Template> terroristTemplate(bool m4);

// A zombie of the template ("Zombie1", "Zombie2", "Boss") at `pos`, tagged
// for this arena's player as a mode manager would.
ZombieQ& spawnZombie(const char* templateName, engine::Vec3 pos);

}  // namespace arena
