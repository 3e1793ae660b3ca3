#pragma once
// Level start and end flags. Created once per process by the game root.
class GameManagerR {
public:
    bool bGameOver = false;  // the current level has ended
    bool bWin = false;       // the ended level was won
    int ydcount = 0;         // games finished so far
    static int rewardCoins;  // coins earned by kills in the current level

    // Starts the level of the loaded level scene with the chosen mode.
    void StartGame() {}
    // Destroys what the last wave or level left behind.
    void ClearAll() {}
};
