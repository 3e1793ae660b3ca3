#pragma once
// The zombie level list of the mode screen set (game state 9): pages of
// seven levels made from a hidden page template, laid out by a grid. Levels
// up to the zombie level reached are open and show their stars; the chosen
// level carries the selection marker. Its handler is bound to its buttons
// behind the router.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UiGrid;
}

class LevelUI : public engine::Component {
    ZK_COMPONENT(LevelUI, engine::Component)
public:
    static constexpr int kLevelsPerPage = 7;

    static engine::Handle<LevelUI> levelUIScript;  // published when it starts
    static int preScrollView;                      // -1; nothing reads it

    engine::Handle<engine::Object> levelUI;  // the screen's root
    // The page template, kept hidden: children "Level1" to "Level7", each with
    // "LevelNum" (label), "LevelSprite" (sprite and button) and "StarTrough"
    // holding "StarLeft", "StarMid" and "StarRight".
    engine::Handle<engine::Object> mapSprite;
    engine::Handle<engine::UiGrid> uiGrid;
    engine::Handle<engine::Object> selected;                // the chosen level's marker
    std::vector<engine::Handle<engine::Object>> mapsArray;  // the pages
    engine::Handle<engine::Object> sv;                      // declared for the scene; nothing uses it
    engine::Handle<engine::Object> allTran;                 // declared for the scene; nothing uses it

    static void bind(engine::ClassBinder<LevelUI>& b);
    void onStart() override;

    // true: shown in state 9, the pages built and drawn; false: hidden.
    void ShowLevel(bool bShow);
    void CreateMap();
    void ShowMapsInfo();
    // The marker back under the template's parent and every page gone.
    void ClearMaps();
    // Reads BtnClick::btnname: "LevelSprite" (the level beside the clicked
    // button), "BackSprite".
    void LevelBtnResponse();

private:
    int reached() const;
};
