// The promoted-games lists (shipped, cached and remote): a bad list is
// reported and keeps the games read before the fault; nothing throws.
// Seeds: assets/resources/SelfAds/SelfAds.xml
#include "fuzz/FuzzTarget.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/selfads/SelfAdsMgr.h"

ZK_FUZZ_TARGET(promo_list) {
    using ZkSDK::SelfAds::SelfAdsMgr;
    const std::string text(zkfuzz::text(data, size));
    bool complete = false;
    SelfAdsMgr::ParsingXMLData(
        text, [](ZkSDK::SelfAds::SelfAd) {}, [&] { complete = true; });
    SelfAdsMgr::GetSelfAdsXMLDataVersion(text);
    // Failures are reported as events, held back while no service runs.
    ZkSDK::Analytics::Analytics::DiscardHeldBack();
    return complete;
}
