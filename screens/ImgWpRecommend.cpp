/*
 * Runs the weapon offer from opening to trial. Show stops the game time, draws a random gun among
 * those whose weapon is not active and displays it; TryGun asks for a rewarded ad, whose callback
 * enters TryGunAd to hand the gun over and close the panel. The flag isTest links two openings:
 * TryGunAd sets it, and the next Show uses it up and closes at once. Time stopped by Show starts
 * again in Hide, so a path that ends the offer has to pass through Hide.
 */
#include "screens/ImgWpRecommend.h"

#include <vector>

#include "bridge/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/PlayerR.h"
#include "game/WeaponManagerR.h"
#include "screens/PlayUI.h"
#include "screens/ShowMessage.h"
#include "screens/WpRecommend.h"

bool ImgWpRecommend::isTest = false;

ZK_PROCESS_STATE_VALUES(ImgWpRecommend, ImgWpRecommend::isTest);

namespace {
constexpr float kExitButtonSeconds = 3;  // real time: the game time stands still meanwhile
constexpr int kFrameParts = 2;           // the display button's first children are its frame
}  // namespace

void ImgWpRecommend::bind(engine::ClassBinder<ImgWpRecommend>& b) {
    b.method("Show", &ImgWpRecommend::Show);
    b.method("Hide", &ImgWpRecommend::Hide);
    b.method("ShowWeapon", &ImgWpRecommend::ShowWeapon);
    b.method("TryGun", &ImgWpRecommend::TryGun);
    b.method("TryGunAd", &ImgWpRecommend::TryGunAd);
    b.method("ShowExitButton", &ImgWpRecommend::ShowExitButton);
}

void ImgWpRecommend::onCreate() {
    if (engine::Object* exit = object().findChild("ImgBg/BtnExit")) exit->setActive(false);
    // The delayed call finds its method by name, so this string must stay equal to the one given
    // in bind.
    invokeRealtime("ShowExitButton", kExitButtonSeconds);
}

void ImgWpRecommend::ShowExitButton() {
    if (engine::Object* exit = object().findChild("ImgBg/BtnExit")) exit->setActive(true);
}

engine::Object* ImgWpRecommend::weaponButton() const {
    PlayUI* p = PlayUI::playUIScript.get();
    return p && p->playUI ? p->playUI->findChild("rightbottom/WpBtn") : nullptr;
}

void ImgWpRecommend::Show() {
    if (isTest) {
        // The trial has been used: the weapon button goes away, the flag is cleared so that a
        // later Show makes a new offer, and Hide closes the panel.
        if (engine::Object* b = weaponButton()) b->setActive(false);
        isTest = false;
        Hide();
        return;
    }
    engine::Time::setTimeScale(0);
    std::vector<int> unowned;
    // Runs over the gun numbers from G36C up to and including Pistol; numbers without a weapon
    // entry are skipped, so curGun gets one that GetWeapon knows.
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g)
        if (const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(g) : nullptr; w && !w->active)
            unowned.push_back(g);
    if (unowned.empty()) {
        // With nothing left to offer, Hide undoes the time stop made above; a bare return would
        // leave the game frozen.
        Hide();
        return;
    }
    curGun = unowned[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(unowned.size())))];
    ShowWeapon(curGun);
    object().setActive(true);
}

void ImgWpRecommend::Hide() {
    // Sets the scale to 1 whatever it was before Show; no earlier value is kept.
    engine::Time::setTimeScale(1);
    AdsManager::HideBanner();
    object().setActive(false);
}

void ImgWpRecommend::ShowWeapon(int num) {
    const std::string gunName = GUNS::name(num);
    if (engine::Object* pictures = object().findChild("ImgBg/Weapons"))
        for (engine::Object* c : pictures->children()) c->setActive(false);
    if (engine::Object* b = weaponButton()) {
        const auto& parts = b->children();
        // Starts at child 2 to leave the two frame parts as they are, then switches on just the
        // child named after the gun. With fewer than three children the loop does nothing.
        for (std::size_t i = kFrameParts; i < parts.size(); ++i) parts[i]->setActive(false);
        if (engine::Object* own = b->findChild(gunName)) own->setActive(true);
    }
    if (engine::Object* picture = object().findChild("ImgBg/Weapons/" + gunName)) picture->setActive(true);
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(num) : nullptr;
    if (engine::Object* n = object().findChild("ImgBg/TxtName"); n && w)
        if (auto* label = n->getComponent<engine::UiLabel>()) label->text = w->name;
}

void ImgWpRecommend::TryGun() {
    // The ad may end after this panel is gone; the handle then yields null and the reward call is
    // skipped.
    engine::Handle<ImgWpRecommend> self(this);
    AdsManager::ShowRewardAds(
        [self] {
            if (ImgWpRecommend* offer = self.get()) offer->TryGunAd();
        },
        -1, std::nullopt);
}

void ImgWpRecommend::TryGunAd() {
    WeaponManagerR* wm = GameR::weaponManager.get();
    WeaponR* w = wm ? wm->GetWeapon(curGun) : nullptr;
    // Without a weapon entry nothing is changed: isTest stays as it was and the panel stays open.
    if (!w) return;
    isTest = true;
    if (engine::Object* b = weaponButton()) b->setActive(false);
    w->tryGunWatchedAds += 1;
    engine::Log::info(engine::Log::join("curGun:", curGun));
    if (WeaponManagerR::CheckBMainGun(curGun)) {
        const int main = wm->getCurSelectedMainGun();
        engine::Log::info(engine::Log::join("maingun:", main));
        // The gun selected so far is remembered only if it is active, so an earlier lent gun never
        // replaces the remembered one. Main guns and the others are kept apart, and one call
        // updates at most one of the two.
        if (const WeaponR* m = wm->GetWeapon(main); m && m->active) WpRecommend::preMainGun = main;
    } else {
        const int sub = wm->getCurSelectedSubGun();
        engine::Log::info(engine::Log::join("subgun:", sub));
        if (const WeaponR* s = wm->GetWeapon(sub); s && s->active) WpRecommend::preSubGun = sub;
    }
    engine::Log::info(engine::Log::join("preMainGun:", WpRecommend::preMainGun));
    engine::Log::info(engine::Log::join("preSubGun:", WpRecommend::preSubGun));
    // During a level the display switches to the gun; in the menu scene there is no fight to
    // switch in, so the gun is equipped and written to the profile's selection.
    if (!GameR::InMenuScene()) {
        if (PlayUI* p = PlayUI::playUIScript.get()) {
            p->SwitchWp(curGun);
            p->SetRecoWp();
        }
    } else {
        engine::Log::error(engine::Log::join("curGun:", curGun));
        wm->EquipeGun(curGun);
        if (PlayerR* p = PlayerR::profile.get()) p->setCurSelectedGun(curGun);
    }
    const int gun = curGun;
    Hide();
    if (ShowMessage* m = ShowMessage::msg.get()) m->showMsg("Try " + GUNS::name(gun) + " Gun Once Success!");
}

ZK_REGISTER_COMPONENT(ImgWpRecommend)
