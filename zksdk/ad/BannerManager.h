#pragma once
// Keeps a banner on screen while the game wants one: the chain of the
// configured banner units, shown as soon as one has loaded when the game
// asked for it.
#include "zksdk/ad/AdManagerBase.h"
#include "zksdk/ad/NetworkAds.h"

namespace ZkSDK::Ad {

class BannerManager : public AdManagerBase {
public:
    BannerManager(bool isLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition, bool isNpa,
                  const SlotFactories& factories = NetworkSlotFactories(Ad::ADType::Banner));

    Ad::ADType ADType() const override { return Ad::ADType::Banner; }
};

}  // namespace ZkSDK::Ad
