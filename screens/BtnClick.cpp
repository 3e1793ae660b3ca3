#include "screens/BtnClick.h"

#include <array>

#include "engine/core/Calls.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameSoundResR.h"
#include "screens/Exit.h"
#include "screens/LevelS.h"
#include "screens/Menu.h"
#include "screens/OverUI.h"
#include "screens/PauseUI.h"
#include "screens/PlayRateKor1.h"
#include "screens/PlayUI.h"
#include "screens/Store.h"
#include "screens/WpRecommend.h"

using engine::Component;

std::string BtnClick::btnName;
std::string BtnClick::btnname;
bool BtnClick::enableClick = true;

ZK_PROCESS_STATE_VALUES(BtnClick, BtnClick::btnName, BtnClick::btnname, BtnClick::enableClick);

namespace {
// Every button event publishes its button's name, routed or bound directly,
// so every handler reads the one name.
const bool observing = (engine::UiSystem::setButtonObserver([](const engine::Object& button) {
                            BtnClick::btnName = button.name();
                            BtnClick::btnname = BtnClick::btnName;
                        }),
                        true);
}  // namespace

namespace {

// One router entry: the screen that owns a game state and its handlers, in
// the order they run. Screens are looked up at each click, so one published
// later is found and one destroyed is skipped.
struct Route {
    int state;
    Component* (*screen)();
    std::array<std::string_view, 2> handlers;  // the second may be empty
    bool passesName = false;                   // the handler takes the recorded name
};

// A screen's published instance, read at each click.
template <auto& instance>
Component* published() {
    return instance.get();
}
constexpr auto* store = &published<Store::storeScript>;

const std::array<Route, 13> kRoutes{{
    {GameState::GAMEPLAY, published<PlayUI::playUIScript>, {"PlayBtnResponse"}},
    {GameState::MAP, store, {"StoreBtnResponse", "MapBtnResponse"}},
    {GameState::WEAPON, store, {"StoreBtnResponse", "WeaponBtnResponse"}},
    {GameState::QGAMEOVER, published<OverUI::overUIScript>, {"ResponseQOverBtn"}},
    {GameState::LEVEL, published<LevelS::levelScript>, {"LevelBtnResponse"}},
    {GameState::PAUSE, published<PauseUI::pauseUIScript>, {"PauseBtnResponse"}},
    {GameState::MENU, published<Menu::menuScript>, {"MenuBtnResponse"}},
    {GameState::EXIT, published<Exit::exitScript>, {"ResponseExitBtn"}, true},
    {GameState::RATE, published<PlayRateKor1::playRateScript>, {"PlayRateBtnResponse"}},
    {GameState::SHOP, store, {"StoreBtnResponse", "ShopBtnResponse"}},
    {GameState::SET, store, {"StoreBtnResponse", "SetBtnResponse"}},
    {GameState::DEFENSE, store, {"StoreBtnResponse", "DefenseBtnResponse"}},
    {GameState::WPRECOMMEND, published<WpRecommend::wpRecommendScript>, {"WpRecommendBtnResponse"}},
}};

// The handlers' names as ids, interned once for the whole table.
const std::array<std::array<engine::NameId, 2>, kRoutes.size()>& handlerIds() {
    static const auto ids = [] {
        std::array<std::array<engine::NameId, 2>, kRoutes.size()> out{};
        for (std::size_t r = 0; r < kRoutes.size(); ++r)
            for (std::size_t h = 0; h < 2; ++h)
                if (!kRoutes[r].handlers[h].empty()) out[r][h] = engine::internName(kRoutes[r].handlers[h]);
        return out;
    }();
    return ids;
}

// Calls the handler on the screen's current instance; nothing when the screen
// has not published one.
void callHandler(const Route& route, engine::NameId handler) {
    Component* screen = route.screen();
    if (!screen) return;
    auto result =
        engine::callByName(*screen, handler, route.passesName ? engine::Value(BtnClick::btnname) : engine::Value());
    if (result == engine::CallResult::Unbound)
        engine::Log::warning(
            engine::Log::join("BtnClick: ", screen->classInfo().name, " binds no ", engine::nameText(handler)));
}

void dispatch(int state) {
    for (std::size_t r = 0; r < kRoutes.size(); ++r) {
        if (kRoutes[r].state != state) continue;
        for (std::size_t h = 0; h < 2; ++h)
            if (!kRoutes[r].handlers[h].empty()) callHandler(kRoutes[r], handlerIds()[r][h]);
        return;
    }
}

// Names of the menu scene's buttons that make no click sound of their own.
bool silentInMenu(std::string_view name) {
    return name == "MainButton2" || name == "SubButton2" || name == "BuyButton" || name == "UpdateSub";
}

}  // namespace

void BtnClick::bind(engine::ClassBinder<BtnClick>& b) { b.method("OnClick", &BtnClick::OnClick); }

void BtnClick::onCreate() { wireToButton(); }
void BtnClick::onStart() { wireToButton(); }

void BtnClick::wireToButton() {
    if (wired_) return;
    auto* button = getComponent<engine::UiButton>();
    if (!button) return;
    wired_ = true;
    engine::Handle<BtnClick> self(this);
    button->onClick.addFirst([self] {
        if (BtnClick* router = self.get()) router->route();
    });
}

void BtnClick::OnClick() {
    // The own button has routed this click already, first of its receivers.
    // The by-name call is left in place rather than removed: other components
    // of this object (an upgrade or fire button's own OnClick) receive it too.
    if (wired_ && engine::UiSystem::currentButton() == &object()) return;
    route();
}

void BtnClick::route() {
    enableClick = true;
    engine::Object* clicked = engine::UiSystem::currentButton();
    btnName = (clicked ? *clicked : object()).name();
    btnname = btnName;
    dispatch(GameR::gameState);
    if (enableClick) playClickSound();
}

void BtnClick::playClickSound() {
    if (!GameR::InMenuScene()) {
        if (GameSoundResPlayR* level = GameSoundResPlayR::gameSoundResPlayR.get()) level->ButtonClick();
        return;
    }
    GameSoundResR* menu = GameSoundResR::gameSoundRes.get();
    if (!menu) return;
    if (btnname.starts_with("XSprite") || btnname.starts_with("Fight")) menu->PlayButtonClick();
    else if (btnname == "BackButton") menu->PlayBack();
    else if (!silentInMenu(btnname)) menu->ButtonClick();
}

ZK_REGISTER_COMPONENT(BtnClick)
