/*
 * Asks the self-ads singleton for one panel at start.
 */
#include "bridge/TestSelfAds.h"

#include "zksdk/selfads/SelfAdsMgr.h"

ZK_REGISTER_COMPONENT(TestSelfAds)

void TestSelfAds::onStart() { ZkSDK::SelfAds::SelfAdsMgr::Instance().ShowMoreSelfAd(true, 10); }
