/*
 * Runs the display of a level in play: its numbers, buttons, sniper scope, weapon offer and
 * countdown. ShowPlay opens it at a level start and again on Resume; clicks then reach
 * PlayBtnResponse, which looks BtnClick::btnname up in a table and calls the matching handler.
 * Handlers change the player, weapon and prop records or the current LevelRig, and call
 * updatePlayData where the numbers must be redrawn. onFrame does the work that depends on time,
 * such as blinking, the decoy's cool-down and the back key. The scope's state is shared through
 * LevelState::controls and bShooting, and the countdown is a routine that StartShowTime must
 * restart.
 */
#include "screens/PlayUI.h"

#include <algorithm>
#include <string>

#include "bridge/Ads.h"
#include "bridge/AdsManager.h"
#include "bridge/GameManager.h"
#include "bridge/GameZk.h"
#include "enemies/GangsterManagerS.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/GameStringR.h"
#include "game/LevelRig.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GangsterQModeManager.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/ZombieQModeManager.h"
#include "screens/BtnClick.h"
#include "screens/HudDisplay.h"
#include "screens/ImgWpRecommend.h"
#include "screens/ModeCounters.h"
#include "screens/NewPGiftUI.h"
#include "screens/OverUI.h"
#include "screens/PauseUI.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"
#include "screens/ShowMessage.h"
#include "screens/TJWpUI.h"
#include "screens/WpRecommend.h"

engine::Handle<PlayUI> PlayUI::playUIScript;

ZK_PROCESS_STATE_VALUES(PlayUI, PlayUI::playUIScript);

namespace {

// A stored preference key, odd spelling included: under another spelling the next level of an
// existing player would count as the first.
constexpr const char* kFirstGameKey = "FristGame";
constexpr const char* kWeaponButton = "rightbottom/WpBtn";
constexpr const char* kShowTime = "ShowTime";
constexpr const char* kScopeLeave = "LeaveScopeForShot";
constexpr const char* kScopeReenter = "ReenterScopeAfterShot";
constexpr engine::Color kRed{1, 0, 0, 1};

// Game time, which the pause screen stops, so cool-downs and blinking wait with it.
float now() { return static_cast<float>(engine::Time::time()); }

using screenui::message;
using screenui::setText;
using screenui::show;
// The group a label stands in: its parent.
template <class T>
void showGroup(const engine::Handle<T>& h, bool on) {
    if (T* c = h.get())
        if (engine::Object* p = c->object().parent()) p->setActive(on);
}
void setActiveWithChildren(engine::Object& o, bool on) {
    o.setActive(on);
    for (engine::Object* c : o.children()) setActiveWithChildren(*c, on);
}

PlayerR* player() { return PlayerR::profile.get(); }
// Without a mode manager the display falls back to the mixed mode, for which updatePlayData shows
// no counters of its own.
int curMode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::MixedMode; }
int curGun() { return GameR::weaponManager ? GameR::weaponManager->getCurSelectedGun() : GUNS::NULL_; }
GameSoundResPlayR* sounds() { return GameSoundResPlayR::gameSoundResPlayR.get(); }
std::string ratio(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// The grenades there are: the selected grenade item's count, which throws
// use and the buy buttons raise (the grenade slot's gun record holds none).
int grenadeCount() { return GameR::propManager ? GameR::propManager->getCurSelectedGrenadesCount() : 0; }

// Buys up to kBuyCount of `item` at its price; the count grows by what was bought.
bool buyItem(PropR* item) {
    // Shop::Buy passes the number bought to the callback and returns it. False means nothing was
    // bought, so callers skip the redraw.
    if (!item) return false;
    return Shop::Buy(PlayUI::kBuyCount, item->getPrice(), [item](int n) { item->setCount(item->count + n, false); }) >
           0;
}

}  // namespace

void PlayUI::bind(engine::ClassBinder<PlayUI>& b) {
    b.field("playUI", &PlayUI::playUI);
    b.field("weaponRecommend", &PlayUI::weaponRecommend);
    b.field("sniperShot", &PlayUI::sniperShot);
    b.field("cameraFovS", &PlayUI::cameraFovS);
    b.field("slight", &PlayUI::slight);
    b.field("gunClip", &PlayUI::gunClip);
    b.field("medicalCount", &PlayUI::medicalCount);
    b.field("coinsCount", &PlayUI::coinsCount);
    b.field("eggCount", &PlayUI::eggCount);
    b.field("gCount", &PlayUI::gCount);
    b.field("killCount", &PlayUI::killCount);
    b.field("medicalSS", &PlayUI::medicalSS);
    b.field("clipSS", &PlayUI::clipSS);
    b.field("gSS", &PlayUI::gSS);
    b.field("eggSS", &PlayUI::eggSS);
    b.field("egg", &PlayUI::egg);
    b.field("bloodSlider", &PlayUI::bloodSlider);
    b.field("eggCool", &PlayUI::eggCool);
    b.field("gCool", &PlayUI::gCool);
    b.field("eggBtn", &PlayUI::eggBtn);
    b.field("snperIcon", &PlayUI::snperIcon);
    b.field("genageSprite", &PlayUI::genageSprite);
    b.field("tjWpSprite", &PlayUI::tjWpSprite);
    b.field("curLevel", &PlayUI::curLevel);
    b.field("curTjWeapon", &PlayUI::curTjWeapon);
    b.field("tjWpScaleX", &PlayUI::tjWpScaleX);
    b.field("tjWpScaleY", &PlayUI::tjWpScaleY);
    b.field("ydPanel", &PlayUI::ydPanel);
    b.field("leftTime", &PlayUI::leftTime);
    b.field("task", &PlayUI::task);
    b.field("taskname", &PlayUI::taskname);
    b.field("weaponObj", &PlayUI::weaponObj);
    b.field("radar", &PlayUI::radar);
    b.field("bloodTweenAlpha", &PlayUI::bloodTweenAlpha);
    // invoke and startRoutine find methods by these names: the strings here must match kShowTime,
    // kScopeLeave, kScopeReenter and the literals used with invoke.
    b.method("PlayBtnResponse", &PlayUI::PlayBtnResponse);
    b.method("DoCameraFovS", &PlayUI::DoCameraFovS);
    b.method("ShowWeaponWindow", &PlayUI::ShowWeaponWindow);
    b.method("HideYDPanel", &PlayUI::HideYDPanel);
    b.method("ShowTime", &PlayUI::ShowTime);
    b.method("LeaveScopeForShot", &PlayUI::LeaveScopeForShot);
    b.method("ReenterScopeAfterShot", &PlayUI::ReenterScopeAfterShot);
}

void PlayUI::onCreate() {
    Ads::HasPlayedGame = true;
    playUIScript = this;
    if (const engine::UiSlider* s = cameraFovS.get()) {
        preCameraFovSV = s->value();
        // Maps slider position 0..1 onto fovmin..fovmax. With limits of 10 and 60, for instance,
        // position 0.5 gives 10 + 0.5 * 50 = 35. DoCameraFovS repeats the formula when the slider
        // moves.
        GameR::fov = GameR::fovmin + preCameraFovSV * (GameR::fovmax - GameR::fovmin);
    }
    show(cameraFovS, false);
    show(slight, false);
    show(ydPanel, false);
    engine::Log::infof("tjWpSprite:", tjWpSprite ? tjWpSprite->spriteName() : std::string("none"));
    GameR::gameState = GameState::GAMEPLAY;
    GameManager::SetGameState(GameStateZk::GAMEPLAY);
    // Paired with Register(false) in onDestroy.
    HudDisplay::Register(true);
}

void PlayUI::onDestroy() { HudDisplay::Register(false); }

void PlayUI::onStart() {
    SetRecoWp();
    if (PlayerR* p = player(); p && !p->IsPlayedGame()) p->IsPlayedGame(true);
}

// ---- Recommended weapon ----

void PlayUI::SetRecoWp() {
    // Picks the gun to recommend; -1 means there is none, and the button is hidden.
    const int g = WpRecommend::ShowRandowGun();
    if (g == -1) {
        ShowRecoWp(false);
        return;
    }
    // Hides the picture of the previous recoGun, so it must run before recoGun changes; afterwards
    // the old picture could no longer be found by name and would stay beside the new one.
    ShowRecoWpSprite(false);
    recoGun = g;
    ShowRecoWp(true);
    invoke("ShowWeaponWindow", kOfferDelay);
}

void PlayUI::offerGunForCoins() {
    // A gun not owned yet: the recommended one while it is not, else another;
    // with every gun owned there is nothing to offer and the button goes.
    const WeaponManagerR* wm = GameR::weaponManager.get();
    const WeaponR* reco = wm ? wm->GetWeapon(recoGun) : nullptr;
    // The recommended gun is kept only if its record exists, it is not owned and its number is at
    // most GUNS::Pistol. Otherwise another is drawn, and a negative result means no gun is left.
    const int gun = reco && !reco->active && recoGun <= GUNS::Pistol ? recoGun : WpRecommend::ShowRandowGun();
    if (gun < 0) {
        if (engine::Object* b = engine::UiSystem::currentButton()) b->setActive(false);
        return;
    }
    // Remembered for UnlockWeaponCallback, which switches to this gun.
    curTjWeapon = gun;
    if (TJWpUI* tj = TJWpUI::tJWpUIScript.get()) tj->ShowRecommandWp(gun);
}

// Hiding touches only the button; showing also turns on the picture of recoGun, so recoGun must be
// set first.
void PlayUI::ShowRecoWp(bool bShow) {
    engine::Object* root = playUI.get();
    engine::Object* button = root ? root->findChild(kWeaponButton) : nullptr;
    if (!button) return;
    button->setActive(bShow);
    if (bShow) ShowRecoWpSprite(true);
}

void PlayUI::ShowRecoWpSprite(bool bShow) {
    engine::Object* root = playUI.get();
    engine::Object* button = root ? root->findChild(kWeaponButton) : nullptr;
    // The button holds one child per gun picture, found by the gun's name; a gun without such a
    // child shows no picture.
    if (engine::Object* gun = button ? button->findChild(GUNS::name(recoGun)) : nullptr) gun->setActive(bShow);
}

// Run by invoke kOfferDelay seconds after SetRecoWp. The WpBtn button opens the same offer
// directly, without the first-game check.
void PlayUI::ShowWeaponWindow() {
    // The first level ever played shows no offer.
    if (engine::Prefs::hasKey(kFirstGameKey)) {
        if (ImgWpRecommend* offer = weaponRecommend.get()) offer->Show();
        return;
    }
    // Only the key's presence counts, not its value. From the next run on, the branch above opens
    // the offer.
    engine::Prefs::setString(kFirstGameKey, "");
    AdsManager::HideBanner();
}

void PlayUI::HideYDPanel() { show(ydPanel, false); }

void PlayUI::UnlockWeaponCallback() {
    if (GameR::weaponManager) GameR::weaponManager->SwitchWeapon(curTjWeapon);
}

// ---- Opening and the numbers ----

void PlayUI::ShowPlay(bool bShow) {
    // Hiding leaves the game state and the cool-downs as they are; a caller that leaves play must
    // set the state itself.
    if (!bShow) {
        show(playUI, false);
        show(radar, false);
        return;
    }
    GameR::gameState = GameState::GAMEPLAY;
    GameManager::SetGameState(GameStateZk::GAMEPLAY);
    // The display opens at every level start: the level's end may come again.
    if (OverUI* over = OverUI::overUIScript.get()) over->ClearGameOver();
    const bool tutorial = LevelRules::current().GamesFinished() < kTutorialGames;
    show(ydPanel, tutorial);
    if (tutorial) invoke("HideYDPanel", kTutorialSeconds);
    show(playUI, true);
    show(cameraFovS, false);
    if (const PropManagerR* props = GameR::propManager.get()) {
        // The prop's `power` serves as its cool-down in seconds. Without a decoy or grenade record
        // the earlier time stays.
        if (const PropR* decoy = props->getDecoy()) eggCoolTime = static_cast<float>(decoy->power);
        if (const PropR* grenade = props->getCurSelectedGrenades())
            LevelState::gCoolTime = static_cast<float>(grenade->power);
    }
    // Reciprocals, so that the per-frame fill needs only a multiplication. A cool-down of 20 s
    // gives 0.05 per second.
    eggCoolTime2 = 1 / eggCoolTime;
    gCoolTime2 = 1 / LevelState::gCoolTime;
    // The decoy button's cool-down group is shown in zombie mode only.
    if (engine::UiSprite* cool = eggCool.get())
        if (engine::Object* group = cool->object().parent()) group->setActive(curMode() == GameMode::ZombieMode);
    updatePlayData();
    show(radar, true);
}

// Redraws all numbers from the current records. Nothing calls it on a timer, so code that changes
// a count, the coins, the blood or the gun has to call it; onFrame does so only while fire is
// held.
void PlayUI::updatePlayData() {
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    show(sniperShot, w && w->bSniper);
    // The grenade slot's record counts no grenades: with a grenade in hand the
    // counter shows what the grenade button shows.
    const std::string grenades = "X" + std::to_string(grenadeCount());
    if (curGun() == kGrenadeGun) setText(gunClip, grenades);
    else if (w) setText(gunClip, ratio(w->bullets, w->clips));

    PlayerR* p = player();
    const PropManagerR* props = GameR::propManager.get();
    if (props) setText(medicalCount, "X" + std::to_string(props->getMedical()->count));
    if (p) setText(coinsCount, std::to_string(p->getCoins()));
    if (props && props->getDecoy()) setText(eggCount, "X" + std::to_string(props->getDecoy()->count));
    // Blood runs to 100 and the bar to 1: a blood of 75 fills it to 0.75.
    if (p)
        if (engine::UiProgressBar* bar = bloodSlider.get()) bar->setValue(p->getBlood() * 0.01f);
    setText(gCount, grenades);

    // Each mode sets the groups it names and leaves the others as they were, so the elite mode,
    // for example, does not touch the task or time groups.
    switch (curMode()) {
        case GameMode::CompetitiveMode:
        case GameMode::KnifeMode:
            setText(killCount, ratio(LevelState::tally.kills, GangsterQModeManager::gangstersCount));
            showGroup(curLevel, false);
            showGroup(task, false);
            showGroup(leftTime, false);
            break;
        case GameMode::ZombieMode:
            // The target is the sum of all three kinds: 5 kills against 20 zombies, 2 bosses and 1
            // medium boss read "5/23".
            setText(killCount,
                    ratio(LevelState::tally.kills, ZombieQModeManager::zombiesCount + ZombieQModeManager::bossCount +
                                                       ZombieQModeManager::mediumBossCount));
            showGroup(curLevel, true);
            setText(curLevel, std::to_string(ZombieQModeManager::curSelectLevel));
            break;
        case GameMode::EliteMode:
            // No target is shown in this mode, only the kills so far.
            setText(killCount, std::to_string(LevelState::tally.kills));
            showGroup(curLevel, false);
            break;
        case GameMode::SniperMode:
            setText(killCount, ratio(LevelState::tally.kills, GangsterManagerS::gCountOneLevel_DefaultMode));
            showGroup(curLevel, true);
            setText(curLevel, "L" + std::to_string(GangsterManagerS::curSelectLevel));
            showGroup(leftTime, true);
            break;
        case GameMode::HostageRescue:
            setText(killCount, ratio(LevelState::tally.kills, HostageRescueModeManager::gangstersCount));
            showGroup(curLevel, true);
            setText(curLevel, "L" + std::to_string(HostageRescueModeManager::curSelectLevel));
            setText(task, ratio(HostageRescueModeManager::hasRescueHostageCount,
                                HostageRescueModeManager::needRescueHostageCount));
            setText(taskname, "Hostages:");
            showGroup(task, true);
            showGroup(leftTime, true);
            break;
        case GameMode::BreakBomb:
            setText(killCount, ratio(LevelState::tally.kills, BreakBombModeManager::gangstersCount));
            showGroup(curLevel, true);
            setText(curLevel, "L" + std::to_string(BreakBombModeManager::curSelectLevel));
            setText(task, ratio(BreakBombModeManager::hasBreakedBombCount, BreakBombModeManager::needBreakBombCount));
            showGroup(task, false);
            showGroup(leftTime, true);
            break;
        default: break;  // the mixed mode shows nothing of its own
    }

    if (engine::Object* icon = snperIcon.get())
        setActiveWithChildren(*icon, GameR::weaponManager && GameR::weaponManager->isJujiCurSelectGun());
}

// ---- Every frame ----

void PlayUI::blink(const engine::Handle<engine::UiSprite>& sprite, int count, float& t) {
    // Swaps the sprite between white and red while the count is zero or less. `t` is the time of
    // the last swap and is kept by the caller, so sprites blink independently. A `t` of 0 means
    // the sprite has not blinked yet and its own colour is left alone; once it has, a refilled
    // count turns it white again.
    engine::UiSprite* s = sprite.get();
    if (!s) return;
    if (count <= 0) {
        if (now() - t > kBlinkSeconds) {
            t = now();
            s->color = s->color == engine::Color::white() ? kRed : engine::Color::white();
        }
    } else if (t != 0) {
        s->color = engine::Color::white();
    }
}

void PlayUI::onFrame() {
    // A dialog over the level lets game time run on: the countdown does not.
    if (GameR::gameState != GameState::GAMEPLAY && !LevelState::over) heldSeconds_ += engine::Time::deltaTime();
    // The branches exclude each other on purpose: ShowQPause changes the state to PAUSE, and a
    // separate test after it would take the same key press as Exit. In other states the key does
    // nothing here.
    if (engine::Input::backKeyUp()) {
        if (GameR::gameState == GameState::GAMEPLAY) {
            if (PauseUI* pause = PauseUI::pauseUIScript.get()) pause->ShowQPause();
        } else if (GameR::gameState == GameState::PAUSE) {
            // The handlers read the button name from BtnClick, so it must be written before the
            // call.
            BtnClick::btnname = "Exit";
            if (PauseUI* pause = PauseUI::pauseUIScript.get()) pause->PauseBtnResponse();
        } else if (GameR::gameState == GameState::QGAMEOVER) {
            BtnClick::btnname = "MenuBtn";
            if (OverUI* over = OverUI::overUIScript.get()) over->ResponseQOverBtn();
        }
    }

    if (const PropManagerR* props = GameR::propManager.get()) {
        blink(medicalSS, props->getMedical()->count, timeS3);
        if (props->getDecoy()) blink(eggSS, props->getDecoy()->count, timeS2);
        // The clip and grenade sprites share timeS, since only the one for the gun in hand is
        // driven in a frame.
        if (curGun() == kGrenadeGun) {
            blink(gSS, props->getCurSelectedGrenadesCount(), timeS);
        } else if (const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr) {
            blink(clipSS, w->clips, timeS);
        }
    }

    if (engine::UiSprite* cool = eggCool.get()) {
        const float elapsed = now() - eggStartCoolTime;
        // The same test as in decoy(), so the overlay disappears just when a new throw is
        // accepted.
        const bool cooling = elapsed <= eggCoolTime;
        cool->object().setActive(cooling);
        // The overlay runs from full to empty: with a cool-down of 20 s, 5 s after the throw it
        // stands at 1 - 0.05 * 5 = 0.75.
        if (cooling) cool->setFillAmount(1 - eggCoolTime2 * elapsed);
    }

    // Shots use up bullets without a button handler to redraw the counter, so it is refreshed each
    // frame while fire is held.
    if (LevelState::fireHeld) updatePlayData();
    // The arm-model scope's zoom slider is up with the scope, and while the
    // scope is left only for a shot or a reload.
    if (const LevelRig& rig = LevelRig::current(); rig.ScopeOnSlider()) show(cameraFovS, rig.SliderShown());
}

// ---- Buttons ----

const PlayUI::Button* PlayUI::button(std::string_view name) {
    // Names must equal the button names that arrive in BtnClick::btnname. A name that is not
    // listed gives nullptr and the click has no effect, so a new button needs a row here.
    static constexpr Button kButtons[] = {
        {"WpBtn", &PlayUI::openOffer},
        {"ReloadBtn", &PlayUI::reload},
        {"Pause", &PlayUI::pause},
        {"Jump", &PlayUI::jump},
        {"Crouch", &PlayUI::crouch},
        {"SwitchBtn", &PlayUI::switchGun},
        {"ClipCount", &PlayUI::buyClips},
        {"MedicalBtn", &PlayUI::useMedicalKit},
        {"GenageBtn", &PlayUI::takeGrenade},
        {"Decoy", &PlayUI::decoy},
        {"RecommandWP", &PlayUI::offerGunForCoins},
        {"NewGift", &PlayUI::openNewGift},
        {"Zoom", &PlayUI::zoom},
    };
    for (const Button& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

void PlayUI::PlayBtnResponse() {
    const std::string& name = BtnClick::btnname;
    engine::Log::info(name);
    // Out of play (the level over, its time stopped by the weapon offer) the
    // display's buttons do nothing, not even their click.
    if (!LevelState::InputLive()) {
        BtnClick::enableClick = false;
        return;
    }
    if (const Button* b = button(name)) (this->*b->press)();
}

// The buttons act on the level's rig (LevelRig): the arm-model controller
// acts at once, the first-person rig reads LevelState::controls.

void PlayUI::openOffer() {
    if (ImgWpRecommend* offer = weaponRecommend.get()) offer->Show();
}

void PlayUI::reload() { LevelRig::current().Reload(); }

void PlayUI::pause() {
    if (PauseUI* pause = PauseUI::pauseUIScript.get()) pause->ShowQPause();
}

void PlayUI::jump() { LevelRig::current().Jump(); }

void PlayUI::crouch() { LevelRig::current().Crouch(); }

void PlayUI::switchGun() {
    WeaponManagerR* wm = GameR::weaponManager.get();
    LevelRig& rig = LevelRig::current();
    BtnClick::enableClick = false;
    // The scope is left even if the rig then refuses the change.
    ShowWp();
    if (!wm || !rig.CanChangeGun()) return;
    const int gun = wm->getCurSelectedGun();
    // With the main gun in hand the sub gun comes next; with the sub gun or a grenade in hand it
    // is the main gun.
    const bool toMain = gun == kGrenadeGun || gun != wm->getCurSelectedMainGun();
    wm->EquipeGun(toMain ? wm->getCurSelectedMainGun() : wm->getCurSelectedSubGun());
    // The selection is read again after EquipeGun, so the rig takes what is now equipped.
    rig.TakeGun(wm->getCurSelectedGun());
    engine::Log::infof("curSelectedSubGun:", wm->getCurSelectedSubGun(),
                       " curSelectedMainGun:", wm->getCurSelectedMainGun());
    updatePlayData();
}

// With a grenade in hand the clip counter shows grenades, so a tap on it buys those instead.
void PlayUI::buyClips() {
    if (curGun() == kGrenadeGun) {
        buyGrenades();
        return;
    }
    WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    if (!w) return;
    if (Shop::Buy(kBuyCount, w->clipPrice, [w](int n) { w->setClips(w->clips + n, false); }) <= 0) return;
    // The rig is told only after the new clips are booked, and not at all when the purchase
    // failed.
    LevelRig::current().ClipsBought(curGun());
    updatePlayData();
}

void PlayUI::useMedicalKit() {
    PlayerR* p = player();
    PropR* kit = GameR::propManager ? GameR::propManager->getMedical() : nullptr;
    if (!kit || !p) return;
    // A tap on an empty slot buys kits and stops there; using one takes another tap.
    if (kit->count <= 0) {
        if (buyItem(kit)) updatePlayData();
        return;
    }
    // At full health the kit is kept.
    if (p->getBlood() >= kFullHealth) return;
    // Healing above kFullHealth is cut off, so the blood bar cannot run past its end.
    p->setBlood(std::min(p->getBlood() + kMedicalHealth, kFullHealth));
    kit->setCount(kit->count - 1, false);
    BtnClick::enableClick = false;
    if (GameSoundResPlayR* s = sounds()) s->DrinkMedkitSound();
    updatePlayData();
}

// The first tap takes a grenade in hand, and a further tap buys more.
void PlayUI::takeGrenade() {
    if (curGun() == kGrenadeGun) {
        buyGrenades();
        return;
    }
    LevelRig& rig = LevelRig::current();
    // Checked before ShowWp, so a refused change leaves the scope up, unlike in switchGun.
    if (!rig.CanChangeGun()) return;
    ShowWp();
    if (PlayerR* p = player()) p->setCurSelectedGun(kGrenadeGun);
    rig.TakeGun(kGrenadeGun);
    if (rig.RedrawsOnTake()) updatePlayData();
}

void PlayUI::decoy() {
    PropR* decoy = GameR::propManager ? GameR::propManager->getDecoy() : nullptr;
    if (!decoy) return;
    // Tested before the cool-down, so an empty slot can be refilled while it is still cooling.
    if (decoy->count <= 0) {
        if (buyItem(decoy)) updatePlayData();
        return;
    }
    if (now() - eggStartCoolTime <= eggCoolTime) {
        message(GameStringR::eCooling);
        return;
    }
    eggStartCoolTime = now();
    // The cool-down restarts even when an egg is already out.
    if (!LevelState::decoy.out) throwDecoy();
}

void PlayUI::openNewGift() {
    if (NewPGiftUI* gift = NewPGiftUI::newpGiftUIScript.get()) gift->ShowNewPGiftUI(true);
}

void PlayUI::zoom() {
    BtnClick::enableClick = false;
    // True means the rig dealt with the click. The rest is for a rig that reads
    // LevelState::controls.
    if (LevelRig::current().Zoom()) return;  // the rig's scope, with its own sight-switch sound
    if (GameSoundResPlayR* s = sounds()) s->SwitchShotSound();
    // Between a scoped shot and the return to the scope the view moves by itself; a toggle now
    // would cut across the two running routines.
    if (bShooting) return;
    LevelState::controls.zoom = true;
    // `sight` tells whether the scope is up, so the button toggles: ShowWp leaves it, HideWp
    // enters it if the gun is a sniper.
    if (LevelState::controls.sight) ShowWp();
    else HideWp();
}

void PlayUI::buyGrenades() {
    if (buyItem(GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr)) updatePlayData();
}

void PlayUI::throwDecoy() {
    PropR* decoy = GameR::propManager ? GameR::propManager->getDecoy() : nullptr;
    // Leaving here or at the warning below costs no decoy, since the count drops only once the egg
    // exists.
    if (!decoy || !decoy->pref) return;
    // From the arm-model body, turned to its yaw; on the first-person path,
    // which has no such body, from the main camera along its view.
    engine::Vec3 at{0, 0, 0};
    engine::Quat facing(1, 0, 0, 0);
    engine::Camera* cam = LevelRig::current().ThrowsFromView() ? engine::Camera::mainCamera() : nullptr;
    const engine::Object* body = player() ? player()->playerController.get() : nullptr;
    if (cam) {
        at = cam->transform().position();
        facing = cam->transform().rotation();
    } else if (body) {
        at = body->transform().position();
        // Only the yaw is taken, so a tilted body still throws level. The camera path keeps the
        // full rotation and throws where the player looks.
        facing = engine::quatFromEuler({0, body->transform().eulerAngles().y, 0});
    } else {
        engine::Log::warning("Decoy: no player body to throw from");
        return;
    }
    engine::Object& egg = engine::instantiate(*decoy->pref, at, facing);
    if (auto* rb = egg.getComponent<engine::RigidBody>()) rb->addForce(egg.transform().forward() * kDecoyForce);
    decoy->setCount(decoy->count - 1, false);
    LevelState::decoy.liveTime = kDecoyLife;
    updatePlayData();
}

// ---- Scope ----

void PlayUI::enterScope() {
    show(cameraFovS, true);
    LevelState::controls.sight = true;
    show(slight, true);
    if (LevelRig::current().ShowGunModel(false)) DoCameraFovS();
}

// Undoes enterScope, but leaves bShooting and the pending routines alone: LeaveScopeForShot relies
// on that to keep zoom() blocked until the scope is back.
void PlayUI::leaveScope() {
    show(cameraFovS, false);
    LevelState::controls.sight = false;
    show(slight, false);
    LevelRig& rig = LevelRig::current();
    rig.SetGunZoom(kNoScopeFov);
    rig.ShowGunModel(true);
}

void PlayUI::HideWp() {
    // Does nothing when the scope is already up or the gun in hand is no sniper.
    if (LevelState::controls.sight || !WeaponManagerR::isSniper(curGun())) return;
    enterScope();
}

void PlayUI::ShowWp() {
    // A pending ReenterScopeAfterShot would otherwise raise the scope again after the player has
    // left it or changed guns.
    stopRoutine(kScopeLeave);
    stopRoutine(kScopeReenter);
    leaveScope();
    bShooting = false;
}

// Unlike ShowWp it leaves the routines running, so a pending re-entry still takes place.
void PlayUI::ShowWpDeleay() {
    leaveScope();
    bShooting = false;
}

// Drops the scope for the shot and brings it back for the next one. Both routines count from this
// moment, not one after the other, so FRATES must be longer than kScopeLeaveDelay for the scope to
// end up raised.
void PlayUI::ShowWpFromSniper() {
    if (!LevelState::controls.sight) return;
    bShooting = true;
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    startRoutine(kScopeLeave);
    startRoutine(kScopeReenter, engine::Value(w ? w->FRATES : 0.0f));
}

engine::Routine PlayUI::LeaveScopeForShot() {
    co_await engine::WaitSeconds{kScopeLeaveDelay};
    leaveScope();
}

engine::Routine PlayUI::ReenterScopeAfterShot(float seconds) {
    co_await engine::WaitSeconds{seconds};
    enterScope();
    // From here zoom() answers again.
    bShooting = false;
}

// Runs when the slider moves and when enterScope applies the zoom.
void PlayUI::DoCameraFovS() {
    if (!LevelState::InputLive()) return;
    const engine::UiSlider* s = cameraFovS.get();
    if (!s) return;
    LevelRig& rig = LevelRig::current();
    // The arm-model scope looks through GameR::fov, which the slider sets.
    if (rig.ScopeOnSlider()) {
        GameR::fov = GameR::fovmin + s->value() * (GameR::fovmax - GameR::fovmin);
        rig.SliderMoved();
        return;
    }
    // The first-person zoom starts at fovmin and widens by kScopeFovRange: position 0 gives
    // fovmin, position 1 gives fovmin + kScopeFovRange.
    rig.SetGunZoom(s->value() * kScopeFovRange + GameR::fovmin);
}

void PlayUI::SwitchWp(int gun) {
    ShowWp();
    if (WeaponManagerR* wm = GameR::weaponManager.get()) {
        // A gun handed over mid-level (a trial) was not among the carried guns
        // the level loaded at its start: it comes loaded as they do.
        WeaponR* w = gun == kGrenadeGun ? nullptr : wm->GetWeapon(gun);
        // Asked before EquipeGun, which may itself make the gun count as carried; the gun would
        // then come without its first load.
        if (w && !wm->CheckCurGunEquiped(gun)) w->loadIfEmpty();
        wm->EquipeGun(gun);
    }
    // Also reached without a weapon manager, so profile and rig still agree on the gun.
    if (PlayerR* p = player()) p->setCurSelectedGun(gun);
    LevelRig::current().TakeGun(gun);
}

// ---- Countdown ----

void PlayUI::StartShowTime() {
    // A new level starts with no held time; a remainder from the last one would give the player
    // extra seconds.
    heldSeconds_ = 0;
    // Stops a countdown still running, so that two do not tick side by side.
    stopRoutine(kShowTime);
    startRoutine(kShowTime);
}

engine::Routine PlayUI::ShowTime() {
    for (;;) {
        if (LevelState::over) co_return;  // the level ended another way
        // Out of play (paused, a dialog) the count waits for play to resume.
        if (GameR::gameState == GameState::GAMEPLAY) {
            // Held seconds are taken off the clock: at time 100 with 30 held, the mode counts from
            // 70. An empty result means no time to show, so the label stays as it is and the loop
            // goes on.
            if (const std::optional<int> left =
                    ModeCounters::TimeLeft(curMode(), engine::Time::time() - heldSeconds_)) {
                setText(leftTime, std::to_string(*left));
                if (*left <= 0) {
                    LevelRules::current().EndLevel(LevelEnd::TimeUp);
                    // Ending the routine here makes the time-up fire once; without it the next
                    // pass could report it again.
                    co_return;
                }
            }
        }
        co_await engine::WaitSeconds{1};
    }
}

ZK_REGISTER_COMPONENT(PlayUI)
