#pragma once
// The sniper level select of the classic screen set (game state 9): a page of
// twelve level buttons for the current map, open up to the level reached on
// it. It remembers the chosen level; its "Play" takes the store's play path
// (the full-screen ad first) and loads the map's level scene behind its own
// loading panel. The router hands it the clicks of state 9.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiSprite;
}  // namespace engine

class LevelS : public engine::Component {
    ZK_COMPONENT(LevelS, engine::Component)
public:
    static engine::Handle<LevelS> levelScript;  // published when created
    static int curSelectLevel;                  // the chosen level; -1 until first drawn
    static std::string LScene;                  // the scene to load

    engine::Handle<engine::Object> levelObj;  // the screen's root
    engine::Handle<engine::UiSprite> map;     // the map picture
    engine::Handle<engine::Object> loading;   // the loading panel
    engine::Handle<engine::UiLabel> mapName;
    engine::Handle<engine::Object> level;  // parent of "Level1" to "Level12", each with a child "Label"
    int levelCount = 12;
    int curPage = 0;
    int selectedLevel = 1;  // the level the player tapped
    int preState = 0;

    static void bind(engine::ClassBinder<LevelS>& b);
    void onCreate() override { levelScript = this; }
    void onStart() override;

    // true: the store's panels cleared, page 0 drawn, state 9 (the old one
    // remembered) and the screen shown; false: the screen hidden.
    void ShowLevelS(bool bShow);
    // Draws the current page; the chosen level is the tapped one when
    // bSelectedLevel, else the level reached.
    void ShowLevel(bool bSelectedLevel);
    // The router's click handler; reads BtnClick::btnname.
    void LevelBtnResponse();
    // Hands the chosen level to the sniper mode and loads the level behind the loading panel.
    void ShowLoading();

    // Starts loading the current map's level scene into GameR::async with
    // activation left on, naming it in `scene`. A load already under way is
    // left alone (false): a second tap or a late continuation starts no
    // second one.
    static bool LoadCurrentMap(std::string& scene);

private:
    int reached() const;
};
