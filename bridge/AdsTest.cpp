#include "bridge/AdsTest.h"

#include "bridge/Ads.h"
#include "bridge/GameZk.h"

ZK_REGISTER_COMPONENT(AdsTest)

void AdsTest::bind(engine::ClassBinder<AdsTest>& b) {
    b.method("FullAdsBtn", &AdsTest::FullAdsBtn);
    b.method("RewardAdsBtn", &AdsTest::RewardAdsBtn);
}

void AdsTest::onCreate() { GameZk::packageName = TestPackage; }

void AdsTest::FullAdsBtn() {
    if (Ads* ads = Ads::ads.get()) ads->showInterstitialAd(nullptr);
}

void AdsTest::RewardAdsBtn() {
    if (Ads* ads = Ads::ads.get()) ads->showRewardedVideoAd();
}
