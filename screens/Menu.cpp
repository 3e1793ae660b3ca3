#include "screens/Menu.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/GameR.h"

engine::Handle<Menu> Menu::menuScript;

ZK_PROCESS_STATE(Menu) { Menu::menuScript = {}; }

void Menu::ShowMenu(bool bShow) {
    if (bShow) GameR::gameState = GameState::MENU;
    if (menuObj) menuObj->setActive(bShow);
}

ZK_REGISTER_COMPONENT(Menu)
