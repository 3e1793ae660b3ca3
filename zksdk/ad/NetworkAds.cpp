#include "zksdk/ad/NetworkAds.h"

namespace ZkSDK::Ad {

SlotFactories NetworkSlotFactories(Ad::ADType) { return {}; }

}  // namespace ZkSDK::Ad
