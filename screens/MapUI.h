#pragma once
// The map selection of the mode screen set (game state 1): one map picture
// at a time, changed by a wipe, with the locked block and the unlock buttons
// for a map that is not owned. Only an owned map becomes the current one.
// Its handler is bound to its buttons behind the router; the top bar's
// "BeginButtom" moves on from here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class UiLabel;
class UiSprite;
}  // namespace engine

class MapUI : public engine::Component {
    ZK_COMPONENT(MapUI, engine::Component)
public:
    static constexpr float kWipeStepSeconds = 0.05f;
    static constexpr int kMaps = 5;

    static engine::Handle<MapUI> mapScript;  // published when it starts, cleared when destroyed
    static int mapIndex;                     // the map shown, from 1; kept for the process
    static int activeMapIndex;               // kept for the scene; nothing reads it

    engine::Handle<engine::Object> mapUI;        // the screen's root
    engine::Handle<engine::UiSprite> map;        // the picture; its fill amount runs the wipe
    engine::Handle<engine::UiLabel> unLockDesc;  // its parent is the locked block
    engine::Handle<engine::Object> unlockAllMap;
    engine::Handle<engine::Object> unlockOneMap;
    std::string mapName;   // the sprite the wipe turns to
    bool bChange = false;  // the picture is closing
    bool bOpen = false;    // the picture is opening
    bool bPress = false;   // a wipe is running: map buttons are ignored
    float a = 0.01f;       // the wipe's step; not reset between wipes

    static void bind(engine::ClassBinder<MapUI>& b);
    void onStart() override;
    void onDestroy() override;

    // true: the current map back to 1, the screen shown in state 1, a wipe to
    // mapIndex; false: hidden.
    void ShowMap(bool bShow);
    void ShowMapSelf();
    // Reads BtnClick::btnname: "<n>Map", "UnlockMapOne", "BackBtn".
    void MapBtnResponse();
    // Opens the pre-battle screen.
    void StartGame();
    // The wipe: one step now, then one every kWipeStepSeconds while it runs.
    engine::Routine ShowSelectedMap();
};
