#pragma once
// Level start and end flags. Created once per process by the game root and
// reached through GameR::gameManager. StartGame clears what the last level
// left behind, lets the mode start its actors, equips the gun, sets the
// player's starting health and crosshair spread from the selected equipment
// and opens the heads-up display.
#include <string_view>

class GameManagerR {
public:
    static constexpr float kFullHealth = 100;
    static constexpr float kBareHandsSpread = 20;  // crosshair spread without gloves
    static constexpr int kYDCountSaveLimit = 7;    // the saved games-finished count stops here

    // Reads the games-finished count ("YDSTR").
    GameManagerR();

    bool bGameOver = false;  // the current level has ended
    bool bWin = false;       // ... and was won
    int ydcount = 0;         // games finished so far
    static int rewardCoins;  // coins earned by kills in the current level

    // Starts the level of the loaded level scene with the chosen mode.
    void StartGame();
    // Destroys the actors and pick-ups; the modes call it before every wave.
    void ClearAll();
    // Destroys effects and decoy eggs.
    void ClearEffect();
    // Destroys the map objects.
    void ClearMap();
    void SetbGameOver(bool bOver) { bGameOver = bOver; }
    void SetbWin(bool win) { bWin = win; }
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
