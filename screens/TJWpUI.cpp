#include "screens/TJWpUI.h"

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/GunPicture.h"
#include "screens/PlayUI.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"

engine::Handle<TJWpUI> TJWpUI::tJWpUIScript;

ZK_PROCESS_STATE_VALUES(TJWpUI, TJWpUI::tJWpUIScript);

void TJWpUI::bind(engine::ClassBinder<TJWpUI>& b) {
    b.field("tJWpUI", &TJWpUI::tJWpUI);
    b.field("gunName", &TJWpUI::gunName);
    b.field("gunSprite", &TJWpUI::gunSprite);
    b.field("price", &TJWpUI::price);
    b.field("wpScaleX", &TJWpUI::wpScaleX);
    b.field("wpScaleY", &TJWpUI::wpScaleY);
    b.method("ShowRecommandWp", &TJWpUI::ShowRecommandWp);
    b.method("TJWpBtnResponse", &TJWpUI::TJWpBtnResponse);
    b.method("CloseRecommandUI", &TJWpUI::CloseRecommandUI);
    b.method("UnlockWeaponCallback2", &TJWpUI::UnlockWeaponCallback2);
}

void TJWpUI::onStart() {
    if (tJWpUI) tJWpUI->setActive(false);
}

void TJWpUI::ShowRecommandWp(int twp) {
    if (tJWpUI) tJWpUI->setActive(true);
    preState = GameR::gameState;
    GameR::gameState = GameState::WPTJ;
    curTjWeapon = twp;
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(twp) : nullptr;
    if (!w) return;
    if (gunName) {
        gunName->text = w->name;
        if (engine::Object* group = gunName->object().parent()) group->setActive(true);
    }
    GunPicture::show(gunSprite.get(), w->spriteName, wpScaleX, wpScaleY);
    if (price) price->text = screenui::priceText(w->price());
}

void TJWpUI::TJWpBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name == "OK") {
        CloseRecommandUI();
    } else if (name == "Unlock") {
        WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(curTjWeapon) : nullptr;
        if (!w) return;
        if (w->active) {  // owned already: nothing to sell
            CloseRecommandUI();
            return;
        }
        const int gun = curTjWeapon;
        const auto grant = [w, gun](int) {
            w->setActive(true, false);
            GameR::weaponManager->SwitchWeapon(gun);
        };
        if (Shop::Buy(1, w->price(), grant) != 1) return;
        CloseRecommandUI();
    }
}

void TJWpUI::CloseRecommandUI() {
    if (tJWpUI) tJWpUI->setActive(false);
    if (PlayUI* p = PlayUI::playUIScript.get()) p->ShowPlay(true);
}

void TJWpUI::UnlockWeaponCallback2() {
    if (GameR::weaponManager) GameR::weaponManager->SwitchWeapon(curTjWeapon);
    CloseRecommandUI();
}

ZK_REGISTER_COMPONENT(TJWpUI)
