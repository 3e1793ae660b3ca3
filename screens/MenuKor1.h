#pragma once
// The Kor1 set's main menu (game state 23), open as soon as the menu scene
// starts. "PlayBtn", "ShopBtn" and "SettingBtn" open the store on its level,
// shop and settings panels. Its buttons call OnClick, which reads the clicked
// button's object name from the UI toolkit (this set does not use the router).
// "ExitBtn" (after a second) and the back key open the exit dialog, the
// set's one way to quit.
#include "engine/core/Component.h"

class MenuKor1 : public engine::Component {
    ZK_COMPONENT(MenuKor1, engine::Component)
public:
    static engine::Handle<MenuKor1> menuScript;  // published when it starts
    static bool bStarted;                        // the menu has started once in this process

    engine::Handle<engine::Object> menuKor1;  // the menu's root

    static void bind(engine::ClassBinder<MenuKor1>& b);
    void onStart() override;
    // The back key, on its release: on the menu it opens the exit dialog, as in
    // the other sets; on the store it goes back to the menu.
    void onFrame() override;

    // State 23, the menu shown.
    void ShowMenu();
    void OnClick();
    // Asked for by name a second after a start or a click: the first does
    // nothing; the second opens the exit dialog when the menu is still on show.
    void ShowAdsDelay() {}
    void DelayOpenExitDialog();
};
