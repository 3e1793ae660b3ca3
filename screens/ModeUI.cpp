/*
 * Lets the player pick a mode and carries the choice to the hub. A click changes curMode in the
 * mode manager, and the marks are then redrawn from that value, so they follow the manager and
 * hold no selection of their own.
 */
#include "screens/ModeUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "screens/AESWComm.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/GCountAndAiUI.h"
#include "screens/GiftUI.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"

engine::Handle<ModeUI> ModeUI::modeUIScript;
bool ModeUI::bGift = true;

ZK_PROCESS_STATE_VALUES(ModeUI, ModeUI::modeUIScript, ModeUI::bGift);

void ModeUI::bind(engine::ClassBinder<ModeUI>& b) {
    b.field("modeUI", &ModeUI::modeUI);
    b.field("selecteds", &ModeUI::selecteds);
    b.method("ModeBtnResponse", &ModeUI::ModeBtnResponse);
}

void ModeUI::EnterSetMode() {
    ModeManagerR* modes = GameR::modeManager.get();
    if (!modes) return;
    // The test relies on the set's modes being numbered in one run from competitive to elite; a
    // current mode of 3, for example, becomes competitive.
    if (modes->curMode < GameMode::CompetitiveMode || modes->curMode > GameMode::EliteMode)
        modes->curMode = GameMode::CompetitiveMode;
}

void ModeUI::onCreate() {
    modeUIScript = this;
    // The mode is corrected before the screen can open, so ShowSelecteds marks one the set can
    // play. The panel then stays hidden unless the game is already in this state.
    EnterSetMode();
    screenui::show(modeUI, false);
    if (GameR::gameState == GameState::MODE) ShowMode(true);
}

void ModeUI::ShowMode(bool bShow) {
    if (!bShow) {
        screenui::show(modeUI, false);
        return;
    }
    screenui::show(modeUI, true);
    GameR::gameState = GameState::MODE;
    ShowSelecteds();
}

void ModeUI::ShowSelecteds() {
    // Clearing every mark first leaves at most one lit, and none when there is no mode manager.
    for (const auto& mark : selecteds) screenui::show(mark, false);
    if (!GameR::modeManager) return;
    const int mode = GameR::modeManager->curMode;
    // The mode number is the index into the marks: mode 2 lights the third, and a number past the
    // end lights nothing.
    if (mode >= 0 && mode < static_cast<int>(selecteds.size())) screenui::show(selecteds[mode], true);
}

void ModeUI::ModeBtnResponse() {
    const std::string& name = BtnClick::btnname;
    ModeManagerR* modes = GameR::modeManager.get();
    auto choose = [&](int mode) {
        if (modes) modes->curMode = mode;
        ShowSelecteds();
    };
    if (name == "competivebtn") {
        if (modes) modes->curMode = GameMode::CompetitiveMode;
        if (GCountAndAiUI* ai = GCountAndAiUI::gCountAndAiUI.get()) ai->ShowQAiCountSetting(true);
        ShowSelecteds();
    } else if (name == "zombiebtn") {
        choose(GameMode::ZombieMode);
    } else if (name == "elitebtn") {
        choose(GameMode::EliteMode);
    } else if (name == "BeginButtom") {
        // Hiding sets no game state here; only showing does.
        ShowMode(false);
        if (AESWComm* hub = AESWComm::aeswComm.get()) hub->ShowAESWComm(true);
        CommonUI::Refresh();
        // The first click on this button uses up the offer, so later ones in the same process go
        // to the hub alone.
        if (bGift) {
            if (GiftUI* gift = GiftUI::giftUIScript.get()) gift->ShowGiftUI();
            bGift = false;
        }
    }
}

ZK_REGISTER_COMPONENT(ModeUI)
