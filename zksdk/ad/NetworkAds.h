#pragma once
// The slot makers of the real ad networks for each ad kind's chain.
//
// The networks' client packages are not connected yet, so these make no
// slots: every chain is empty, nothing loads, and a request for an ad
// answers OnNoAdLoaded at once.
#include "zksdk/ad/AdManagerBase.h"

namespace ZkSDK::Ad {

SlotFactories NetworkSlotFactories(Ad::ADType kind);

}  // namespace ZkSDK::Ad
