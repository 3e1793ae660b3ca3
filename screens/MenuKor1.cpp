/*
 * Enters the menu state as soon as the component starts, then turns button names and the back key
 * into calls on the store and the exit dialog. GameR::gameState decides what the back key does.
 * The other screens are reached through their static handles, and a call to one that is not there
 * is skipped.
 */
#include "screens/MenuKor1.h"

#include "bridge/Ads.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/PlayerR.h"
#include "screens/BtnClick.h"
#include "screens/ExitKor1.h"
#include "screens/StoreKor1.h"

using namespace engine::literals;

engine::Handle<MenuKor1> MenuKor1::menuScript;
bool MenuKor1::bStarted = false;

ZK_PROCESS_STATE_VALUES(MenuKor1, MenuKor1::menuScript, MenuKor1::bStarted);

namespace {
constexpr float kDelaySeconds = 1;
}  // namespace

void MenuKor1::bind(engine::ClassBinder<MenuKor1>& b) {
    b.field("menuKor1", &MenuKor1::menuKor1);
    b.method("ShowMenu", &MenuKor1::ShowMenu);
    b.method("OnClick", &MenuKor1::OnClick);
    b.method("ShowAdsDelay", &MenuKor1::ShowAdsDelay);
    b.method("DelayOpenExitDialog", &MenuKor1::DelayOpenExitDialog);
}

void MenuKor1::onStart() {
    if (PlayerR* p = PlayerR::profile.get()) p->setBlood(PlayerR::kFullHealth);
    menuScript = this;
    ShowMenu();
    // bStarted is read before it is set below, so the first start in the process never asks for
    // the delayed call.
    if (bStarted && Ads::ads) invoke("ShowAdsDelay"_name, kDelaySeconds);
    bStarted = true;
}

// The set's back key, in one place so that one release takes one step: the
// store goes back to the menu, the menu opens the exit dialog.
void MenuKor1::onFrame() {
    if (!engine::Input::backKeyUp()) return;
    if (GameR::gameState == GameState::MENU) DelayOpenExitDialog();
    else if (StoreKor1* store = StoreKor1::storeScript.get()) store->BackKey();
}

void MenuKor1::DelayOpenExitDialog() {
    // The state is tested again because the call can come a second after the click. If the player
    // has opened the store by then, the dialog stays closed.
    if (GameR::gameState != GameState::MENU) return;
    if (ExitKor1* exit = ExitKor1::exitScript.get()) exit->ShowExit();
}

void MenuKor1::ShowMenu() {
    GameR::gameState = GameState::MENU;
    if (menuKor1) menuKor1->setActive(true);
}

void MenuKor1::OnClick() {
    // A copy, so the comparisons below all see the same click even if btnname changes during the
    // store calls.
    const std::string name = BtnClick::btnname;
    engine::Log::info(name);
    StoreKor1* store = StoreKor1::storeScript.get();
    const bool opensStore = name == "PlayBtn" || name == "ShopBtn" || name == "SettingBtn";
    if (opensStore && store) {
        if (name == "PlayBtn") store->ShowLevel(false);
        else if (name == "ShopBtn") store->ShowShop();
        else store->ShowSetting();
    }
    if (opensStore && menuKor1) menuKor1->setActive(false);
    if (name == "ExitBtn") invoke("DelayOpenExitDialog"_name, kDelaySeconds);
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->ButtonClick();
}

ZK_REGISTER_COMPONENT(MenuKor1)
