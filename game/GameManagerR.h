#pragma once
// Level start and end flags. Created once per process by the game root.
class GameManagerR {
public:
    // Starts the level of the loaded level scene with the chosen mode.
    void StartGame() {}
};
