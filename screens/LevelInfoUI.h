#pragma once
// The zombie level information of the mode screen set (game state 16): the
// chosen level's targets and the current map's name. "Start" opens the
// pre-battle screen, which loads the level when it closes; "Close" returns
// to the level list. Its handler is bound to its buttons behind the router.
#include "engine/core/Component.h"

namespace engine {
class Tween;
class UiLabel;
}  // namespace engine

class LevelInfoUI : public engine::Component {
    ZK_COMPONENT(LevelInfoUI, engine::Component)
public:
    static engine::Handle<LevelInfoUI> levelInfoUIScript;  // published when it starts

    engine::Handle<engine::Object> levelSelectedUI;  // the screen's root
    engine::Handle<engine::Tween> bgScale;           // its opening tween
    engine::Handle<engine::UiLabel> task1, task2, task3, title;

    static void bind(engine::ClassBinder<LevelInfoUI>& b);
    void onStart() override;

    void ShowLevelInfo();
    // Reads BtnClick::btnname.
    void LevelSelectedBtnResponse();
};
