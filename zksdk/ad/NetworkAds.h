#pragma once
// The slot makers of the real ad networks for each ad kind's chain: the
// mobile-ad network's slot of the kind for its unit ids, then the video-ad
// network's slot for its placement (full-screen and rewarded chains only).
#include "zksdk/ad/AdManagerBase.h"

namespace ZkSDK::Ad {

SlotFactories NetworkSlotFactories(Ad::ADType kind);

}  // namespace ZkSDK::Ad
