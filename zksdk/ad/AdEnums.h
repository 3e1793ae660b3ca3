#pragma once
// The ad layer's slot events and kinds, and the state handler through which
// slots and managers report them.
#include <functional>
#include <string_view>

namespace ZkSDK::Ad {

// Slot events and load states.
enum class AdState {
    None,
    OnNoAdLoaded,
    OnAdLoading,
    OnAdLoaded,
    OnAdFailedToLoad,
    OnAdTimeOutLoad,
    OnAdShow,
    OnAdFailedShow,
    OnAdOpening,
    OnAdDidRecordImpression,
    OnPaidEvent,
    OnAdClosed,
    OnAdHided,
    OnAdReward,
    OnRemoveAds
};
enum class ADType { Banner, Interstitial, Reward };
// What the caller asked for last.
enum class TriggerAdState { None, Show, Hide };

std::string_view wordOf(AdState e);
std::string_view wordOf(ADType e);
std::string_view wordOf(TriggerAdState e);

class IAd;
// Receives a slot's event; no slot for OnNoAdLoaded and OnRemoveAds.
using StateHandler = std::function<void(AdState, IAd*)>;

}  // namespace ZkSDK::Ad
