/*
 * Picks the concrete slot classes for an ad kind and returns them as factory functions, so a
 * manager can build its chain without naming a network's classes. The managers' constructors use
 * the result as a default argument, and other factories can be passed instead.
 */
#include "zksdk/ad/NetworkAds.h"

#include "zksdk/ad/MobileAdSlot.h"
#include "zksdk/ad/videoads/VideoAdSlot.h"

namespace ZkSDK::Ad {

SlotFactories NetworkSlotFactories(Ad::ADType kind) {
    SlotFactories f;
    switch (kind) {
        // f.video stays at its default, so the banner chain must be built without video
        // placements.
        case Ad::ADType::Banner:
            f.mobile = [](int id, const std::string& unit, platform::AdSize size, platform::AdPosition pos) {
                return std::unique_ptr<IAd>(std::make_unique<Banner>(id, unit, false, size, pos));
            };
            break;
        case Ad::ADType::Interstitial:
            // The factory signature has no consent flag: a slot starts with false, and any other
            // value has to be set through SetIsNpa.
            f.mobile = [](int id, const std::string& unit, platform::AdSize, platform::AdPosition) {
                return std::unique_ptr<IAd>(std::make_unique<Interstitial>(id, unit, false));
            };
            f.video = [](int id, const std::string& unit, platform::AdSize, platform::AdPosition) {
                return std::unique_ptr<IAd>(std::make_unique<VideoAds::Interstitial>(id, unit, false));
            };
            break;
        case Ad::ADType::Reward:
            f.mobile = [](int id, const std::string& unit, platform::AdSize, platform::AdPosition) {
                return std::unique_ptr<IAd>(std::make_unique<Reward>(id, unit, false));
            };
            f.video = [](int id, const std::string& unit, platform::AdSize, platform::AdPosition) {
                return std::unique_ptr<IAd>(std::make_unique<VideoAds::Reward>(id, unit, false));
            };
            break;
    }
    return f;
}

}  // namespace ZkSDK::Ad
