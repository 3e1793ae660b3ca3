/*
 * Checks the start-up of the SDK and the calls the game makes through its facade. The fixture's
 * start() hands a recording game object to InitSDK, and the tests then read the outcome from state
 * shared by the whole process: the log, the analytics event list, the preferences and the scripted
 * Android host. That state outlives one start, so a test that starts several times opens a new
 * engine::World and clears what the earlier start left. Results arriving on the network thread
 * reach the game only once frame() has run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "SdkTest.h"
#include "engine/prefs/Prefs.h"
#include "zksdk/FireBaseMgr.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/selfads/SelfAdsMgr.h"
#include "zksdk/tools/MainThreadDispatcher.h"

using ZkSDK::SDKMgr;
using ZkSDK::Analytics::Analytics;
using ZkSDK::Config::SDKConfig;
using Names = std::vector<std::string>;

namespace {

// Stands in for the game as receiver of the remote config. It counts deliveries and keeps the
// address it was given, so a test can tell both that the call came and which object it carried.
class RecordingSDK : public ZkSDK::ISDK {
public:
    void FetchRemoteConfigSuccess(ZkSDK::RemoteConfig::FireBaseRemoteConfig& config) override {
        ++fetched;
        last = &config;
    }
    int fetched = 0;
    ZkSDK::RemoteConfig::FireBaseRemoteConfig* last = nullptr;
};

class Facade : public sdktest::SdkTest {
protected:
    // InitSDK gets the address of the fixture's member, so the game object stays valid for the
    // whole test body.
    void start() { SDKMgr::Instance().InitSDK(&game, true, platform::AdSize::Banner(), platform::AdPosition::Bottom); }
    RecordingSDK game;
};

TEST_F(Facade, TheConfigurationFileSetsTestModeAndLogging) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nullopt: no file
        bool isTest;
        bool logging;
        const char* line;
        Names events;
    };
    const Names ok = {"InitSDK", "InitSDK_InitSDKFirst", "InitSDK_InitAppConfig", "InitSDK_InitAppConfig_Success"};
    // The failing rows share this list: an absent file, broken JSON and a member of the wrong type
    // end in the same event. Only the log line tells some of the causes apart.
    const Names failed = {"InitSDK", "InitSDK_InitSDKFirst", "InitSDK_InitAppConfig",
                          "InitSDK_InitAppConfig_Failed_ConfigFileIsNull"};
    // A rejected file changes neither setting: the failing rows keep test mode false and logging
    // true, the values set before the start, even where the text holds a valid true. A readable
    // file that lacks the members counts as false for both, so "members absent" turns logging off.
    const std::vector<Case> cases = {
        {"on", R"({"IsTestAd": true, "LogEnable": true})", true, true, "ZkSDK: 正在使用测试广告", ok},
        {"off", R"({"IsTestAd": false, "LogEnable": false})", false, false, "ZkSDK: 正在使用正式广告", ok},
        {"members absent", R"({"Other": 1})", false, false, "ZkSDK: 正在使用正式广告", ok},
        {"missing", std::nullopt, false, true, "ZkSDK: AppConfig is null", failed},
        {"malformed", R"({"IsTestAd": tru)", false, true, "ZkSDK: AppConfig is null", failed},
        {"not an object", "[true]", false, true, "ZkSDK: AppConfig is null", failed},
        {"wrong type", R"({"IsTestAd": "yes"})", false, true, "ZkSDK: AppConfig is null", failed},
        {"a key twice, warned why", R"({"IsTestAd": true, "IsTestAd": false})", false, true,
         "ZkSDK: appConfig.json: IsTestAd: duplicate key", failed},
        {"a number for a flag, warned why", R"({"LogEnable": 1e39})", false, true,
         "ZkSDK: appConfig.json: LogEnable: expects true or false, got 1e+39", failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World fresh;  // a new process: a new facade
        // The first start stores a mark in the preferences. If it survived into the next row,
        // InitSDK_InitSDKFirst would be missing there and the later names would move up by one.
        engine::Prefs::deleteAll();
        Analytics::DiscardHeldBack();
        SDKConfig::IsTest = false;
        engine::Log::setEnabled(true);
        log.clear();
        // Removed before the optional write, so the row without a file does not find the one its
        // predecessor wrote.
        std::filesystem::remove(dir / "assets" / "appConfig.json");
        if (c.file) writeAsset("appConfig.json", *c.file);

        start();
        EXPECT_EQ(SDKConfig::IsTest, c.isTest);
        EXPECT_EQ(engine::Log::enabled(), c.logging);
        EXPECT_TRUE(log.contains(c.line));
        // The ad layer's start-up reports after these.
        auto events = Analytics::EventList();
        // Only the leading events are compared. A list that is too short is not padded, so a start
        // that stopped early still fails the check.
        if (events.size() > c.events.size()) events.resize(c.events.size());
        EXPECT_EQ(events, c.events);
    }
    // The log switch belongs to the process and the rows change it, so it is put back on for the
    // tests that follow.
    engine::Log::setEnabled(true);
}

TEST_F(Facade, ASecondStartChangesNothing) {
    writeAsset("appConfig.json", R"({"IsTestAd": true, "LogEnable": true})");
    start();
    ZkSDK::Ad::AdMgr* ads = SDKMgr::Instance().AdMgr();
    ASSERT_NE(ads, nullptr);
    Names events = Analytics::EventList();
    log.clear();
    // Set against the file, which says true: a second reading would show by turning the flag back
    // on.
    SDKConfig::IsTest = false;

    start();
    EXPECT_EQ(Analytics::EventList(), events);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(SDKConfig::IsTest) << "the file is read once per process";
    EXPECT_EQ(SDKMgr::Instance().AdMgr(), ads);
}

TEST_F(Facade, OnlyTheFirstStartOfAnInstallationIsMarked) {
    {
        engine::World first;  // the first start of this installation
        EXPECT_TRUE(SDKMgr::Instance().IsInitSDKFirst());
        start();
        // The stored mark is 0; the default of -1 would show that nothing had been written.
        EXPECT_EQ(engine::Prefs::getInt("InitSDKFirst", -1), 0);
        EXPECT_FALSE(SDKMgr::Instance().IsInitSDKFirst());
        EXPECT_EQ(Analytics::EventList()[1], "InitSDK_InitSDKFirst");
    }
    engine::World later;  // the next start
    // The events of the first start would otherwise still be in the list and be counted as
    // belonging to this one. The preferences are kept on purpose, since they make this a later
    // start of the same installation.
    Analytics::DiscardHeldBack();
    start();
    Names events = Analytics::EventList();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "InitSDK");
    EXPECT_EQ(std::count(events.begin(), events.end(), "InitSDK_InitSDKFirst"), 0);
}

TEST_F(Facade, StartUpMakesTheDispatcherAndTheSingletonsItHandsOn) {
    start();
    SDKMgr& sdk = SDKMgr::Instance();
    EXPECT_EQ(sdk.object().name(), "SDKMgr");
    EXPECT_TRUE(sdk.object().scene()->keepAlive);
    // Compared by address: the facade hands on the singleton itself, not a second instance.
    EXPECT_EQ(sdk.FireBaseMgr, &ZkSDK::FireBaseMgr::Instance());
    ASSERT_TRUE(sdk.SelfAdsMgr);
    EXPECT_EQ(sdk.SelfAdsMgr->object().name(), "SelfAdsMgr");
    EXPECT_EQ(sdk.AdMgr()->object().name(), "AdMgr");
    EXPECT_NE(world.find("MainThreadExecuter"), nullptr);
}

// There is no start() here, so the requests find no ad manager. The game must not be left waiting:
// the continuation and the reward callback have run by the time the counters are read, and null
// callbacks are accepted.
TEST_F(Facade, AdRequestsWithoutAManagerContinueAtOnce) {
    SDKMgr& sdk = SDKMgr::Instance();
    int next = 0, reward = 0;
    sdk.ShowInterstitial("LevelEnd", [&] { ++next; });
    sdk.ShowReward([&] { ++reward; }, "", "Network Error");
    sdk.ShowReward(nullptr, "", "Network Error");
    sdk.ShowInterstitial("LevelEnd", nullptr);
    sdk.ShowBanner("Menu");
    sdk.HideBanner();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(reward, 1);
}

TEST_F(Facade, OnlyASuccessfulRemoteFetchReachesTheGame) {
    start();
    auto handler = SDKMgr::Instance().RemoteConfigFetchHandler();
    // Status 0 is the success; 1 and 2 stand for the outcomes that must not be delivered. Each
    // gets its own frame, so a delivery queued by mistake would have arrived before the count is
    // checked.
    for (int status : {1, 2}) {
        onNetworkThread([&] { handler(status); });
        frame();
    }
    EXPECT_EQ(game.fetched, 0);
    EXPECT_FALSE(log.containsPart("Firebase: RemoteSelfGamesConfig:"));

    onNetworkThread([&] { handler(0); });
    EXPECT_EQ(game.fetched, 0) << "handled on the main thread in the next frame";
    frame();
    EXPECT_EQ(game.fetched, 1);
    EXPECT_EQ(game.last, &ZkSDK::FireBaseMgr::Instance().FireBaseRemoteConfig);
    EXPECT_TRUE(log.contains("Firebase: RemoteSelfGamesConfig:"));
}

TEST_F(Facade, StoreRateAndShareAreLoggedOpenedAndReported) {
    // Made by hand because this test does not call start().
    ZkSDK::Tools::MainThreadDispatcher::Instance();
    servicesInitialised(true);
    // With the store app present, rating and opening a page each start an intent; with the share
    // chooser that makes three. Without it, the two store calls would go out as opened URLs
    // instead.
    android->installApp("com.android.vending");
    SDKMgr::Rate("com.zk.sniper");
    SDKMgr::OpenGooglePlay("com.zk.other");
    SDKMgr::ShareOther("com.zk.sniper");
    frame();
    EXPECT_TRUE(log.contains("Rate: com.zk.sniper"));
    EXPECT_TRUE(log.contains("OpenGooglePlay: com.zk.other"));
    EXPECT_TRUE(log.contains("ShareOther: com.zk.sniper"));
    EXPECT_EQ(android->startedIntents().size(), 3u);
    // Dots in the package become underscores in the event name: com.zk.sniper is reported as
    // com_zk_sniper.
    EXPECT_EQ(clientEvents(), (Names{"Other_Rate_com_zk_sniper", "Other_OpenGooglePlay_com_zk_other",
                                     "Other_ShareOther_com_zk_sniper"}));
}

TEST_F(Facade, PrivacyOpensThePageOutsideTheEU) {
    {
        engine::World outside;
        SDKMgr::ShowPrivacy();
        EXPECT_EQ(android->openedUrls(), (Names{SDKConfig::Url_Privacy}));
    }
    engine::Prefs::setInt("EU", 1);
    engine::World inside;
    SDKMgr::ShowPrivacy();
    // The one URL was opened by the call outside the EU; the second call adds none.
    EXPECT_EQ(android->openedUrls().size(), 1u) << "EU users get the consent dialog instead";
}

TEST_F(Facade, TheConsentAnswerOfTheSettingsPathIsStored) {
    // The log reports Npa, the opposite of the answer: refusing gives "Npa: True" and stores 0.
    // The default of -1 below tells a stored refusal from no answer at all.
    SDKMgr::GDPRAccpet(false);
    EXPECT_TRUE(log.contains("GDPRAccpet Result: False"));
    EXPECT_TRUE(log.contains("AD: Set Npa: True"));
    EXPECT_EQ(engine::Prefs::getInt("EU_AcceptPersonalizedAds", -1), 0);
    EXPECT_FALSE(ZkSDK::Ad::AdMgr::Instance().IsEUAccpetPersonalizedAds());
}

}  // namespace
