#pragma once
// Level start and end, and the one place a running level's rules hear from
// its actors. Created once per process by the game root's start-up
// (modes/GameRStart.cpp) and reached through GameManagerR::instance; while it
// lives it is the registered LevelRules, so the actors and the display reach
// it without including this folder.
//
// StartGame clears what the last level left behind, lets the mode start its
// actors, equips the gun, sets the player's starting health and crosshair
// spread from the selected equipment and opens the heads-up display.
// EndLevel is the one way a level ends; EnemyDied counts a kill into the
// level's tally and hands it to the running mode.
#include <memory>
#include <string_view>

#include "game/LevelRules.h"
#include "game/PlayerR.h"

class GameManagerR final : public LevelRules {
public:
    static constexpr float kFullHealth = PlayerR::kFullHealth;
    static constexpr float kBareHandsSpread = 20;  // crosshair spread without gloves
    static constexpr int kYDCountSaveLimit = 7;    // the saved games-finished count stops here

    // The one of the process, made by the game root's start-up.
    static std::unique_ptr<GameManagerR> instance;

    // Reads the games-finished count ("YDSTR") and registers as the level's rules.
    GameManagerR();
    ~GameManagerR() override;
    GameManagerR(const GameManagerR&) = delete;
    GameManagerR& operator=(const GameManagerR&) = delete;

    int ydcount = 0;          // games finished so far
    static int& rewardCoins;  // coins earned by kills in the current level: the tally's

    // Starts the level of the loaded level scene with the chosen mode.
    void StartGame();
    // The level ends, once: the end in LevelState (a second end changes
    // nothing), the finished game counted, the level's input stopped (the
    // game state leaves GAMEPLAY) and the result panel opened.
    void EndLevel(LevelEnd reason) override;
    // A kill: counted into the tally (kill, head shot, reward), then the
    // running mode's census and win test.
    void EnemyDied(const EnemyDeath& death) override;
    // A hostage stood up and is free: the hostage mode's win test.
    void HostageRescued() override;
    void ClearEffects() override { ClearEffect(); }
    // What the rigs ask of the running level.
    void PlacePlayer() override { SetPlayerPosition(); }
    bool LookDownStart() const override { return IsLookDownPosition(); }
    int GamesFinished() const override { return ydcount; }
    bool TakesAim() const override;
    bool PlayerAimsAt(engine::Object* aimed) override;
    void PlayerStopsAiming() override;

    // Destroys the actors and pick-ups; the modes call it before every wave.
    void ClearAll();
    // Destroys effects and decoy eggs.
    void ClearEffect();
    // Destroys the map objects.
    void ClearMap();
    // One more finished game; saved while the count is at most 7.
    void AddYDCount();
    // Puts the object tagged "Player" at the level's spawn point and turns the
    // object tagged "FPSCamera" to the point's rotation. Missing spawn objects
    // leave the player where the scene placed it.
    void SetPlayerPosition();

    // The spawn point of the chosen sniper level on the current map:
    // (level - 1) mod the map's spawn-point count, never negative. A level
    // never chosen (below 1) or a map without spawn points gives 0.
    static int PlayerPosIndex();
    static int PlayerPosIndex(int chosenLevel, int posCount);
    // Whether the player's spawn point looks down on the map; false while no
    // sniper level has been chosen and for a map or point the catalogue does
    // not know.
    static bool IsLookDownPosition();

private:
    static void destroyTagged(std::initializer_list<std::string_view> tags);
};
