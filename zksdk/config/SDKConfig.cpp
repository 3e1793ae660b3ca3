/*
 * Supplies the ad units, game id, package name and app id, each as a pair of test and release
 * values. Every getter goes through one helper that reads the test flag at the moment of the call,
 * so changing the flag affects later reads but not strings already handed out.
 */
#include "zksdk/config/SDKConfig.h"

#include "engine/core/ProcessState.h"

namespace ZkSDK::Config {

// IsTest is defined in the header.
ZK_PROCESS_STATE(SDKConfig) { SDKConfig::IsTest = false; }

// The network's sample units serve test ads to anyone; the maker's own units
// are the release values. These are the project's configuration values.
namespace {
// One sample unit serves all three numbered ids of its kind, so in a test build BannerID1,
// BannerID2 and BannerID3 are equal.
constexpr const char* kSampleBanner = "sample-mobile-ads/banner";
constexpr const char* kSampleInterstitial = "sample-mobile-ads/interstitial";
constexpr const char* kSampleRewarded = "sample-mobile-ads/rewarded";

// The test value comes first; swapping the arguments would still compile. As IsTest starts as
// false, a read before start-up sets it gives the release value.
std::string pick(const char* test, const char* release) { return SDKConfig::IsTest ? test : release; }
}  // namespace

std::string SDKConfig::BannerID1() { return pick(kSampleBanner, "zk-mobile-ads/banner-1"); }
// The empty release value means that this slot exists in test builds only.
std::string SDKConfig::BannerID2() { return pick(kSampleBanner, ""); }
std::string SDKConfig::BannerID3() { return pick(kSampleBanner, ""); }
std::string SDKConfig::InterstitialAdID1() { return pick(kSampleInterstitial, "zk-mobile-ads/interstitial-1"); }
std::string SDKConfig::InterstitialAdID2() { return pick(kSampleInterstitial, ""); }
std::string SDKConfig::InterstitialAdID3() { return pick(kSampleInterstitial, ""); }
std::string SDKConfig::RewardedAdID1() { return pick(kSampleRewarded, "zk-mobile-ads/rewarded-1"); }
std::string SDKConfig::RewardedAdID2() { return pick(kSampleRewarded, ""); }
std::string SDKConfig::RewardedAdID3() { return pick(kSampleRewarded, ""); }
std::string SDKConfig::VideoAds_InterstitialAdID1() { return pick("Android_Interstitial", "Interstitial_Android"); }
std::string SDKConfig::VideoAds_RewardedAdID1() { return pick("Android_Rewarded", "Rewarded_Android"); }
std::string SDKConfig::VideoAds_GameId() { return pick("1000000", "4000001"); }
std::string SDKConfig::PackageName() { return pick("com.zkgames.test", "com.zkgames.sniper3d"); }
std::string SDKConfig::AppID() { return pick("sample-mobile-ads~app", "zk-mobile-ads~app"); }

}  // namespace ZkSDK::Config
