/*
 * Keeps the top bar's coins and mode picture current and handles the bar's buttons. The bar does
 * not watch the values it displays, so code that changes them has to call Refresh. Button clicks
 * arrive in CommonBtnResponse, which reads the recorded name; the begin button goes on to
 * beginFromState, where the current game state decides which screen closes and which opens next.
 */
#include "screens/CommonUI.h"

#include <charconv>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "screens/AESWComm.h"
#include "screens/BtnClick.h"
#include "screens/GiftUI.h"
#include "screens/LevelInfoUI.h"
#include "screens/LevelUI.h"
#include "screens/MapUI.h"
#include "screens/ModeCounters.h"
#include "screens/ModeScreen.h"
#include "screens/ModeUI.h"
#include "screens/NewPGiftUI.h"
#include "screens/RecommandEquiped.h"
#include "screens/ScreenUi.h"
#include "screens/ShopCoinsUI.h"
#include "screens/ShowMessage.h"

engine::Handle<CommonUI> CommonUI::commonUIScript;

ZK_PROCESS_STATE_VALUES(CommonUI, CommonUI::commonUIScript);

namespace {

// The top bar's picture of each mode of the set, by mode number.
const char* modePicture(int mode) {
    switch (mode) {
        case GameMode::CompetitiveMode: return "competive";
        case GameMode::ZombieMode: return "zombie 1";
        case GameMode::EliteMode: return "elite";
        // Null tells UpdateCommon to leave the present picture alone.
        default: return nullptr;
    }
}

}  // namespace

void CommonUI::bind(engine::ClassBinder<CommonUI>& b) {
    b.field("coins", &CommonUI::coins);
    b.field("modeSprite", &CommonUI::modeSprite);
    b.field("mode", &CommonUI::mode);
    b.method("UpdateCommon", &CommonUI::UpdateCommon);
    b.method("CommonBtnResponse", &CommonUI::CommonBtnResponse);
}

void CommonUI::onStart() {
    commonUIScript = this;
    UpdateCommon();
}

void CommonUI::Refresh() {
    // Does nothing until a bar has started; onStart then does its own first update, so an early
    // call loses nothing.
    if (CommonUI* bar = commonUIScript.get()) bar->UpdateCommon();
}

void CommonUI::UpdateCommon() {
    // The coins are written before the mode checks, so they update even when there is no mode
    // manager or picture.
    if (PlayerR* p = PlayerR::profile.get()) screenui::setText(coins, std::to_string(p->coins()));
    if (!GameR::modeManager || !modeSprite) return;
    if (const char* picture = modePicture(GameR::modeManager->curMode)) modeSprite->setSpriteName(picture);
}

void CommonUI::CommonBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "SwitchMode") {
        // Closes whatever the current state has open before the mode select appears; states not
        // listed close nothing, yet the mode select still opens.
        switch (GameR::gameState) {
            case GameState::MAP:
                if (MapUI* m = MapUI::mapScript.get()) m->ShowMap(false);
                break;
            case GameState::WEAPON:
                if (AESWComm* hub = AESWComm::aeswComm.get()) hub->HideTabs();
                break;
            case GameState::RECOMMANDEQUIPED:
                if (RecommandEquiped* r = RecommandEquiped::recommandEquipedScript.get())
                    r->ShowRecommandEquiped(false);
                break;
            default: break;
        }
        if (ModeUI* m = ModeUI::modeUIScript.get()) m->ShowMode(true);
    } else if (name == "CoinsBtn") {
        if (ShopCoinsUI* s = ShopCoinsUI::shopCoinsUIScript.get()) s->ShowShopCoins();
    } else if (name == "LiBao") {
        if (GiftUI* g = GiftUI::giftUIScript.get()) g->ShowGiftUI();
    } else if (name == "NewPLiBao") {
        if (NewPGiftUI* g = NewPGiftUI::newpGiftUIScript.get()) g->ShowNewPGiftUI(true);
    }
    // The name is compared exactly as spelt here, so the button object in the scene must carry the
    // same spelling.
    if (name == "BeginButtom") beginFromState();
}

// One step of the way into a game, chosen by state. From a hub tab it leads to RecommandEquiped,
// from there to the map, and from the map either straight into the game or, in zombie mode, to the
// level screen and then the level info. Other states ignore the button.
void CommonUI::beginFromState() {
    switch (GameR::gameState) {
        case GameState::MAP: {
            MapUI* map = MapUI::mapScript.get();
            // Without a mode manager the mode counts as not zombie, so the map starts the game
            // directly.
            if (GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode) {
                if (map) map->ShowMap(false);
                if (LevelUI* l = LevelUI::levelUIScript.get()) l->ShowLevel(true);
            } else if (map) {
                map->StartGame();
            }
            break;
        }
        case GameState::WEAPON:
        case GameState::EQUIP:
        case GameState::SHOP2:
        case GameState::Attribute:
            // The hub is closed first; hiding it does not change the game state, so that is left
            // to the screen shown next.
            if (AESWComm* hub = AESWComm::aeswComm.get()) hub->ShowAESWComm(false);
            if (RecommandEquiped* r = RecommandEquiped::recommandEquipedScript.get()) r->ShowRecommandEquiped(true);
            break;
        case GameState::RECOMMANDEQUIPED:
            if (RecommandEquiped* r = RecommandEquiped::recommandEquipedScript.get()) r->ShowRecommandEquiped(false);
            if (MapUI* m = MapUI::mapScript.get()) m->ShowMap(true);
            break;
        case GameState::LEVEL:
            // ZombieLevel() gives access to the stored counter itself, so this assignment updates
            // it. It comes before ShowLevelInfo so that the counter is already current when the
            // info opens.
            if (GameR::modeManager) ModeCounters::ZombieLevel() = GameR::modeManager->zombieModeLevel();
            if (LevelInfoUI* l = LevelInfoUI::levelInfoUIScript.get()) l->ShowLevelInfo();
            break;
        default: break;
    }
}

ZK_REGISTER_COMPONENT(CommonUI)
