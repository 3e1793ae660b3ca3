// The game's waits on ads, on the real scenes: the level end, the pause
// screen's exit and the store's rewarded buttons go on once, whatever the ad
// networks do (answer, fail, never answer, answer late); nothing is asked of
// them before the consent steps end; the promotion overlay knows when the
// player is playing. Every time-out here is moved by the stand-ins' clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BridgeTest.h"
#include "bridge/AdsWL.h"
#include "bridge/GameZk.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"
#include "modes/GameManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/OverUI.h"
#include "screens/ShowMessage.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/SdkLoading.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/ad/InterstitialManager.h"

using platform::AdScenario;
using platform::ScriptedAnswer;
using Result = ZkSDK::Ad::InterstitialManager::ShowResult;

namespace {

constexpr float kFrame = 0.05f;
constexpr int kLevelCoins = 520;

ScriptedAnswer answer(ScriptedAnswer::Kind kind, double delay = 0.5) {
    ScriptedAnswer a;
    a.kind = kind;
    a.delay = delay;
    return a;
}

// Every full-screen and rewarded show of both networks answers as `show` says.
AdScenario showsAnswer(const ScriptedAnswer& show) {
    AdScenario s = AdScenario::Default();
    s.mobile.interstitialShow.attempts = s.video.interstitialShow.attempts = {show};
    s.mobile.rewardedShow.attempts = s.video.rewardedShow.attempts = {show};
    return s;
}

class AdHolds : public bridgetest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        engine::Device::setScreenSize(800, 480);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) advance(kFrame);
    }
    // The menu scene as a first start finds it: the SDK starts, the loading
    // screen closes, the first ads have loaded.
    void startMenu(const AdScenario& s) {
        useScenario(s);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("UI2"));
        run(5.5f);
        ASSERT_EQ(GameR::gameState, GameState::MENU);
    }
    // A level of map 1 from the menu, running.
    void startLevel(const AdScenario& s) {
        startMenu(s);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        run(1.0f);
        ASSERT_EQ(GameR::gameState, GameState::GAMEPLAY);
    }
    void tap(const std::string& button) {
        w().system<engine::UiSystem>().click(button);
        advance(kFrame);
    }
    // The level is won with the level's coins, as its mode manager ends it.
    void winLevel() {
        GameManagerR::rewardCoins = kLevelCoins;
        LevelState::over = true;
        LevelState::won = true;
        OverUI::overUIScript->ShowGameOver(0);
    }
    bool resultOpen() {
        const OverUI* over = OverUI::overUIScript.get();
        return over && over->qOver.get() && over->qOver->activeSelf();
    }
    bool overlayUp() {
        const ZkSDK::SdkLoading* o = ZkSDK::SdkLoading::Instance();
        return o && o->isShown();
    }
    ZkSDK::Ad::InterstitialManager& interstitials() {
        return *ZkSDK::SDKMgr::Instance().AdMgr()->InterstitialManager();
    }
    int savedCoins() { return SavePrefs::GetInt("P.coins", -1); }
    std::vector<std::string> loads() {
        std::vector<std::string> out = callsOf(mobileAds->record(), "load");
        for (const auto& c : callsOf(videoAds->record(), "load")) out.push_back(c);
        return out;
    }
};

// ---- The level end ----

struct LevelEndCase {
    const char* name;
    ScriptedAnswer show;
    float releasedAt;  // seconds after the ad was asked for
    Result result;
};

class LevelEndWaits : public AdHolds, public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(LevelEndWaits, TheResultPanelOpensOnceAtTheAdsEndOrTheOverlaysTimeOutAndPaysOnce) {
    const LevelEndCase& c = GetParam();
    startLevel(showsAnswer(c.show));
    const int before = PlayerRManager::player->coins();
    winLevel();
    run(OverUI::kOverDelay + kFrame);  // the title, then the ad is asked for
    ASSERT_EQ(callsOf(mobileAds->record(), "show interstitial").size(), 1u);
    EXPECT_TRUE(overlayUp());
    run(c.releasedAt - 2 * kFrame);
    EXPECT_FALSE(resultOpen()) << "not before the ad has ended or the wait is over";
    EXPECT_EQ(savedCoins(), before + kLevelCoins) << "saved with the level's end, before its ad";
    run(3 * kFrame);
    EXPECT_TRUE(resultOpen());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(interstitials().LastShowResult(), c.result);
    EXPECT_EQ(savedCoins(), before + kLevelCoins);
    run(10);  // a late answer of the ad changes nothing
    EXPECT_EQ(savedCoins(), before + kLevelCoins) << "paid once";
    EXPECT_TRUE(resultOpen());
    EXPECT_EQ(GameZk::gameState, GameStateZk::GAMEOVER);
}

const float kGiveUp = ZkSDK::SdkLoading::kCloseSeconds;

INSTANTIATE_TEST_SUITE_P(
    Shows, LevelEndWaits,
    ::testing::Values(LevelEndCase{"opens", answer(ScriptedAnswer::Kind::Fill, 0.5), 0.5f, Result::Shown},
                      LevelEndCase{"fails", answer(ScriptedAnswer::Kind::Fail, 1.0), 1.0f, Result::Failed},
                      LevelEndCase{"never", answer(ScriptedAnswer::Kind::Never), kGiveUp, Result::TimedOut},
                      LevelEndCase{"late", answer(ScriptedAnswer::Kind::Fill, 8.0), kGiveUp, Result::TimedOut}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The pause screen's exit ----

TEST_F(AdHolds, PauseExitLeavesForTheMenuWhenTheAdNeverAnswersAndTheOverlayIsModal) {
    // A promotion button the overlay lies over: the level's overlay draws it in the pause state.
    AdsWL::Server.clear();
    AdsWL::ParseWeaponsXml(
        "<game><id>1</id><ads><ad><package>com.zk.row</package><img>https://c/row.png</img>"
        "<filename>row.png</filename></ad></ads></game>");
    startLevel(showsAnswer(answer(ScriptedAnswer::Kind::Never)));
    tap("Pause");
    EXPECT_EQ(GameR::gameState, GameState::PAUSE);
    EXPECT_EQ(GameZk::gameState, GameStateZk::PAUSE);
    auto& ui = w().system<engine::UiSystem>();
    auto promoButton = [&]() -> const engine::GuiItem* {
        for (const auto& item : ui.guiItems())
            if (item.kind == engine::GuiItem::Kind::Button) return &item;
        return nullptr;
    };
    ASSERT_TRUE(promoButton());
    // A finger on the button where the last GUI pass drew it.
    auto fingerOnPromo = [&] {
        const engine::Vec2 at = promoButton()->rect.center();
        ui.tap({at.x, 480 - at.y});
        advance(kFrame);
        return android->openedUrls().size() + android->startedIntents().size();
    };
    ASSERT_EQ(fingerOnPromo(), 1u) << "on the pause screen the button opens its store page";

    tap("Exit");
    const double askedAt = platform::PackageThread::now();
    EXPECT_EQ(GameZk::gameState, GameStateZk::MENU);
    ASSERT_EQ(callsOf(mobileAds->record(), "show interstitial").size(), 1u);
    ASSERT_TRUE(overlayUp());
    EXPECT_THROW(ui.click("Exit"), engine::UiError) << "the overlay covers the pause screen";
    EXPECT_THROW(ui.clickGui(""), engine::UiError);
    ASSERT_TRUE(promoButton());
    EXPECT_EQ(fingerOnPromo(), 1u) << "beneath the overlay the tap goes nowhere";
    // The back key on the pause screen is its Exit too: asked again while the first waits.
    w().system<engine::InputSystem>().script().backKey();
    run(2 * kFrame);
    EXPECT_EQ(GameR::gameState, GameState::PAUSE) << "the exit still waits for its ad";

    while (GameR::gameState == GameState::PAUSE && platform::PackageThread::now() - askedAt < 2 * kGiveUp)
        advance(kFrame);
    EXPECT_NEAR(platform::PackageThread::now() - askedAt, kGiveUp, 2 * kFrame) << "the overlay's time-out let it go";
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(GameR::gameState, GameState::PROGRESS);
    ASSERT_TRUE(GameR::async);
    EXPECT_EQ(GameR::async->sceneName(), "UI2");
    run(5);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "UI2");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- The store's rewarded buttons ----

// The classic store's two rewarded buttons: the map tab's free coins (the
// reward interface's default) and the shop tab's watch-an-ad (the store's
// own reward continuation).
TEST_F(AdHolds, TheStoresRewardedButtonsGiveUpOnAHungAdAndPayOnceForAWatchedOne) {
    const std::pair<const char*, const char*> buttons[] = {{"TabMap", "FreeCoins"}, {"Shop", "WatchAdButton"}};
    startMenu(showsAnswer(answer(ScriptedAnswer::Kind::Never)));
    tap("Play");
    ASSERT_EQ(GameR::gameState, GameState::MAP);
    const int before = PlayerRManager::player->coins();

    for (const auto& [tab, button] : buttons) {
        SCOPED_TRACE(button);
        tap(tab);
        tap(button);
        ASSERT_TRUE(overlayUp());
        EXPECT_EQ(ZkSDK::SdkLoading::Instance()->text(), "Loading...");
        EXPECT_THROW(w().system<engine::UiSystem>().click("Weapon"), engine::UiError) << "the overlay covers the store";
        run(ZkSDK::SdkLoading::kTimeOutSeconds + 2 * kFrame);
        EXPECT_EQ(ZkSDK::SdkLoading::Instance()->text(), "Network Error");
        run(1);
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(PlayerRManager::player->coins(), before) << "nothing watched, nothing paid";
        tap("Weapon");  // the store answers again
        EXPECT_EQ(GameR::gameState, GameState::WEAPON);
    }

    // The next ads play to their end: each pays its 2000 coins once.
    useScenario(showsAnswer(answer(ScriptedAnswer::Kind::Fill, 0.5)));
    int paid = 0;
    for (const auto& [tab, button] : buttons) {
        SCOPED_TRACE(button);
        tap(tab);
        tap(button);
        run(4);
        EXPECT_FALSE(overlayUp());
        paid += 2000;
        EXPECT_EQ(PlayerRManager::player->coins(), before + paid);
    }
    run(10);
    EXPECT_EQ(PlayerRManager::player->coins(), before + paid);
}

// A rewarded ad whose show answers after the overlay gave up: the player may
// stay in the store, go back to the menu or start a level meanwhile; when the
// ad is watched it pays its 2000 coins once wherever the player is.
TEST_F(AdHolds, ARewardedAdThatOpensAfterTheWaitWasGivenUpPaysOnceWhereverThePlayerIs) {
    const char* moves[] = {"stays", "Back", "level"};
    for (const char* move : moves) {
        SCOPED_TRACE(move);
        restart();
        AdScenario s = AdScenario::Default();
        s.mobile.rewardedShow.attempts = s.video.rewardedShow.attempts = {answer(ScriptedAnswer::Kind::Fill, 8.0)};
        startMenu(s);
        tap("Play");
        tap("TabMap");
        const int before = PlayerRManager::player->coins();
        tap("FreeCoins");
        run(ZkSDK::SdkLoading::kCloseSeconds + 0.5f);
        ASSERT_FALSE(overlayUp()) << "the wait was given up";
        EXPECT_EQ(PlayerRManager::player->coins(), before);
        if (std::string(move) == "Back") {
            tap("Back");
            EXPECT_EQ(GameR::gameState, GameState::MENU);
        } else if (std::string(move) == "level") {
            ASSERT_TRUE(engine::SceneManager::loadSceneNow("map1"));
        }
        run(6);  // the ad opens at 8 s and is watched to its end
        ASSERT_EQ(callsOf(mobileAds->record(), "show rewarded").size() + callsOf(videoAds->record(), "show").size(),
                  1u);
        EXPECT_EQ(PlayerRManager::player->coins(), before + 2000);
        const ShowMessage* said = ShowMessage::msg.get();
        ASSERT_TRUE(said && said->guiText.get());
        EXPECT_EQ(said->guiText->text, "Get 2000 Coins.") << "the player is told";
        run(10);
        EXPECT_EQ(PlayerRManager::player->coins(), before + 2000) << "paid once";
        mobileAds->record().clearCalls();
        videoAds->record().clearCalls();
    }
}

// ---- Consent first ----

struct ConsentCase {
    const char* name;
    AdScenario scenario;
    float settles;  // seconds after the menu starts at which the consent steps end
    bool npa;       // the requests then ask for non-personalised ads
};

AdScenario eeaUser(const char* answerWord, double dialogSeconds) {
    AdScenario s = AdScenario::Default();
    s.consent.termsAccepted = false;
    s.consent.gdprApplies = true;
    s.consent.consentAnswer = answerWord;
    s.consent.delay = dialogSeconds;
    return s;
}
AdScenario slowNetworkStart() {
    AdScenario s = AdScenario::Default();
    s.mobile.start.attempts = {answer(ScriptedAnswer::Kind::Never)};
    return s;
}

class ConsentFirst : public AdHolds, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFirst, TheLevelEndAsksNothingBeforeTheConsentStepsEndAndEveryRequestCarriesTheAnswer) {
    const ConsentCase& c = GetParam();
    startLevel(c.scenario);
    winLevel();
    run(OverUI::kOverDelay + 2 * kFrame);
    EXPECT_TRUE(loads().empty()) << "no request while the consent steps run";
    EXPECT_TRUE(resultOpen()) << "no ad to wait for: the level end goes on";
    EXPECT_EQ(interstitials().LastShowResult(), Result::Failed);

    run(c.settles + 1.0f - 6.5f - OverUI::kOverDelay - 2 * kFrame);
    // The video network takes no consent extra: the mobile network's requests tell.
    const std::vector<std::string> sent = callsOf(mobileAds->record(), "load");
    ASSERT_GE(sent.size(), 3u) << "banner, interstitial and rewarded once the steps end";
    for (const std::string& load : sent) EXPECT_EQ(load.find("npa=1") != std::string::npos, c.npa) << load;
}

INSTANTIATE_TEST_SUITE_P(Users, ConsentFirst,
                         ::testing::Values(ConsentCase{"eea_declines", eeaUser("no", 20), 20.5f + 20, true},
                                           ConsentCase{"eea_accepts", eeaUser("yes", 20), 20.5f + 20, false},
                                           ConsentCase{"slow_network_start", slowNetworkStart(),
                                                       ZkSDK::Ad::AdMgr::kInitializeTimeOutSeconds, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The game's state reaches the promotion overlay ----

TEST_F(AdHolds, TheTimedPromotionNeverShowsInPlayAndShowsOnPause) {
    AdsWL::Server.clear();
    startLevel(AdScenario::Default());
    EXPECT_EQ(GameZk::gameState, GameStateZk::GAMEPLAY);
    AdsWL::ParseWeaponsXml(
        "<game><id>1</id><ads><ad><adtype>1</adtype><package>com.zk.full</package>"
        "<img>https://c/full.png</img><filename>full.png</filename></ad></ads></game>");
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
    AdsWL::gameWLManager.gameWLS[0].texture = engine::Texture::fromColor(engine::Color::white(), 16, 18);
    auto showing = [&] {
        advance(kFrame);
        for (const auto& item : w().system<engine::UiSystem>().guiItems())
            if (item.kind == engine::GuiItem::Kind::Texture && item.texture == AdsWL::gameWLManager.gameWLS[0].texture)
                return true;
        return false;
    };
    EXPECT_FALSE(showing()) << "in play";
    run(3);
    EXPECT_FALSE(showing());
    tap("Pause");
    EXPECT_TRUE(showing()) << "the pause screen may carry it";
    EXPECT_EQ(GameZk::gameState, GameStateZk::PAUSE);
}

}  // namespace
