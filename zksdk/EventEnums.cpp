/*
 * Turns each analytics enum member into the word that stands for it in an event. Every wordOf
 * overload keeps a constexpr table in the declaration order of its enum and hands it to
 * memberName, which indexes it by the member's numeric value. Nothing at compile time ties a table
 * to its enum, so a member added, moved or renamed in the header needs the same edit here.
 */
#include "zksdk/EventEnums.h"

namespace ZkSDK {

using detail::memberName;

// EventType::Firebase has the value 2, so n[2] gives "Firebase". A value of 7 or more, or a
// negative one, which turns huge as size_t, gives "Unknown".
std::string_view wordOf(EventType e) {
    static constexpr std::string_view n[] = {"InitSDK", "AD",           "Firebase", "SelfAds",
                                             "FireMgr", "HttpDownload", "Other"};
    return memberName(n, e);
}

std::string_view wordOf(InitSDKEnum e) {
    static constexpr std::string_view n[] = {"All",       "InitAppConfig", "InitSelfAds", "InitFirebase",
                                             "InitADMgr", "InitSDKFirst",  "InitVideoAds"};
    return memberName(n, e);
}

std::string_view wordOf(Result e) {
    static constexpr std::string_view n[] = {"Success", "Failed", "TimeOut", "ConfigFileIsNull"};
    return memberName(n, e);
}

// "IsEUAccpetPAds" is spelled as in the enum; respelling it here changes the event word.
std::string_view wordOf(AdState e) {
    static constexpr std::string_view n[] = {"Create", "RequestAd",        "TriggerShow",  "Show",
                                             "Hide",   "RequestAdTimeOut", "CanRequestAd", "LoadAds",
                                             "Locate", "IsEUAccpetPAds"};
    return memberName(n, e);
}

std::string_view wordOf(OnAdState e) {
    static constexpr std::string_view n[] = {
        "OnAdLoaded",       "OnAdFailedToLoad",        "OnAdOpening",        "OnAdClosed", "OnPaidEvent",
        "OnAdFailedToShow", "OnAdDidRecordImpression", "OnUserEarnedReward", "OnAdClick"};
    return memberName(n, e);
}

std::string_view wordOf(OtherEnum e) {
    static constexpr std::string_view n[] = {"OpenGooglePlay", "ShareOther", "Rate"};
    return memberName(n, e);
}

// Result has the same two words, but the overload is picked by enum type, so the tables can change
// independently.
std::string_view wordOf(HttpDownloadEnum e) {
    static constexpr std::string_view n[] = {"Success", "Failed"};
    return memberName(n, e);
}

std::string_view wordOf(FireMgrEnum e) {
    static constexpr std::string_view n[] = {"ReadFile", "SaveFile"};
    return memberName(n, e);
}

std::string_view wordOf(SelfAdsEnum e) {
    static constexpr std::string_view n[] = {
        "ShowSelfAd",     "ShowMoreSelfAd",    "UpdateRemoteSelfAdsXMLData", "GetSelfAdsXMLDataVersion",
        "ParsingXMLData", "DownloadRemoteData"};
    return memberName(n, e);
}

std::string_view wordOf(FirebaseEnum e) {
    static constexpr std::string_view n[] = {"FetchData", "GetValue", "FetchComplete"};
    return memberName(n, e);
}

}  // namespace ZkSDK
