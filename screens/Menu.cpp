#include "screens/Menu.h"

#include "engine/core/Object.h"
#include "game/GameR.h"

engine::Handle<Menu> Menu::menuScript;

void Menu::ShowMenu(bool bShow) {
    if (bShow) GameR::gameState = GameState::MENU;
    if (menuObj) menuObj->setActive(bShow);
}

ZK_REGISTER_COMPONENT(Menu)
