#include "bridge/AdsTest.h"

#include "bridge/Ads.h"
#include "bridge/GameZk.h"
#include "engine/core/Log.h"

ZK_REGISTER_COMPONENT(AdsTest)

void AdsTest::bind(engine::ClassBinder<AdsTest>& b) {
    b.method("FullAdsBtn", &AdsTest::FullAdsBtn);
    b.method("RewardAdsBtn", &AdsTest::RewardAdsBtn);
}

void AdsTest::onCreate() { GameZk::packageName = TestPackage; }

namespace {
// The scene's old bridge, or nullptr with the reason logged: a press must
// never pass unseen in a scene made to watch what it does.
Ads* bridge(const char* button) {
    engine::Log::info(std::string("AdsTest: ") + button);
    Ads* ads = Ads::ads.get();
    if (!ads) engine::Log::warning("AdsTest: no old ad bridge (Ads) has started in this scene");
    return ads;
}
}  // namespace

void AdsTest::FullAdsBtn() {
    if (Ads* ads = bridge("FullAdsBtn")) ads->showInterstitialAd(nullptr);
}

void AdsTest::RewardAdsBtn() {
    if (Ads* ads = bridge("RewardAdsBtn")) ads->showRewardedVideoAd();
}
