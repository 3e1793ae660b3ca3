#pragma once
// The main menu of the classic screen set (game state 23). The first menu
// start of the process shows the start-up loading screen, which opens this
// menu when it closes; later starts (back from a level) open the store's map
// tab instead. The router hands it the clicks of state 23.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Menu : public engine::Component {
    ZK_COMPONENT(Menu, engine::Component)
public:
    static engine::Handle<Menu> menuScript;  // published when created
    static bool bStarted;                    // the menu scene has started once in this process

    engine::Handle<engine::Object> menuObj;  // the menu's root object; holds a child "Canvas"
    // The sliding buttons.
    engine::Handle<engine::Object> gameObj1, moreObj, freeCoinsObj, rateObj, setObj, playObj, shareObj;
    engine::Handle<engine::Object> TopObj;  // declared by the layout, not used
    bool hasAds = false;                    // the cross-promotion icon has been placed in this menu

    static void bind(engine::ClassBinder<Menu>& b);
    void onCreate() override { menuScript = this; }
    void onStart() override;
    void onFrame() override;

    // true: state 23, the menu shown, the cross-promotion icon placed once; false: the menu hidden.
    void ShowMenu(bool bShow);
    // The router's click handler; reads BtnClick::btnname.
    void MenuBtnResponse();
    // Slide the buttons in or out, once no store panel is moving.
    void PlayShowAnimation();
    void PlayHideAnimation();
    // For buttons the layout may bind: the exit dialog with its exit button, and more games.
    void ShowExit();
    void ShowMore();

    // One button's move to a local position over a third of a second.
    engine::Routine Move(engine::Handle<engine::Object> target, engine::Vec3 to);

private:
    engine::Routine showRoutine();
    engine::Routine hideRoutine();
    engine::Routine slide(bool show);
};
