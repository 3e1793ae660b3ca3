/*
 * Turns the ad layer's enum values into the words used in its log lines and analytics events. Each
 * overload hands its own word table and the value to memberName.
 */
#include "zksdk/ad/AdEnums.h"

#include "zksdk/EventEnums.h"

namespace ZkSDK::Ad {

using ZkSDK::detail::memberName;

std::string_view wordOf(AdState e) {
    // The words stand in the order of the enumerators in AdEnums.h: OnAdLoaded has the value 3 and
    // its word is n[3]. An enumerator added or moved there needs the same change here, or later
    // values get the wrong word.
    static constexpr std::string_view n[] = {"None",
                                             "OnNoAdLoaded",
                                             "OnAdLoading",
                                             "OnAdLoaded",
                                             "OnAdFailedToLoad",
                                             "OnAdTimeOutLoad",
                                             "OnAdShow",
                                             "OnAdFailedShow",
                                             "OnAdOpening",
                                             "OnAdDidRecordImpression",
                                             "OnPaidEvent",
                                             "OnAdClosed",
                                             "OnAdHided",
                                             "OnAdReward",
                                             "OnRemoveAds"};
    return memberName(n, e);
}

std::string_view wordOf(ADType e) {
    static constexpr std::string_view n[] = {"Banner", "Interstitial", "Reward"};
    return memberName(n, e);
}

std::string_view wordOf(TriggerAdState e) {
    static constexpr std::string_view n[] = {"None", "Show", "Hide"};
    return memberName(n, e);
}

}  // namespace ZkSDK::Ad
