#pragma once
// The SDK's static configuration. Every id is chosen between its test and its
// release value by IsTest when it is read, so start-up settles IsTest (from
// "appConfig.json") before the ad layer reads any id. Main thread only.
//
// An empty id means "none": it makes no ad slot. A release build has one
// mobile-ad slot per ad kind, a test build three.
#include <string>

namespace ZkSDK::Config {

class SDKConfig {
public:
    static inline bool IsTest = false;
    // The ad layer starts the video-ad network when it starts.
    static constexpr bool IsConfigVideoAds = true;

    static std::string BannerID1();
    static std::string BannerID2();
    static std::string BannerID3();
    static std::string InterstitialAdID1();
    static std::string InterstitialAdID2();
    static std::string InterstitialAdID3();
    static std::string RewardedAdID1();
    static std::string RewardedAdID2();
    static std::string RewardedAdID3();
    static std::string VideoAds_InterstitialAdID1();
    static std::string VideoAds_RewardedAdID1();
    static std::string VideoAds_GameId();
    static std::string PackageName();
    static std::string AppID();

    // The maker's privacy page and the mobile-ad network's terms page.
    static constexpr const char* Url_Privacy = "https://www.zkgames.example/privacy.html";
    static constexpr const char* ServiceLink = "https://ads.example/terms";
    // The two ad networks' privacy policies, linked from the consent dialog.
    static constexpr const char* MobileAdsPrivacyUrl = "https://ads.example/privacy";
    static constexpr const char* VideoAdsPrivacyUrl = "https://video-ads.example/privacy";
    // The store's web page of a listing; the package id follows.
    static constexpr const char* StoreWebUrl = "https://play.google.com/store/apps/details?id=";
};

}  // namespace ZkSDK::Config
