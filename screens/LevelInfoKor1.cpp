/*
 * Shows the targets of the chosen level and starts its loading. ShowLevelInfo fills the two labels
 * from the current mode's tables; OnClick then either starts the LoadScene routine and moves the
 * game state to PROGRESS, or goes back to the store. That state drives the rest: while it lasts,
 * onGui moves the progress bar and OnClick ignores further clicks.
 */
#include "screens/LevelInfoKor1.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/NumericalModeManagers.h"
#include "screens/BtnClick.h"
#include "screens/SceneLoadBar.h"
#include "screens/ScreenUi.h"
#include "screens/StoreKor1.h"

using namespace engine::literals;

engine::Handle<LevelInfoKor1> LevelInfoKor1::levelInfoKor1;
std::string LevelInfoKor1::LScene = "map";

ZK_PROCESS_STATE_VALUES(LevelInfoKor1, LevelInfoKor1::levelInfoKor1, LevelInfoKor1::LScene);

namespace {
using screenui::setText;
}  // namespace

void LevelInfoKor1::bind(engine::ClassBinder<LevelInfoKor1>& b) {
    b.field("levelInfo", &LevelInfoKor1::levelInfo);
    b.field("task", &LevelInfoKor1::task);
    b.field("task2", &LevelInfoKor1::task2);
    b.field("slider", &LevelInfoKor1::slider);
    b.method("ShowLevelInfo", &LevelInfoKor1::ShowLevelInfo);
    b.method("OnClick", &LevelInfoKor1::OnClick);
    b.method("ShowProgressUI", &LevelInfoKor1::ShowProgressUI);
    b.method("CompleteSlider", &LevelInfoKor1::CompleteSlider);
    b.method("LoadScene", &LevelInfoKor1::LoadScene);
}

void LevelInfoKor1::onStart() {
    levelInfoKor1 = this;
    // Hiding leaves the game state alone, so starting this component does not disturb the screen
    // that is up.
    ShowLevelInfo(false);
}

void LevelInfoKor1::onGui() {
    if (GameR::gameState != GameState::PROGRESS) return;
    SceneLoadBar::Follow(*this, slider.get());
}

void LevelInfoKor1::ShowLevelInfo(bool bShow) {
    if (!bShow) {
        if (levelInfo) levelInfo->setActive(false);
        return;
    }
    // The bar may still be visible from an earlier load, so it is put away before the targets
    // appear.
    if (slider) slider->object().setActive(false);
    GameR::gameState = GameState::LEVELINFO;
    if (levelInfo) levelInfo->setActive(true);
    // Without a mode manager the mode counts as CompetitiveMode, which matches neither branch
    // below; the labels then keep their old text.
    const int mode = GameR::modeManager ? GameR::modeManager->curMode : GameMode::CompetitiveMode;
    if (mode == GameMode::HostageRescue) {
        const int l = HostageRescueModeManager::curSelectLevel;
        setText(task,
                "Rescue Hostages:" + std::to_string(NumericalHostageRescueModeManager::getNeedRescueHostageCount(l)));
        setText(task2, "Kill Gangsters:" + std::to_string(NumericalHostageRescueModeManager::getGangstersCount(l)));
    } else if (mode == GameMode::BreakBomb) {
        const int l = BreakBombModeManager::curSelectLevel;
        setText(task, "Defuse Bombs:" + std::to_string(NumericalBreakBombModeManager::getNeedBreakBombCount(l)));
        setText(task2, "Kill Gangsters:" + std::to_string(NumericalBreakBombModeManager::getGangstersCount(l)));
    }
}

void LevelInfoKor1::OnClick() {
    // Once loading has begun, a second tap on "PlayBtn" must not start the routine again.
    if (GameR::gameState == GameState::PROGRESS) return;
    // Taken as a copy, so the comparisons below stay valid even if a called method changes
    // BtnClick::btnname.
    const std::string name = BtnClick::btnname;
    engine::Log::info(name);
    if (name == "PlayBtn") {
        GameR::SaveLookSettings();
        // Started by name, so "LoadScene" has to stay bound in bind under exactly this spelling.
        startRoutine("LoadScene"_name);
        ShowProgressUI();
    } else if (name == "CloseBtn") {
        ShowLevelInfo(false);
        if (StoreKor1* store = StoreKor1::storeScript.get()) store->ShowLevel(true);
    }
    // Reached for unknown button names too; only clicks during loading stay silent.
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->ButtonClick();
}

void LevelInfoKor1::ShowProgressUI() {
    GameR::gameState = GameState::PROGRESS;
    if (slider) slider->object().setActive(true);
}

void LevelInfoKor1::CompleteSlider() { SceneLoadBar::CompleteSlider(); }

engine::Routine LevelInfoKor1::LoadScene() { return StoreKor1::LoadCurrentMap(LScene); }

ZK_REGISTER_COMPONENT(LevelInfoKor1)
