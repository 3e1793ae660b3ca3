#include "bridge/AdsManager.h"

#include "zksdk/SDKMgr.h"
#include "zksdk/ad/AdMgr.h"  // SDKMgr.h reads AdMgr inline

void AdsManager::ShowFullAds(std::function<void()> action, bool /*bNoAdzk*/) {
    ZkSDK::SDKMgr::Instance().ShowInterstitial("", std::move(action));
}

void AdsManager::ShowBanner() { ZkSDK::SDKMgr::Instance().ShowBanner(""); }

void AdsManager::HideBanner() { ZkSDK::SDKMgr::Instance().HideBanner(); }
