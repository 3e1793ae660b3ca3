#pragma once
// The level rig's bootstrap, on the level's object tagged "Games": fills the
// level statics when created and, on its first frame, hands the level
// scene's templates to the catalogues and starts the level, once per rig.
// A level scene opened without passing through the menu (no catalogues)
// starts nothing.
#include "engine/core/Component.h"

class ArmR;
class EffectsManagerR;
class GameResR;
class GameSoundResPlayR;
class MoveR;

class GamePlayR : public engine::Component {
    ZK_COMPONENT(GamePlayR, engine::Component)
public:
    static engine::Handle<GameSoundResPlayR> gameSoundResPlay;
    static engine::Handle<GameResR>& gameRes;  // GameResR::inLevel
    // The player's own published handles, under the names the rig has always used.
    static engine::Handle<MoveR>& move;                      // the touch controls
    static engine::Handle<EffectsManagerR>& effectsManager;  // hit effects
    static engine::Handle<ArmR>& arm;                        // the crosshair

    bool bGame = false;       // the templates were handed over
    bool bStartGame = false;  // a start is due

    void onCreate() override;
    void onStart() override;
};
