#include "screens/UpgradeUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/GameStringR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"
#include "modes/NumericalModeManagers.h"
#include "screens/AESWComm.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/ModeScreen.h"
#include "screens/ScreenUi.h"
#include "screens/UpgradeBtnClick.h"

using engine::Log;

engine::Handle<UpgradeUI> UpgradeUI::upgradeUIScript;

ZK_PROCESS_STATE_VALUES(UpgradeUI, UpgradeUI::upgradeUIScript);

namespace {

// Coins still to pay for the next level at this bar, truncated.
int rest(float bar, int need) { return static_cast<int>((1 - bar) * static_cast<float>(need)); }

std::string needSentence(int nextLevel, int coins) {
    return GameStringR::Fill(GameStringR::Fill(GameStringR::upgradeLevelNeedCoins, "$", nextLevel), "c", coins);
}

}  // namespace

void UpgradeScreen::bind(engine::ClassBinder<UpgradeScreen>& b) {
    b.field("ts", &UpgradeScreen::ts);
    b.field("leftDefenseV", &UpgradeScreen::leftDefenseV);
    b.field("rightDefenseV", &UpgradeScreen::rightDefenseV);
    b.field("needCoins", &UpgradeScreen::needCoins);
    b.field("nd", &UpgradeScreen::nd);
    b.field("tjUpgradeTo", &UpgradeScreen::tjUpgradeTo);
    b.field("defenseSlider", &UpgradeScreen::defenseSlider);
    b.field("upgradePS", &UpgradeScreen::upgradePS);
    b.field("intervalTime", &UpgradeScreen::intervalTime);
    b.method("UpgradeBtnOnPress", &UpgradeScreen::UpgradeBtnOnPress);
}

void UpgradeScreen::onFrame() {
    if (UpgradeBtnClick::bUpgradeBtnPressed && GameR::gameState == ownState()) UpgradeBtnOnPress();
}

void UpgradeScreen::setBar(float value) {
    bar_ = engine::clamp01(value);
    if (engine::UiProgressBar* b = defenseSlider.get()) b->setValue(bar_);
}

void UpgradeScreen::UpgradeBtnOnPress() {
    PlayerR* p = ModeScreen::player();
    if (!p) return;
    const double now = world().clock().time;
    if (now - preTime <= intervalTime) return;
    int need = NumericalZombieModeManager::needCoinsUpgrade(p->level + 1);
    Log::infof("Upgrade Need Total Coins:", need);
    const long long left = static_cast<long long>(p->getCoins()) - need / kStepShare;
    if (left <= 0) {
        screenui::message(GameStringR::noCoins);
        return;
    }
    // The step's coins and, on a full bar, the new level land in one save.
    SavePrefs::Transaction step;
    p->setCoins(static_cast<int>(left));
    // Added in single precision and not clamped first: the 17th step passes 1.
    const float filled = bar_ + kStepFill;
    setBar(filled);
    if (filled >= 1) {
        screenui::message(GameStringR::Fill(GameStringR::upgradeSuccess, "$", p->level + 1));
        p->setLevel(p->level + 1);
        p->setLevelUpgrade(0);
        drawUpgrade();
        if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->PlayUpgrade();
        setBar(0);
        // The coins still needed are those of the level now ahead.
        need = NumericalZombieModeManager::needCoinsUpgrade(p->level + 1);
    }
    const int r = rest(bar_, need);
    screenui::setText(nd, needSentence(p->level + 1, r));
    screenui::setText(needCoins, std::to_string(r));
    Log::infof("ncs:", need, "defenseSlider:", 1 - bar_);
    preTime = static_cast<float>(now);
    step.commit();
    CommonUI::Refresh();
    if (GameSoundResR* s = GameSoundResR::gameSoundRes.get()) s->PlayUpgrading();
}

void UpgradeScreen::drawUpgrade() {
    PlayerR* p = ModeScreen::player();
    if (!p) return;
    screenui::setText(leftDefenseV, std::to_string(p->level));
    screenui::setText(rightDefenseV, std::to_string(p->level + 1));
    const int need = NumericalZombieModeManager::needCoinsUpgrade(p->level + 1);
    screenui::setText(needCoins, std::to_string(rest(bar_, need)));  // still the bar from before
    setBar(p->levelUpgrade);
    screenui::setText(nd, needSentence(p->level + 1, rest(bar_, need)));
    const int reached = GameR::modeManager ? GameR::modeManager->zombieModeLevel() : 1;
    screenui::setText(tjUpgradeTo, GameStringR::tjUpgradeTo + std::to_string(reached));
}

void UpgradeUI::bind(engine::ClassBinder<UpgradeUI>& b) {
    b.field("upgradeUI", &UpgradeUI::upgradeUI);
    b.method("ShowUpgrade", &UpgradeUI::ShowUpgrade);
    b.method("ShowUpgrade2", &UpgradeUI::ShowUpgrade2);
    b.method("QUpgradeDefenseBtnResponse", &UpgradeUI::QUpgradeDefenseBtnResponse);
    b.method("ClickOut", &UpgradeUI::ClickOut);
}

void UpgradeUI::onStart() {
    upgradeUIScript = this;
    screenui::show(upgradeUI, false);
}

int UpgradeUI::ownState() const { return GameState::UPGRADEDEFENSE; }

void UpgradeUI::ShowUpgrade(bool bShow) {
    if (!bShow) {
        screenui::show(upgradeUI, false);
        return;
    }
    ModeScreen::replay(ts);
    screenui::openDialog(preState, GameState::UPGRADEDEFENSE, upgradeUI);
    drawUpgrade();
}

void UpgradeUI::QUpgradeDefenseBtnResponse() {
    if (BtnClick::btnname != "OK") return;
    GameR::gameState = preState;
    if (PlayerR* p = ModeScreen::player()) p->setLevelUpgrade(bar());
    if (AESWComm* hub = AESWComm::aeswComm.get()) hub->ShowCommBtn("3Nature");
    screenui::show(upgradeUI, false);
}

void UpgradeUI::ClickOut() { Log::info("ClickOut"); }

ZK_REGISTER_COMPONENT(UpgradeUI)
