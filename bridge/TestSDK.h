#pragma once
// A debug scene's driver of the whole SDK: starts it as the game root does,
// and offers every SDK operation as a button handler (bound in scene data).
// Results go to the debug log.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TestSDK : public engine::Component {
    ZK_COMPONENT(TestSDK, engine::Component)
public:
    // The label test promo icons are placed under.
    engine::Handle<engine::Object> txtResult;

    void ShowSelfAds2();
    void ShowSelfAds() {}
    void ShowMoreSelfAds();
    void ShowSelfAdMarket();
    void ShowFullads();
    void ShowReward();
    void ShowBanner();
    void HideBanner();
    void GDPR();
    void ShowPrivacy();
    void GDPRAccpet(bool result);
    void EnableEvent();
    void DisableEvent();
    // The mobile-ad package's mediation test suite; logs when it has none.
    void EnableMediationTestSuite();
    void RemoveAds();
    void LoadPlayScene();
    void LoadMenuScene();

    void onStart() override;
    static void bind(engine::ClassBinder<TestSDK>& b);
};
