#pragma once
// The words of the SDK's analytics events. Only the member names matter: an
// event is a list of words joined with "_", and a member stands for its name.
#include <string_view>

namespace ZkSDK {

// The first word of every SDK event.
enum class EventType { InitSDK, AD, Firebase, SelfAds, FireMgr, HttpDownload, Other };
// The second word of start-up events.
enum class InitSDKEnum { All, InitAppConfig, InitSelfAds, InitFirebase, InitADMgr, InitSDKFirst, InitVideoAds };
// Outcomes of start-up steps.
enum class Result { Success, Failed, TimeOut, ConfigFileIsNull };
// Words of the ad layer.
enum class AdState {
    Create,
    RequestAd,
    TriggerShow,
    Show,
    Hide,
    RequestAdTimeOut,
    CanRequestAd,
    LoadAds,
    Locate,
    IsEUAccpetPAds
};
// Words of the ad networks' events.
enum class OnAdState {
    OnAdLoaded,
    OnAdFailedToLoad,
    OnAdOpening,
    OnAdClosed,
    OnPaidEvent,
    OnAdFailedToShow,
    OnAdDidRecordImpression,
    OnUserEarnedReward,
    OnAdClick
};
enum class OtherEnum { OpenGooglePlay, ShareOther, Rate };
enum class HttpDownloadEnum { Success, Failed };
enum class FireMgrEnum { ReadFile, SaveFile };
enum class SelfAdsEnum {
    ShowSelfAd,
    ShowMoreSelfAd,
    UpdateRemoteSelfAdsXMLData,
    GetSelfAdsXMLDataVersion,
    ParsingXMLData,
    DownloadRemoteData
};
enum class FirebaseEnum { FetchData, GetValue, FetchComplete };

std::string_view wordOf(EventType e);
std::string_view wordOf(InitSDKEnum e);
std::string_view wordOf(Result e);
std::string_view wordOf(AdState e);
std::string_view wordOf(OnAdState e);
std::string_view wordOf(OtherEnum e);
std::string_view wordOf(HttpDownloadEnum e);
std::string_view wordOf(FireMgrEnum e);
std::string_view wordOf(SelfAdsEnum e);
std::string_view wordOf(FirebaseEnum e);

namespace detail {
// names[e], or "Unknown" for a value outside the declaration.
template <class E, std::size_t N>
constexpr std::string_view memberName(const std::string_view (&names)[N], E e) {
    auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : std::string_view("Unknown");
}
}  // namespace detail

}  // namespace ZkSDK
