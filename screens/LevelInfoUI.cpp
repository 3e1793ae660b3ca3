/*
 * Shows three enemy counts for the zombie level chosen in the level list, then leads on or back.
 * The level is not a parameter: ShowLevelInfo reads it from ModeCounters::ZombieLevel(), so the
 * caller must set that counter first, as LevelUI does. LevelSelectedBtnResponse hides the panel on
 * either button and passes control to the upgrade screen or to the list.
 */
#include "screens/LevelInfoUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/MapManagerR.h"
#include "modes/NumericalModeManagers.h"
#include "screens/BtnClick.h"
#include "screens/ModeCounters.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"
#include "screens/UpgradeTjUI.h"

engine::Handle<LevelInfoUI> LevelInfoUI::levelInfoUIScript;

ZK_PROCESS_STATE_VALUES(LevelInfoUI, LevelInfoUI::levelInfoUIScript);

void LevelInfoUI::bind(engine::ClassBinder<LevelInfoUI>& b) {
    b.field("levelSelectedUI", &LevelInfoUI::levelSelectedUI);
    b.field("bgScale", &LevelInfoUI::bgScale);
    b.field("task1", &LevelInfoUI::task1);
    b.field("task2", &LevelInfoUI::task2);
    b.field("task3", &LevelInfoUI::task3);
    b.field("title", &LevelInfoUI::title);
    b.method("ShowLevelInfo", &LevelInfoUI::ShowLevelInfo);
    b.method("LevelSelectedBtnResponse", &LevelInfoUI::LevelSelectedBtnResponse);
}

void LevelInfoUI::onStart() {
    levelInfoUIScript = this;
    screenui::show(levelSelectedUI, false);
}

void LevelInfoUI::ShowLevelInfo() {
    GameR::gameState = GameState::LEVELSELECT;
    ModeScreen::replay(bgScale);
    screenui::show(levelSelectedUI, true);
    const int level = ModeCounters::ZombieLevel();
    using Z = NumericalZombieModeManager;
    // The "$" marks where the count goes in each text. The three lines are the enemies that are no
    // boss, the medium bosses and the bosses, in that order.
    screenui::setText(task1, GameStringR::Fill(GameStringR::task1, "$", Z::getEnemyCountUnBoss(level)));
    screenui::setText(task2, GameStringR::Fill(GameStringR::task2, "$", Z::getEnemyCountMediumBoss(level)));
    screenui::setText(task3, GameStringR::Fill(GameStringR::task3, "$", Z::getEnemyCountBoss(level)));
    // Without a current map the title keeps its old text.
    if (const MapR* m = GameR::mapManager ? GameR::mapManager->GetCurMap() : nullptr) screenui::setText(title, m->name);
}

void LevelInfoUI::LevelSelectedBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "Start") {
        screenui::show(levelSelectedUI, false);
        // The game state is not touched here; it stays LEVELSELECT unless the next screen changes
        // it.
        if (UpgradeTjUI* tj = UpgradeTjUI::upgradeTjUIScript.get()) tj->ShowUpgradeTj(true);
    } else if (name == "Close") {
        screenui::show(levelSelectedUI, false);
        // This class never hides the level list, so putting the state back is enough to return to
        // it.
        GameR::gameState = GameState::LEVEL;
    }
}

ZK_REGISTER_COMPONENT(LevelInfoUI)
