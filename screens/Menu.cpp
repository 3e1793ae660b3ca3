/*
 * Runs the main menu: it turns button names into screens or host calls, and slides its own buttons
 * in and out. A start of the scene leads to the loading screen or to the store, depending on
 * bStarted, which outlives the scene. A slide waits for the store's transitions through the flags
 * of UIManager, then starts one Move per button, and the move of gameObj1 reports the end through
 * menuComplete.
 */
#include "screens/Menu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bridge/AdsManager.h"
#include "bridge/GameManager.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "screens/BtnClick.h"
#include "screens/Exit.h"
#include "screens/Loading.h"
#include "screens/Store.h"
#include "screens/UIManager.h"
#include "screens/WpRecommend.h"
#include "zksdk/selfads/SelfAdsMgr.h"

engine::Handle<Menu> Menu::menuScript;
bool Menu::bStarted = false;

ZK_PROCESS_STATE_VALUES(Menu, Menu::menuScript, Menu::bStarted);

namespace {
constexpr float kStepSeconds = 0.05f;  // between two buttons' moves
constexpr float kMoveSpeed = 3;        // a move takes 1 / 3 s
constexpr float kHiddenX = 500;        // a move to this x hides the menu when it ends
constexpr float kIconRefreshSeconds = 10;

// Without a manager there are no flags to wait for, so a slide may go ahead.
bool storeAtRest() {
    UIManager* m = UIManager::Instance.get();
    return !m || (m->storeComplete && m->weaponComplete && m->mapComplete && m->setComplete && m->defneseComplete &&
                  m->shopComplete);
}
}  // namespace

void Menu::bind(engine::ClassBinder<Menu>& b) {
    b.field("menuObj", &Menu::menuObj);
    b.field("gameObj1", &Menu::gameObj1);
    b.field("moreObj", &Menu::moreObj);
    b.field("freeCoinsObj", &Menu::freeCoinsObj);
    b.field("rateObj", &Menu::rateObj);
    b.field("setObj", &Menu::setObj);
    b.field("playObj", &Menu::playObj);
    b.field("shareObj", &Menu::shareObj);
    b.field("TopObj", &Menu::TopObj);
    b.method("ShowMenu", &Menu::ShowMenu);
    b.method("MenuBtnResponse", &Menu::MenuBtnResponse);
    b.method("PlayShowAnimation", &Menu::PlayShowAnimation);
    b.method("PlayHideAnimation", &Menu::PlayHideAnimation);
    b.method("ShowExit", &Menu::ShowExit);
    b.method("ShowMore", &Menu::ShowMore);
}

void Menu::onStart() {
    // Set before ShowLoading is called, since that saves the current state and restores it on
    // closing.
    GameR::gameState = GameState::MENU;
    ShowMenu(false);
    // The menu stays hidden either way: a later start goes to the store, and on the first one the
    // loading screen opens the menu when it closes.
    if (bStarted) {
        if (Store* s = Store::storeScript.get()) s->ShowStore(true, GameState::MAP);
    } else if (Loading* l = Loading::loadScript.get()) {
        l->ShowLoading(true);
    }
    bStarted = true;
}

void Menu::onFrame() {
    if (engine::Input::keyDown(engine::Key::A)) PlayShowAnimation();
}

void Menu::ShowMenu(bool bShow) {
    if (!bShow) {
        if (menuObj) menuObj->setActive(false);
        return;
    }
    GameR::gameState = GameState::MENU;
    if (menuObj) menuObj->setActive(true);
    // The icon is asked for on the first opening; hasAds keeps later ones from asking again.
    if (!hasAds) {
        engine::Object* canvas = menuObj ? menuObj->findChild("Canvas") : nullptr;
        ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowSelfAdIcon({-580, -180, 0}, canvas, {1.3f, 1.3f, 1.3f},
                                                              kIconRefreshSeconds);
        hasAds = true;
    }
}

void Menu::MenuBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "Play" || name == "Set") {
        ShowMenu(false);
        if (Store* s = Store::storeScript.get()) s->ShowStore(true, name == "Play" ? GameState::MAP : GameState::SET);
    } else if (name == "Rate") {
        GameManager::RateGame();
    } else if (name == "Share") {
        GameManager::ShareOther();
    } else if (name == "FreeCoins") {
        if (WpRecommend* w = WpRecommend::wpRecommendScript.get()) w->Show(true, GUNS::NULL_);
    } else if (name == "Exit" || name == "More") {
        ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowMoreSelfAd(name == "Exit", kIconRefreshSeconds);
    }
}

// Opens the Exit screen itself. The button name "Exit" does not come here: MenuBtnResponse passes
// it to ShowMoreSelfAd.
void Menu::ShowExit() {
    if (Exit* e = Exit::exitScript.get()) e->ShowExit(true, true);
}

void Menu::ShowMore() { AdsManager::ShowAdsZk(); }

void Menu::PlayShowAnimation() {
    UIManager* m = UIManager::Instance.get();
    if (m) m->startRoutine(showRoutine());
    else startRoutine(showRoutine());
}

void Menu::PlayHideAnimation() {
    UIManager* m = UIManager::Instance.get();
    if (m) m->startRoutine(hideRoutine());
    else startRoutine(hideRoutine());
}

engine::Routine Menu::showRoutine() { return slide(true); }
engine::Routine Menu::hideRoutine() { return slide(false); }

// Runs on the transition manager; it holds the menu by handle, so a menu
// that goes with its scene ends the slide.
engine::Routine Menu::slide(bool show) {
    engine::Handle<Menu> self(this);
    using Step = std::pair<engine::Handle<engine::Object> Menu::*, engine::Vec3>;
    // Targets are local positions, and the order is the order of starting. gameObj1 goes first
    // here, so menuComplete turns true when its move ends, while later buttons may still be on
    // their way.
    static const std::array<Step, 7> kShow{{{&Menu::gameObj1, {-345, 131.8f, 0}},
                                            {&Menu::moreObj, {-340.4f, -161.5f, 0}},
                                            {&Menu::freeCoinsObj, {-347.6f, -113.8f, 0}},
                                            {&Menu::rateObj, {358.7f, -141.52f, 0}},
                                            {&Menu::setObj, {357.97f, -64.5f, 0}},
                                            {&Menu::playObj, {322.9f, 210.9f, 0}},
                                            {&Menu::shareObj, {356.2f, 0, 0}}}};
    // gameObj1 goes last here, so the move that sets menuComplete is the last to start.
    static const std::array<Step, 7> kHide{{{&Menu::shareObj, {kHiddenX, 0, 0}},
                                            {&Menu::playObj, {kHiddenX, 210.9f, 0}},
                                            {&Menu::setObj, {kHiddenX, -80, 0}},
                                            {&Menu::rateObj, {kHiddenX, -80, 0}},
                                            {&Menu::freeCoinsObj, {-347.6f, -113.8f, 0}},
                                            {&Menu::moreObj, {-340.4f, -161.5f, 0}},
                                            {&Menu::gameObj1, {kHiddenX, 131.8f, 0}}}};
    // A hide marks the menu as busy before it waits for the store; a show does so only after that
    // wait.
    if (!show) {
        if (UIManager* m = UIManager::Instance.get()) m->menuComplete = false;
    }
    co_await engine::NextFrame{};
    while (!storeAtRest()) co_await engine::NextFrame{};
    // The menu can be destroyed during a wait, so the handle is tested after waiting and before
    // the menu is used, here and in the loop.
    if (!self) co_return;
    if (show) {
        if (self->menuObj) self->menuObj->setActive(true);
        if (UIManager* m = UIManager::Instance.get()) m->menuComplete = false;
    }
    co_await engine::WaitSeconds{kStepSeconds};
    for (const Step& step : show ? kShow : kHide) {
        if (!self) co_return;
        Menu& menu = *self;
        // Moves are started and not awaited, so they overlap: a new one begins about every 0.05 s
        // while each takes about a third of a second.
        menu.startRoutine(menu.Move(menu.*step.first, step.second));
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

engine::Routine Menu::Move(engine::Handle<engine::Object> target, engine::Vec3 to) {
    if (!target) co_return;
    // Read when the move starts, so a button caught part of the way goes on from where it is.
    const engine::Vec3 from = target->transform().localPosition();
    for (float t = 0; t < 1;) {
        co_await engine::NextFrame{};
        if (!target) co_return;
        // With frames of 0.1 s, t runs 0.3, 0.6, 0.9 and would then reach 1.2; the cap at 1 makes
        // the last step land on the target and ends the loop.
        t = std::min(1.0f, t + engine::Time::deltaTime() * kMoveSpeed);
        target->transform().setLocalPosition(from + (to - from) * t);
    }
    if (target == gameObj1) {
        if (UIManager* m = UIManager::Instance.get()) m->menuComplete = true;
    }
    // The exact comparison holds because the hiding targets in kHide are built from this same
    // constant. Moves to another x, such as those of freeCoinsObj and moreObj, leave menuObj
    // active.
    if (to.x == kHiddenX && menuObj) menuObj->setActive(false);
}

ZK_REGISTER_COMPONENT(Menu)
