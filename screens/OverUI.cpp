#include "screens/OverUI.h"
#include "game/LevelState.h"

#include "bridge/AdsManager.h"
#include "bridge/GameManager.h"
#include "bridge/GameZk.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameState.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/MapManagerR.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "screens/BtnClick.h"
#include "screens/ModeCounters.h"
#include "screens/PlayRateKor1.h"
#include "screens/PlayUI.h"
#include "screens/QDT.h"
#include "screens/SceneLoadBar.h"
#include "screens/ScreenUi.h"
#include "screens/WpRecommend.h"
#include "zksdk/selfads/SelfAdsMgr.h"

using namespace engine::literals;

engine::Handle<OverUI> OverUI::overUIScript;
std::string OverUI::LScene = "UI2";
int OverUI::playCount = 0;

ZK_PROCESS_STATE_VALUES(OverUI, OverUI::overUIScript, OverUI::LScene, OverUI::playCount);

namespace {

constexpr engine::Color kWinColor{0, 1, 0, 1};
constexpr engine::Color kTimeUpColor{1, 0, 0, 1};
constexpr engine::Color kFailColor{0.5f, 0.5f, 0.5f, 1};
constexpr float kStarInterval = 1;   // seconds between the stars
constexpr int kRateDialogLimit = 2;  // the rate dialog opens while it has been shown at most this often
constexpr engine::Vec3 kPromoPosition{-560, -100, 0};
constexpr engine::Vec3 kPromoScale{1.5f, 1.5f, 1.5f};
constexpr float kPromoRefresh = 10;

using screenui::setText;
using screenui::show;

int curMode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::MixedMode; }
int mapIndex() { return GameR::mapManager ? GameR::mapManager->curMapIndex1 - 1 : 0; }

GameSoundResPlayR* sounds() { return GameSoundResPlayR::gameSoundResPlayR.get(); }

// A gun the player only tried gives way to the owned gun of its slot.
void returnLentGuns() {
    WeaponManagerR* wm = GameR::weaponManager.get();
    PlayerR* player = PlayerR::profile.get();
    if (!wm || !player) return;
    if (WeaponR* sub = wm->GetWeapon(wm->getCurSelectedSubGun()); sub && !sub->active) {
        sub->tryGunWatchedAds = 0;
        wm->EquipeGun(WpRecommend::preSubGun);
        player->setCurSelectedGun(WpRecommend::preSubGun);
    }
    if (WeaponR* main = wm->GetWeapon(wm->getCurSelectedMainGun()); main && !main->active) {
        main->tryGunWatchedAds = 0;
        wm->EquipeGun(WpRecommend::preMainGun);
        player->setCurSelectedGun(wm->getCurSelectedSubGun());
    }
}

// A won level of a mode with levels unlocks the next one.
void unlockNextLevel(int mode, engine::Handle<engine::Object> levelObj, engine::Handle<engine::Object> nextLevelBtn,
                     engine::Handle<engine::UiLabel> level) {
    ModeManagerR* mm = GameR::modeManager.get();
    if (mode == GameMode::ZombieMode) {
        if (const int* chosen = ModeCounters::CurSelectLevel(mode); mm && *chosen >= mm->zombieModeLevel())
            mm->SetZombieModeLevel(*chosen + 1);
        return;
    }
    if (mode != GameMode::SniperMode && mode != GameMode::HostageRescue && mode != GameMode::BreakBomb) {
        show(levelObj, false);
        show(nextLevelBtn, false);
        return;
    }
    const int m = mapIndex();
    const int chosen = *ModeCounters::CurSelectLevel(mode);
    if (mm) {
        if (mode == GameMode::SniperMode) {
            const int l = mm->getSniperModeLevel(m);
            if (chosen >= l) mm->setSniperModeLevel(m, l + 1);
        } else if (mode == GameMode::HostageRescue) {
            const int l = mm->getHostageRescueModeLevel(m);
            if (chosen >= l) mm->setHostageRescueModeLevel(m, l + 1);
        } else {
            const int l = mm->getBombBreakModeLevel(m);
            if (chosen >= l) mm->setBombBreakModeLevel(m, l + 1);
        }
    }
    show(levelObj, true);
    setText(level, "L" + std::to_string(chosen));
    show(nextLevelBtn, true);
}

// One owned item loses a use; used up, one fewer is owned.
void wear(PropR* item, const char* label) {
    if (!item || item->count <= 0) return;
    item->setDamage(item->damage - 1, false);
    if (item->damage <= 0) item->setCount(item->count - 1, false);
    engine::Log::infof(label, item->damage);
}

// Stars by the level's accuracy: three above 0.7, two above 0.5, else one.
// In hostage rescue and break-bomb a level won without a hit gives three.
int starsFor(int mode) {
    const PlayerR* p = PlayerR::profile.get();
    if (!p) return 1;
    const bool noHitCounts = mode == GameMode::HostageRescue || mode == GameMode::BreakBomb;
    if (noHitCounts && p->shoothited == 0) return 3;
    const float a = static_cast<float>(p->shoothited) / static_cast<float>(p->shootCount);  // 0/0 gives one star
    if (a > 0.7f) return 3;
    if (a > 0.5f) return 2;
    return 1;
}

// Whether a won level of the mode raises its level number.
bool raisesLevel(int mode) { return ModeCounters::CurSelectLevel(mode) != nullptr; }

}  // namespace

void OverUI::bind(engine::ClassBinder<OverUI>& b) {
    b.field("qOver", &OverUI::qOver);
    b.field("kills", &OverUI::kills);
    b.field("headShots", &OverUI::headShots);
    b.field("time", &OverUI::time);
    b.field("reward", &OverUI::reward);
    b.field("levelObj", &OverUI::levelObj);
    b.field("level", &OverUI::level);
    b.field("nextLevelBtn", &OverUI::nextLevelBtn);
    b.field("result", &OverUI::result);
    b.field("mode", &OverUI::mode);
    b.field("go1", &OverUI::go1);
    b.field("go2", &OverUI::go2);
    b.field("go3", &OverUI::go3);
    b.field("starsParent", &OverUI::starsParent);
    b.field("stars", &OverUI::stars);
    b.field("starBg", &OverUI::starBg);
    b.field("slider", &OverUI::slider);
    b.method("ResponseQOverBtn", &OverUI::ResponseQOverBtn);
    b.method("ShowOverDelay", &OverUI::ShowOverDelay);
    b.method("ShowQOver", &OverUI::ShowQOver);
    b.method("star1", &OverUI::star1);
    b.method("star2", &OverUI::star2);
    b.method("star3", &OverUI::star3);
    b.method("ShowCBtn", &OverUI::ShowCBtn);
    b.method("CompleteSlider", &OverUI::CompleteSlider);
}

void OverUI::onCreate() {
    overUIScript = this;
    LScene = GameR::menuScene;  // back to the screen set the level was started from
}

void OverUI::onStart() { show(qOver, false); }

void OverUI::ClearGameOver() {
    bGameOver_ = false;
    bWin_ = false;
    bSettled_ = false;
    starsWon_ = 0;
}

void OverUI::ShowGameOver(int reason) {
    if (bGameOver_) return;
    bGameOver_ = true;
    // The end's own writes (the finished game, the next level, the wear, the
    // level's coins and tallies) land in one save.
    SavePrefs::Transaction end;
    // The result is the one of this moment: a late kill cannot turn it.
    bWin_ = LevelState::won;
    returnLentGuns();
    GameR::gameState = GameState::QGAMEOVER;

    const bool bWin = bWin_;
    engine::UiLabel* title = result.get();
    if (bWin) {
        if (title) {
            title->text = "YOU WIN!";
            title->color = kWinColor;
        }
        unlockNextLevel(curMode(), levelObj, nextLevelBtn, level);
    } else {
        if (title) {
            const bool timeUp = reason == kReasonTimeUp;
            title->text = timeUp ? "TIME UP" : "YOU FAIL";
            title->color = timeUp ? kTimeUpColor : kFailColor;
        }
        show(nextLevelBtn, false);
    }

    if (PropManagerR* props = GameR::propManager.get()) {
        wear(props->getCurSelectedArmor(), "armor.getDamage():");
        wear(props->getCurSelectedGloves(), "gloves.getDamage():");
    }
    // The level's coins and tallies are booked with the finished game, before
    // any ad: a player who closes the game during the ad keeps the reward of
    // a game that counts as played.
    settleResult();

    if (QDT* q = QDT::qdt.get()) q->ShowResult(true, bWin);
    if (PlayUI* ui = PlayUI::playUIScript.get()) ui->ShowPlay(false);
    invoke("ShowOverDelay"_name, kOverDelay);
}

void OverUI::ShowOverDelay() {
    AdsManager::ShowBanner();
    engine::Handle<OverUI> self(this);
    GameManager::GameOver([self] {
        if (OverUI* o = self.get()) o->ShowQOver();
    });
}

void OverUI::settleResult() {
    if (bSettled_) return;
    bSettled_ = true;
    // The level's coins and its statistics land in one save.
    SavePrefs::Transaction payment;
    PlayerR* player = PlayerR::profile.get();
    if (player) player->PlayCount(player->PlayCount() + 1);

    const int mode = curMode();
    // The sniper counter holds the last sniper level's kills until the next
    // one starts, so only a sniper level adds it to the lifetime total.
    if (player && mode == GameMode::SniperMode) player->addKillCount(LevelState::tally.kills);

    const std::optional<ModeCounters> c = ModeCounters::Of(mode);
    if (!c) return;  // the mixed mode pays and counts nothing
    if (player) player->setCoins(player->getCoins() + LevelState::tally.rewardCoins);

    const bool bWin = bWin_;
    if (mode == GameMode::CompetitiveMode && player) player->setCTJ(bWin, c->kills, c->headshots);
    if (mode == GameMode::KnifeMode && player) player->setKTJ(bWin, c->kills, c->headshots);
    if (mode == GameMode::EliteMode && player) player->setETJ(false, c->kills, c->headshots);
    if (!bWin) return;

    const bool awardsStars = mode == GameMode::CompetitiveMode || mode == GameMode::KnifeMode ||
                             mode == GameMode::ZombieMode || mode == GameMode::HostageRescue ||
                             mode == GameMode::BreakBomb;
    if (awardsStars) starsWon_ = starsFor(mode);
    int* chosen = ModeCounters::CurSelectLevel(mode);
    const bool savesStars =
        mode == GameMode::ZombieMode || mode == GameMode::HostageRescue || mode == GameMode::BreakBomb;
    if (savesStars && chosen && GameR::modeManager) {
        ModeManagerR& mm = *GameR::modeManager;
        if (mm.getStars(mode, mapIndex(), *chosen) < starsWon_) mm.setStars(mode, mapIndex(), *chosen, starsWon_);
    }
    if (chosen) *chosen += 1;
}

void OverUI::ShowQOver() {
    // The result shows once; a continuation that comes after the player
    // left for the menu only books what was not booked yet.
    const bool leaving = GameR::gameState == GameState::PROGRESS;
    const int mode = curMode();
    const std::optional<ModeCounters> c = ModeCounters::Of(mode);
    const int* chosen = ModeCounters::CurSelectLevel(mode);
    // The level shown is the one just played, before a win raises it.
    const int played = chosen ? *chosen - (bSettled_ && bWin_ && raisesLevel(mode) ? 1 : 0) : 0;
    settleResult();
    if (leaving) return;

    if (QDT* q = QDT::qdt.get()) q->ShowResult(false, false);
    ++playCount;
    btnEnable = false;
    ClearAllStars();
    LevelRules::current().ClearEffects();
    show(qOver, true);
    if (engine::UiProgressBar* bar = slider.get()) bar->object().setActive(false);

    const bool bWin = bWin_;
    show(starBg, bWin);
    if (GameSoundResPlayR* s = sounds()) bWin ? s->PlayWin() : s->PlayLost();

    if (c) {
        setText(kills, std::to_string(c->kills));
        setText(headShots, std::to_string(c->headshots));
        setText(time, std::to_string(static_cast<int>(engine::Time::time() - static_cast<double>(c->playTime))));
        setText(reward, std::to_string(LevelState::tally.rewardCoins));
        const bool hasLevel = chosen != nullptr;
        show(levelObj, hasLevel);
        if (hasLevel) setText(level, (mode == GameMode::ZombieMode ? "L:" : "L") + std::to_string(played));
        static constexpr const char* kStars[] = {"star1", "star2", "star3"};
        for (int i = 0; i < starsWon_ && i < 3; ++i) {
            invoke(kStars[i], kStarInterval * static_cast<float>(i + 1));
            invoke("ShowCBtn"_name, kStarInterval * static_cast<float>(i + 1));
        }
    }
    ShowRateDelay();
    if (engine::Object* panel = qOver.get())
        if (engine::Object* canvas = panel->findChild("Canvas"))
            ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowSelfAdIcon(kPromoPosition, canvas, kPromoScale, kPromoRefresh);
}

void OverUI::ShowRateDelay() {
    PlayerR* p = PlayerR::profile.get();
    if (!p || p->rateCount > kRateDialogLimit || !bWin_) return;
    if (p->PlayCount() != 3 && p->PlayCount() != 6) return;
    if (PlayRateKor1* rate = PlayRateKor1::playRateScript.get()) rate->ShowPlayRate();
    p->AddRateCount();
}

void OverUI::ClearAllStars() {
    for (const auto& s : stars) show(s, false);
}

void OverUI::showStar(int i) {
    if (i >= 0 && i < static_cast<int>(stars.size())) show(stars[static_cast<std::size_t>(i)], true);
}

void OverUI::ResponseQOverBtn() {
    if (GameR::gameState == GameState::PROGRESS) return;
    const std::string& name = BtnClick::btnname;
    if (name == "RestartBtn") {
        AdsManager::HideBanner();
        Restart();
    } else if (name == "NextLevelBtn") {
        AdsManager::HideBanner();
        Next();
    } else if (name == "MenuBtn") {
        // Leaving before the result panel (the back key during the title or
        // the ad) still books the level's result first.
        settleResult();
        cancelInvoke("ShowOverDelay"_name);
        AdsManager::ShowBanner();
        ClearAllStars();
        GameManager::SetGameState(GameStateZk::MENU);
        SceneLoadBar::StartLoad(LScene);
        ShowProgressUI();
    } else if (name == "MoreBtn") {
        AdsManager::ShowFullAds();
    } else if (name == "ShareBtn") {
        GameManager::ShareOther();
    } else if (name == "RateBtn") {
        GameManager::RateGame();
    } else if (name == "RankBtn") {
        GameManager::ShowLeaderboardsRequested();
    } else if (name == "Game1") {
        GameManager::OpenDownload(kOtherGamePackage);
    }
}

namespace {
void reloadLevelScene() {
    const int index = engine::SceneManager::activeSceneBuildIndex();
    if (index >= 0) engine::SceneManager::loadScene(index);
    else engine::SceneManager::reloadActiveScene();  // a scene outside the build list
}
}  // namespace

void OverUI::Restart() {
    if (PlayerR* p = PlayerR::profile.get()) p->setBlood(PlayerR::kFullHealth);
    show(qOver, false);
    // The result raised the level number; a restart plays the same level.
    // The zombie mode's is kept, so a restart after a zombie win plays the next one.
    const int mode = curMode();
    if (bWin_ && (mode == GameMode::BreakBomb || mode == GameMode::HostageRescue || mode == GameMode::SniperMode))
        *ModeCounters::CurSelectLevel(mode) -= 1;
    reloadLevelScene();
}

void OverUI::Next() {
    if (PlayerR* p = PlayerR::profile.get()) p->setBlood(PlayerR::kFullHealth);
    show(qOver, false);
    reloadLevelScene();
}

void OverUI::ShowProgressUI() {
    GameR::gameState = GameState::PROGRESS;
    if (engine::UiProgressBar* bar = slider.get()) bar->object().setActive(true);
}

void OverUI::onGui() {
    if (GameR::gameState != GameState::PROGRESS) return;
    SceneLoadBar::Follow(*this, slider.get());
}

void OverUI::CompleteSlider() { SceneLoadBar::CompleteSlider(); }

ZK_REGISTER_COMPONENT(OverUI)
