#include "screens/UpgradeTjUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/GunPicture.h"
#include "screens/ModeScreen.h"
#include "screens/ProgressUI.h"
#include "screens/SceneLoadBar.h"
#include "screens/ScreenUi.h"
#include "screens/WpRecommend.h"

engine::Handle<UpgradeTjUI> UpgradeTjUI::upgradeTjUIScript;
std::string UpgradeTjUI::LScene = "map";

ZK_PROCESS_STATE_VALUES(UpgradeTjUI, UpgradeTjUI::upgradeTjUIScript, UpgradeTjUI::LScene);

namespace {
int curMode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode; }
}  // namespace

void UpgradeTjUI::bind(engine::ClassBinder<UpgradeTjUI>& b) {
    b.field("upgradeTjUI", &UpgradeTjUI::upgradeTjUI);
    b.field("upgradeObj", &UpgradeTjUI::upgradeObj);
    b.field("tjObj", &UpgradeTjUI::tjObj);
    b.field("gunName", &UpgradeTjUI::gunName);
    b.field("gunSprite", &UpgradeTjUI::gunSprite);
    b.field("price", &UpgradeTjUI::price);
    b.method("ShowUpgradeTj", &UpgradeTjUI::ShowUpgradeTj);
    b.method("CloseUT", &UpgradeTjUI::CloseUT);
    b.method("UpgradeDefenseTjBtnResponse", &UpgradeTjUI::UpgradeDefenseTjBtnResponse);
    b.method("UnlockWeaponCallback", &UpgradeTjUI::UnlockWeaponCallback);
}

void UpgradeTjUI::onStart() {
    upgradeTjUIScript = this;
    screenui::show(upgradeTjUI, false);
    GunPicture::referenceScale(gunSprite.get(), ModeScreen::kReferenceSprite, "UpgradeTjUI", wpScaleX, wpScaleY);
}

int UpgradeTjUI::ownState() const { return GameState::UPGRADETJ; }

void UpgradeTjUI::ShowUpgradeTj(bool bShow) {
    if (!bShow) {
        screenui::show(upgradeTjUI, false);
        return;
    }
    ModeScreen::replay(ts);
    screenui::openDialog(preState, GameState::UPGRADETJ, upgradeTjUI);
    const bool belowRecommended = ShowUpgrade2();
    const bool offered = ShowRecommandWp();
    if (curMode() == GameMode::ZombieMode) {
        if (!belowRecommended && !offered) CloseUT();
        else if (!belowRecommended) screenui::show(upgradeObj, false);
        return;
    }
    // The upgrade block belongs to the zombie mode only.
    if (!offered) CloseUT();
    screenui::show(upgradeObj, false);
}

bool UpgradeTjUI::ShowUpgrade2() {
    drawUpgrade();
    const PlayerR* p = ModeScreen::player();
    const int reached = GameR::modeManager ? GameR::modeManager->zombieModeLevel() : 1;
    return p && p->level < reached;
}

bool UpgradeTjUI::ShowRecommandWp() {
    curTjWeapon = WeaponRecommend::getRecommendWeaponIndex();
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(curTjWeapon) : nullptr;
    if (!w) {
        screenui::show(tjObj, false);
        return false;
    }
    screenui::setText(gunName, w->name);
    GunPicture::show(gunSprite.get(), w->spriteName, wpScaleX, wpScaleY);
    if (engine::UiLabel* n = gunName.get()) screenui::show(n->object().parent(), true);
    screenui::setText(price, screenui::priceText(w->price()));
    return true;
}

void UpgradeTjUI::CloseUT() {
    if ((curMode() == GameMode::ZombieMode && preState == GameState::LEVELSELECT) || preState == GameState::MAP) {
        startLoading();
        if (ProgressUI* progress = ProgressUI::progressUIScript.get()) progress->ShowProgressUI();
        return;
    }
    screenui::closeDialog(preState, upgradeTjUI);
}

void UpgradeTjUI::startLoading() { LScene = SceneLoadBar::StartLevelLoad(); }

void UpgradeTjUI::UpgradeDefenseTjBtnResponse() {
    if (BtnClick::btnname != "OK") return;
    if (PlayerR* p = ModeScreen::player()) p->setLevelUpgrade(bar());
    CloseUT();
}

void UpgradeTjUI::UnlockWeaponCallback() {
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(curTjWeapon) : nullptr;
    if (!w) return;
    GameR::weaponManager->EquipeGun(curTjWeapon);
    screenui::message(GameStringR::Fill(GameStringR::unlockSuccessGunAndEquiped, "$", w->name));
    if (!ShowRecommandWp()) CloseUT();
}

ZK_REGISTER_COMPONENT(UpgradeTjUI)
