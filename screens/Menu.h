#pragma once
// The main menu of the classic screen set.
#include "engine/core/Component.h"

class Menu : public engine::Component {
    ZK_COMPONENT(Menu, engine::Component)
public:
    static engine::Handle<Menu> menuScript;  // published when created
    engine::Handle<engine::Object> menuObj;  // the menu's root object

    static void bind(engine::ClassBinder<Menu>& b) { b.field("menuObj", &Menu::menuObj); }
    void onCreate() override { menuScript = this; }
    // true: state 23 and the menu shown; false: the menu hidden.
    void ShowMenu(bool bShow);
};
