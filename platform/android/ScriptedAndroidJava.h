#pragma once
// The headless Android classes of the application:
//
// - "zk.zksdk.AdsManager", the maker's Android ad bridge: static methods
//   hideBanner, displayBanner, hasRewardAds, hasInterstitialAds,
//   showRewardedVideoAd, showInterstitialAd, showInterstitialAdOnly, showAdsZk,
//   showAdsExitZk, showConsentDialog. Its full-screen and rewarded requests
//   answer, after the scenario's delay on its own thread ("android-ads"), with
//   messages "ReceiveFromAndroid" to the scenario's receiver object.
// - "zk.zksdk.ads.AdsId": static strings privacyPolicyUrl, termsOfuseUrl.
// - kEuConsentClass, the EU-consent plug-in: instances with checkConsentStatus,
//   setConsentStatusNonP, setConsentStatusP; static booleans bConsentUpdated
//   (true `answerAfter` seconds after a check) and isLocationInEea.
//
// Every call is recorded as "Class.method". Calls can be scripted to throw
// by "Class.method" through record().
#include <memory>
#include <mutex>
#include <string>

#include "platform/AdScenario.h"
#include "platform/CallScript.h"
#include "platform/PackageThread.h"
#include "platform/android/AndroidJava.h"

namespace platform {

class ScriptedAndroidJava : public AndroidJava {
public:
    static constexpr const char* kAdsManagerClass = "zk.zksdk.AdsManager";
    static constexpr const char* kAdsIdClass = "zk.zksdk.ads.AdsId";
    static constexpr const char* kEuConsentClass = "com.zkgames.consent.AdMobEUConsent";
    static constexpr const char* kPrivacyPolicyUrl = "https://www.zkgames.example/privacy.html";
    static constexpr const char* kTermsOfUseUrl = "https://www.zkgames.example/terms.html";
    // The scene object the ad bridge's messages are sent to.
    static constexpr const char* kReceiverObject = "AndroidRecMsg";

    explicit ScriptedAndroidJava(AdScenario scenario = AdScenario::Default());

    void setScenario(const AdScenario& scenario);
    CallScript& record() { return *script_; }

    void callStatic(const std::string& className, const std::string& method) override;
    bool callStaticBool(const std::string& className, const std::string& method) override;
    std::string getStaticString(const std::string& className, const std::string& field) override;
    bool getStaticBool(const std::string& className, const std::string& field) override;
    std::shared_ptr<AndroidObject> newObject(const std::string& className) override;
    void setMessageReceiver(MessageReceiver receiver) override;

private:
    class EuConsent;
    struct Shared {
        std::mutex mutex;
        AdScenario scenario;
        MessageReceiver receiver;
        bool consentUpdated = false;
        std::string consentChoice;  // "NonP", "P" or empty
    };
    void send(double delay, std::string message);

    std::shared_ptr<CallScript> script_ = std::make_shared<CallScript>();
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<PackageThread> thread_ = std::make_shared<PackageThread>("android-ads");
};

}  // namespace platform
