/*
 * Puts up a panel with the game state at LOADING, then brings back the saved state and hands over
 * to the menu. Two timers lead to the same closing path: the one ShowLoading starts, and the
 * shorter one HideLoadingDeleay puts in its place.
 */
#include "screens/Loading.h"

#include "bridge/Ads.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/GameR.h"
#include "screens/Menu.h"

using namespace engine::literals;

engine::Handle<Loading> Loading::loadScript;
engine::Handle<engine::Object> Loading::loadObj;
int Loading::preState = GameState::MENU;

ZK_PROCESS_STATE_VALUES(Loading, Loading::loadScript, Loading::loadObj, Loading::preState);

namespace {
constexpr float kShowSeconds = 5;
constexpr float kCloseAfterAdSeconds = 0.5f;
}  // namespace

void Loading::bind(engine::ClassBinder<Loading>& b) {
    b.field("loadObj", &Loading::panel);
    b.method("ShowLoading", &Loading::ShowLoading);
    b.method("HideLoading", &Loading::HideLoading);
    b.method("HideLoadingDeleay", &Loading::HideLoadingDeleay);
    b.method("HideLDeleay", &Loading::HideLDeleay);
}

void Loading::onCreate() {
    loadScript = this;
    loadObj = panel;
}

void Loading::ShowLoading(bool bShow) {
    if (bShow) {
        preState = GameR::gameState;
        GameR::gameState = GameState::LOADING;
        if (loadObj) loadObj->setActive(true);
        // HideLoadingDeleay cancels this call by the same name, so the two strings must stay
        // equal.
        invoke("HideLoading"_name, kShowSeconds);
    } else {
        GameR::gameState = preState;
        if (loadObj) loadObj->setActive(false);
    }
}

void Loading::HideLoading() {
    Ads::bFirst = false;
    ShowLoading(false);
    // Comes after ShowLoading(false), which writes the saved state back. ShowMenu then sets MENU,
    // so the saved state lasts only when there is no menu.
    if (Menu::menuScript) Menu::menuScript->ShowMenu(true);
}

void Loading::HideLoadingDeleay() {
    cancelInvoke("HideLoading"_name);
    invoke("HideLDeleay"_name, kCloseAfterAdSeconds);
}

void Loading::HideLDeleay() {
    Ads::LoadingAdsShowed = true;
    HideLoading();
}

ZK_REGISTER_COMPONENT(Loading)
