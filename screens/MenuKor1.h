#pragma once
// The Kor1 set's main menu (game state 23), open as soon as the menu scene
// starts. "PlayBtn", "ShopBtn" and "SettingBtn" open the store on its level,
// shop and settings panels. Its buttons call OnClick, which reads the clicked
// button's object name from the UI toolkit (this set does not use the router).
// The back key opens the exit dialog, the set's one way to quit.
#include "engine/core/Component.h"

class MenuKor1 : public engine::Component {
    ZK_COMPONENT(MenuKor1, engine::Component)
public:
    static engine::Handle<MenuKor1> menuScript;  // published when it starts
    static bool bStarted;                        // the menu has started once in this process

    engine::Handle<engine::Object> menuKor1;  // the menu's root

    static void bind(engine::ClassBinder<MenuKor1>& b);
    void onStart() override;
    // The back key on the menu, on its release, opens the exit dialog, as in the other sets.
    void onFrame() override;

    // State 23, the menu shown.
    void ShowMenu();
    void OnClick();
    // Asked for by name a second after a start or a click; they do nothing.
    void ShowAdsDelay() {}
    void DelayOpenExitDialog() {}
};
