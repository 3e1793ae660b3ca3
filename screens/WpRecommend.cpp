/*
 * Runs the panel that offers a gun, from opening to reward, and picks the gun to recommend from
 * two lists. onCreate makes the panel that onStart then searches for its parts. Show remembers the
 * game state it interrupts, draws the gun held in curGun and returns to that state on closing. A
 * click arrives as a name in BtnClick::btnname and moves curGun to another row, equips the gun,
 * gives grenades, closes the panel or starts a rewarded ad, whose callback enters TryGun or
 * Reward. Both hand the gun over through giveGun.
 */
#include "screens/WpRecommend.h"

#include <charconv>

#include "bridge/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/LevelS.h"
#include "screens/OverUI.h"
#include "screens/PanelAll.h"
#include "screens/PlayUI.h"
#include "screens/ScreenUi.h"
#include "screens/ShowMessage.h"
#include "screens/StringZk.h"

engine::Handle<WpRecommend> WpRecommend::wpRecommendScript;
int WpRecommend::preMainGun = GUNS::NULL_;
int WpRecommend::preSubGun = GUNS::NULL_;

std::vector<int> WeaponRecommend::WR1 = {GUNS::AWP};
std::vector<int> WeaponRecommend::WR2 = {GUNS::AWP};
std::vector<int> WeaponRecommend::wrAl;

ZK_PROCESS_STATE_VALUES(WeaponRecommend, WeaponRecommend::WR1, WeaponRecommend::WR2, WeaponRecommend::wrAl);

ZK_PROCESS_STATE_VALUES(WpRecommend, WpRecommend::wpRecommendScript, WpRecommend::preMainGun, WpRecommend::preSubGun);

namespace {
// Rows are numbered from 1 and guns from 0, so row 8 stands for gun 7, and the grenade slot, gun
// 8, has no row.
constexpr int kGunRows = 8;
constexpr int kGiftGrenades = 3;

// Every scene other than the menu counts as a level, which decides between switching the gun in
// hand and equipping it.
bool inLevel() { return !GameR::InMenuScene(); }

using screenui::message;
using screenui::show;

// Also null while there is no weapon manager, so callers need a single test for both cases.
WeaponR* weapon(int gun) { return GameR::weaponManager ? GameR::weaponManager->GetWeapon(gun) : nullptr; }
}  // namespace

void WpRecommend::bind(engine::ClassBinder<WpRecommend>& b) {
    b.method("WpRecommendBtnResponse", &WpRecommend::WpRecommendBtnResponse);
    b.method("TryGun", &WpRecommend::TryGun);
    b.method("Reward", &WpRecommend::Reward);
}

void WpRecommend::onCreate() {
    std::string error;
    auto made = engine::Resources::tryLoad("UIPrefs/WpRecommend", typeid(engine::Template), error);
    auto tmpl = std::dynamic_pointer_cast<engine::Template>(made);
    // After a failed load the panel handle stays empty; child() then returns null and show() does
    // nothing.
    if (!tmpl) {
        engine::Log::error(engine::Log::join("WpRecommend: no panel: ", error));
        return;
    }
    engine::Object& panel = engine::instantiate(*tmpl, nullptr);
    if (engine::Transform* root = PanelAll::GetPanelAll()) panel.transform().setParent(root, false);
    panel.transform().setLocalPosition({0, 0, 0});
    wpRecommendObj = &panel;
}

void WpRecommend::onStart() {
    if (wpRecommendObj) {
        ts = wpRecommendObj->getComponent<engine::Tween>();
        bg1 = child("Bg1");
        if (engine::Object* n = child("front/GunName")) wpName = n->getComponent<engine::UiLabel>();
    }
    rewardBombGeted = SavePrefs::GetBool(RewardBombGetedStr, false);
    wpRecommendScript = this;
    if (wpRecommendObj) wpRecommendObj->setActive(false);
}

engine::Object* WpRecommend::child(const std::string& path) const {
    return wpRecommendObj ? wpRecommendObj->findChild(path) : nullptr;
}

// A path the panel lacks is skipped, so callers need not check that a picture or button exists.
void WpRecommend::show(const std::string& path, bool on) const {
    if (engine::Object* o = child(path)) o->setActive(on);
}

void WpRecommend::RewardBombGeted(bool value) {
    rewardBombGeted = value;
    SavePrefs::SetBool(RewardBombGetedStr, value);
    SavePrefs::Flush();
}

// Gathers the guns that have a record and are not active, then draws one by position: with guns 2
// and 5 left the list is {2, 5}, and a draw of 1 gives gun 5. The early return keeps the draw from
// running on an empty list.
int WpRecommend::ShowRandowGun() {
    if (!GameR::weaponManager) return -1;
    std::vector<int> unowned;
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g)
        if (const WeaponR* w = GameR::weaponManager->GetWeapon(g); w && !w->active) unowned.push_back(g);
    if (unowned.empty()) return -1;
    return unowned[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(unowned.size())))];
}

// Closing goes by preGameState, not by gun: a battle gets its play screen back and any other state
// gets the banner. The level state then also goes on to loading, and the game-over state runs
// OverUI's action if one is set.
void WpRecommend::Show(bool bShow, int gun) {
    if (!bShow) {
        if (preGameState != GameState::GAMEPLAY) AdsManager::ShowBanner();
        else if (PlayUI* p = PlayUI::playUIScript.get()) p->ShowPlay(true);
        if (preGameState == GameState::LEVEL) {
            if (LevelS* l = LevelS::levelScript.get()) l->ShowLoading();
        } else if (preGameState == GameState::QGAMEOVER) {
            if (OverUI* o = OverUI::overUIScript.get(); o && o->action) o->action();
        }
        ShowWeapon(false);
        GameR::gameState = preGameState;
        if (wpRecommendObj) wpRecommendObj->setActive(false);
        return;
    }
    // Only the classic guns 0 to 8 have a picture and a row here; the
    // catalogue's further weapons (from GUNS::NULL on) count as no record,
    // so an opening with GUNS::NULL picks a random gun.
    const WeaponR* w = gun >= GUNS::G36C && gun <= GUNS::BOMB ? weapon(gun) : nullptr;
    // The grenade slot opens even when active, because it is a gift. The inner call cannot recurse
    // again: the drawn gun lies between 0 and 7, has a record and is not active, so it passes this
    // test. On -1 the game state stays untouched.
    if (!w || (gun != GUNS::BOMB && w->active)) {
        const int g = ShowRandowGun();
        if (g != -1) Show(true, g);
        return;
    }
    if (engine::Tween* t = ts.get()) {
        t->resetToBeginning();
        t->playForward();
    }
    recoGun = gun;
    preGameState = GameR::gameState;
    curGun = gun;
    // Drawn before the state becomes WPRECOMMEND: ShowWeapon switches bg1 on only while another
    // state is set, so the reverse order would leave bg1 as it was.
    ShowWeapon(true);
    UpdateData();
    GameR::gameState = GameState::WPRECOMMEND;
    if (wpRecommendObj) wpRecommendObj->setActive(true);
}

void WpRecommend::ShowWeapon(bool bShow) {
    show("front/Close", true);
    if (GameR::gameState != GameState::WPRECOMMEND && bg1) bg1->setActive(true);
    if (curGun >= GUNS::G36C && curGun <= GUNS::Pistol) {
        show("front/" + GUNS::name(curGun), bShow);
        show("front/Get", false);
    } else if (curGun == GUNS::BOMB) {
        show("front/Bomb", bShow);
        show("front/Get", true);
        // The grenade gift has no close button; Get both closes the panel and pays. The next call
        // for one of the guns 0 to 7 leaves Close visible again.
        show("front/Close", false);
    }
}

// Reads ownership and equipment afresh, so it is called again after curGun moves, a gun is
// equipped in the menu or an ad is counted.
void WpRecommend::UpdateData() {
    WeaponManagerR* wm = GameR::weaponManager.get();
    const WeaponR* w = weapon(curGun);
    if (!wm || !w) return;
    // The offers (try it once, unlock it by ads) are for a gun not yet owned only.
    show("front/Watch", !w->active && curGun != GUNS::BOMB);
    if (w->active) {
        show("front/TryGun", false);
        const bool equipped = wm->CheckCurGunEquiped(curGun);
        show("front/Equiped", equipped);
        show("front/Equipe", !equipped);
        show("front/Mask", !equipped);
    } else {
        show("front/Equiped", false);
        show("front/Equipe", false);
        show("front/Mask", true);
        show("front/TryGun", true);
        if (engine::Object* l = child("front/TryGun/WatchCount"))
            if (auto* label = l->getComponent<engine::UiLabel>())
                label->text = GameStringR::Fill(StringZk::PlayGunOnce, "{0}", GUNS::name(curGun));
        if (engine::Object* l = child("front/TryGun/WatchedCount"))
            if (auto* label = l->getComponent<engine::UiLabel>())
                label->text = GameStringR::Fill(StringZk::WatchVideo, "{0}", 1);
    }
    // Row k shows gun k - 1: k = 3 reads gun 2 and addresses front/Guns/Gun3/. A row gets at most
    // one of its two marks, and neither while the gun is not owned.
    for (int k = 1; k <= kGunRows; ++k) {
        const WeaponR* row = weapon(k - 1);
        const bool owned = row && row->active;
        const bool equipped = owned && wm->CheckCurGunEquiped(k - 1);
        const std::string at = "front/Guns/Gun" + std::to_string(k) + "/";
        show(at + "btnEquip", owned && !equipped);
        show(at + "equiped", equipped);
    }
    if (wpName) wpName->text = w->name;
}

void WpRecommend::WpRecommendBtnResponse() {
    const std::string& name = BtnClick::btnname;
    if (name.starts_with("Gun")) {
        int n = 0;
        const char* first = name.data() + 3;
        const char* last = name.data() + name.size();
        // The whole rest of the name has to be a number: Gun3 gives n = 3 and so gun 2, while Gun
        // alone or Gun3x is dropped.
        auto [p, ec] = std::from_chars(first, last, n);
        // Only guns with a record: the rows stop at 8 though the names go to 12.
        if (ec != std::errc{} || p != last || n < 1 || n > 12 || !weapon(n - 1)) return;
        // Hides the picture of the old curGun; done after the assignment, it would hide the new
        // one and leave the old one showing.
        ShowWeapon(false);
        curGun = n - 1;
        ShowWeapon(true);
        UpdateData();
    } else if (name == "TryGun" || name == "Watch") {
        // No ad is played for a gun the player owns already.
        if (const WeaponR* w = weapon(curGun); !w || w->active || curGun == GUNS::BOMB) return;
        // The ad may end after this component is gone; the handle then yields null and the
        // callback does nothing.
        engine::Handle<WpRecommend> self(this);
        const bool trial = name == "TryGun";
        AdsManager::ShowRewardAds(
            [self, trial] {
                if (WpRecommend* w = self.get()) trial ? w->TryGun() : w->Reward();
            },
            -1, std::nullopt);
    } else if (name == "Equipe") {
        // In a level the panel closes with the gun in hand; in the menu it stays open and only its
        // buttons are redrawn.
        if (inLevel()) {
            if (PlayUI* p = PlayUI::playUIScript.get()) {
                p->SwitchWp(curGun);
                p->SetRecoWp();
            }
            Show(false, curGun);
        } else if (GameR::weaponManager) {
            GameR::weaponManager->EquipeGun(curGun);
            UpdateData();
        }
    } else if (name == "Get") {
        if (curGun != GUNS::BOMB) return;
        Show(false, curGun);
        // Adds to the clips in stock: 2 become 5.
        if (WeaponR* w = weapon(GUNS::BOMB)) w->setClips(w->clips + kGiftGrenades, false);
        RewardBombGeted(true);
        message("Get " + GUNS::name(curGun) + " Success!");
    } else if (name == "Close") {
        Show(false, curGun);
    }
}

// Does not look at ownership, so a trial can pass a gun that is still locked.
void WpRecommend::giveGun(int gun) {
    if (inLevel()) {
        if (PlayUI* p = PlayUI::playUIScript.get()) {
            p->SwitchWp(gun);
            p->SetRecoWp();
        }
    } else if (GameR::weaponManager) {
        GameR::weaponManager->EquipeGun(gun);
        if (PlayerR* p = PlayerR::profile.get()) p->setCurSelectedGun(gun);
    }
}

void WpRecommend::TryGun() {
    WeaponR* w = weapon(curGun);
    WeaponManagerR* wm = GameR::weaponManager.get();
    if (!w || !wm) return;
    w->tryGunWatchedAds += 1;
    // The selected gun of the same kind, main or sub, is noted before giveGun can replace it. One
    // that is not owned is passed over, so a second trial cannot put a lent gun into preMainGun,
    // and the owned one stays there.
    if (WeaponManagerR::CheckBMainGun(curGun)) {
        if (const WeaponR* m = wm->GetWeapon(wm->getCurSelectedMainGun()); m && m->active)
            preMainGun = wm->getCurSelectedMainGun();
    } else if (const WeaponR* s = wm->GetWeapon(wm->getCurSelectedSubGun()); s && s->active) {
        preSubGun = wm->getCurSelectedSubGun();
    }
    giveGun(curGun);
    Show(false, curGun);
    message("Try " + GUNS::name(curGun) + " Gun Once Success!");
}

void WpRecommend::Reward() {
    WeaponR* w = weapon(curGun);
    if (!w || w->active) return;  // owned meanwhile: there is nothing to unlock
    // Counts first and compares afterwards: with watchAds = 3 the count goes 1, 2, 3; the first
    // two ads only refresh the panel, and the third, no longer below 3, unlocks the gun.
    w->WatchedAds(w->WatchedAds() + 1);
    if (w->WatchedAds() < w->watchAds) {
        UpdateData();
        return;
    }
    w->setActive(true, false);
    giveGun(curGun);
    // Copied because closing runs code of other screens, and the message must name the gun just
    // unlocked.
    const int gun = curGun;
    Show(false, curGun);
    // The gun is the player's for good now, not lent for one battle.
    message(GameStringR::Fill(GameStringR::unlockGunSuccess, "$", GUNS::name(gun)));
}

// pick appends to wrAl without clearing it, so the list is emptied here, once. The second list is
// tried only after the first added nothing, so the two never mix.
int WeaponRecommend::getRecommendWeaponIndex() {
    wrAl.clear();
    int r = pick(WR1);
    if (r == -1) r = pick(WR2);
    return r;
}

// A gun listed twice is drawn twice as often as one listed once. A gun without a record is passed
// over like an owned one.
int WeaponRecommend::pick(const std::vector<int>& list) {
    for (int g : list)
        if (const WeaponR* w = weapon(g); w && !w->active) wrAl.push_back(g);
    if (wrAl.empty()) return -1;
    return wrAl[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(wrAl.size())))];
}

ZK_REGISTER_COMPONENT(WpRecommend)
