/*
 * Builds the banner chain from three configured unit ids and an empty placement list, matching
 * NetworkSlotFactories, which sets no video factory for banners.
 */
#include "zksdk/ad/BannerManager.h"

#include "zksdk/config/SDKConfig.h"

namespace ZkSDK::Ad {

using Config::SDKConfig;

BannerManager::BannerManager(bool isLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition,
                             bool isNpa, const SlotFactories& factories)
    : AdManagerBase(isLoadedShow) {
    BuildChain({SDKConfig::BannerID1(), SDKConfig::BannerID2(), SDKConfig::BannerID3()}, {}, factories, bannerSize,
               adPosition, isNpa);
}

}  // namespace ZkSDK::Ad
