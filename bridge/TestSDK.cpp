/*
 * Starts the SDK in a debug scene and maps button presses to single SDK calls, so that features
 * can be tried by hand. Scene data finds the handlers by the names bound here. The full-screen,
 * reward and banner buttons first log whether their manager has an ad loaded, then ask the SDK
 * facade to show one. A manager may be null, so it is tested before it is read.
 */
#include "bridge/TestSDK.h"

#include <memory>
#include <random>

#include "bridge/SDKImp.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/SceneManager.h"
#include "platform/mobileads/MobileAds.h"
#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/ad/BannerManager.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/analytics/Word.h"
#include "zksdk/selfads/SelfAdsMgr.h"

using engine::Log;
using ZkSDK::Analytics::boolText;

ZK_REGISTER_COMPONENT(TestSDK)

namespace {
// The SDK keeps its callback object for the process.
SDKImp& callbacks() {
    // Allocated and never deleted, so the address given to the SDK stays valid even while static
    // objects are destroyed at exit.
    static SDKImp* imp = new SDKImp;
    return *imp;
}
ZkSDK::Ad::AdMgr& ads() { return ZkSDK::Ad::AdMgr::Instance(); }
}  // namespace

void TestSDK::bind(engine::ClassBinder<TestSDK>& b) {
    b.field("txtResult", &TestSDK::txtResult);
    b.method("ShowSelfAds2", &TestSDK::ShowSelfAds2);
    b.method("ShowSelfAds", &TestSDK::ShowSelfAds);
    b.method("ShowMoreSelfAds", &TestSDK::ShowMoreSelfAds);
    b.method("ShowSelfAdMarket", &TestSDK::ShowSelfAdMarket);
    b.method("ShowFullads", &TestSDK::ShowFullads);
    b.method("ShowReward", &TestSDK::ShowReward);
    b.method("ShowBanner", &TestSDK::ShowBanner);
    b.method("HideBanner", &TestSDK::HideBanner);
    b.method("GDPR", &TestSDK::GDPR);
    b.method("ShowPrivacy", &TestSDK::ShowPrivacy);
    b.method("GDPRAccpet", &TestSDK::GDPRAccpet);
    b.method("EnableEvent", &TestSDK::EnableEvent);
    b.method("DisableEvent", &TestSDK::DisableEvent);
    b.method("EnableMediationTestSuite", &TestSDK::EnableMediationTestSuite);
    b.method("RemoveAds", &TestSDK::RemoveAds);
    b.method("LoadPlayScene", &TestSDK::LoadPlayScene);
    b.method("LoadMenuScene", &TestSDK::LoadMenuScene);
}

void TestSDK::onStart() {
    // The SDK is started before its interstitial manager is asked for. If there is no manager yet,
    // the time line is left out.
    ZkSDK::SDKMgr::Instance().InitSDK(&callbacks(), true, platform::AdSize::Banner(), platform::AdPosition::Bottom);
    if (auto* m = ads().InterstitialManager()) Log::infof("Interstitial LastCloseAdTime: ", m->LastCloseAdTime());
}

void TestSDK::ShowSelfAds2() {
    auto& selfAds = ZkSDK::SelfAds::SelfAdsMgr::Instance();
    // The two requests differ only in position, which shows how the SDK treats a second icon under
    // the same parent.
    selfAds.ShowSelfAdIcon({100, 100, 0}, txtResult.get(), {1, 1, 1}, 10);
    selfAds.ShowSelfAdIcon({200, 200, 0}, txtResult.get(), {1, 1, 1}, 10);
}

void TestSDK::ShowMoreSelfAds() {
    std::random_device source;
    // The distribution includes both ends, so it gives 0 or 1 with equal odds: about half of the
    // presses ask for the panel with its exit button, the rest without.
    ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowMoreSelfAd(std::uniform_int_distribution<int>(0, 1)(source) == 1, 10);
}

void TestSDK::ShowSelfAdMarket() { ZkSDK::SelfAds::SelfAdsMgr::Instance().OpenSelfAdMarket(); }

void TestSDK::ShowFullads() {
    auto* m = ads().InterstitialManager();
    // A missing manager is logged as not loaded. The request below goes out whatever this line
    // says, so the path without a loaded ad can be tried too.
    Log::info("Interstitial IsLoaded: " + std::string(boolText(m && m->IsLoaded())));
    ZkSDK::SDKMgr::Instance().ShowInterstitial("fu", [] {});
}

void TestSDK::ShowReward() {
    auto* m = ads().RewardManager();
    Log::info("Reward IsLoaded: " + std::string(boolText(m && m->IsLoaded())));
    // The reward callback captures nothing of this component, so it can still run after the scene
    // has gone.
    ZkSDK::SDKMgr::Instance().ShowReward([] { Log::info("Reward Get Item"); }, "over", "Network Error");
}

void TestSDK::ShowBanner() {
    auto* m = ads().BannerManager();
    Log::info("Banner IsLoaded: " + std::string(boolText(m && m->IsLoaded())));
    ZkSDK::SDKMgr::Instance().ShowBanner("top");
}

void TestSDK::HideBanner() { ZkSDK::SDKMgr::Instance().HideBanner(); }
void TestSDK::GDPR() { ZkSDK::SDKMgr::ShowGDPRConsentDialogAndWait1(); }
void TestSDK::ShowPrivacy() { ZkSDK::SDKMgr::ShowPrivacy(); }
// Changes no consent setting; the answer passed in is only logged.
void TestSDK::GDPRAccpet(bool result) { Log::info("GDPRAccpet Result: " + std::string(boolText(result))); }
void TestSDK::EnableEvent() { ZkSDK::Analytics::Analytics::SetIsEnableAnalytics(true); }
void TestSDK::DisableEvent() { ZkSDK::Analytics::Analytics::SetIsEnableAnalytics(false); }
void TestSDK::EnableMediationTestSuite() {
    if (!platform::MobileAdsClient::current()->openMediationTestSuite())
        Log::info("EnableMediationTestSuite: the mobile-ad package has no mediation test suite");
}
void TestSDK::RemoveAds() { ads().SetRemoveAds(); }
// Scenes are loaded by index, so these two buttons depend on the order of the scene list.
void TestSDK::LoadPlayScene() { engine::SceneManager::loadSceneAsync(1); }
void TestSDK::LoadMenuScene() { engine::SceneManager::loadSceneAsync(0); }
