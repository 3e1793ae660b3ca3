#pragma once
// A debug scene's driver of the old Android ad bridge.
#include "engine/core/Component.h"

class AdsTest : public engine::Component {
    ZK_COMPONENT(AdsTest, engine::Component)
public:
    static constexpr const char* TestPackage = "com.zkgame.sdktest";

    void FullAdsBtn();
    void RewardAdsBtn();

    void onCreate() override;
    static void bind(engine::ClassBinder<AdsTest>& b);
};
