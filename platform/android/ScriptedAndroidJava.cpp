/*
 * Plays the Java side of the ad bridge and the consent plug-in from an AdScenario, and rejects
 * unknown class, method and field names with Java-style errors. A call is first entered in the
 * CallScript, then its names are checked, and only then is the scenario read under the shared
 * mutex. Answers that come later are posted to one PackageThread. Those tasks hold the shared
 * state themselves, so they don't rely on this object still being alive. A message that falls due
 * while no receiver is set is dropped.
 */
#include "platform/android/ScriptedAndroidJava.h"

#include <set>

#include "platform/PlatformError.h"

namespace platform {

namespace {
const std::set<std::string>& adsManagerMethods() {
    static const std::set<std::string> m = {
        "hideBanner",         "displayBanner",          "hasRewardAds", "hasInterstitialAds", "showRewardedVideoAd",
        "showInterstitialAd", "showInterstitialAdOnly", "showAdsZk",    "showAdsExitZk",      "showConsentDialog"};
    return m;
}
[[noreturn]] void noSuch(const std::string& what) { throw PlatformError("java.lang.NoSuchMethodError: " + what); }
}  // namespace

class ScriptedAndroidJava::EuConsent : public AndroidObject {
public:
    EuConsent(std::shared_ptr<Shared> shared, std::shared_ptr<CallScript> script, std::shared_ptr<PackageThread> thread)
        : shared_(std::move(shared)), script_(std::move(script)), thread_(std::move(thread)) {}

    // Entering the call comes before the name check, so a misspelt method is also recorded before
    // it throws.
    void call(const std::string& method) override {
        script_->enter(std::string(kEuConsentClass) + "." + method);
        if (method == "checkConsentStatus") {
            double after;
            {
                std::lock_guard lock(shared_->mutex);
                after = shared_->scenario.euPlugin.answerAfter;
            }
            // A negative answerAfter means the plug-in never answers. With 2 the flag turns true
            // two seconds after the check; with -1 nothing is posted and the flag keeps its value.
            if (after < 0) return;
            thread_->post(after, [shared = shared_] {
                std::lock_guard lock(shared->mutex);
                shared->consentUpdated = true;
            });
        } else if (method == "setConsentStatusNonP" || method == "setConsentStatusP") {
            std::lock_guard lock(shared_->mutex);
            shared_->consentChoice = method == "setConsentStatusNonP" ? "NonP" : "P";
        } else {
            noSuch(std::string(kEuConsentClass) + "." + method);
        }
    }

private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<CallScript> script_;
    std::shared_ptr<PackageThread> thread_;
};

ScriptedAndroidJava::ScriptedAndroidJava(AdScenario scenario) { shared_->scenario = std::move(scenario); }

void ScriptedAndroidJava::setScenario(const AdScenario& scenario) {
    std::lock_guard lock(shared_->mutex);
    shared_->scenario = scenario;
}

void ScriptedAndroidJava::send(double delay, std::string message) {
    thread_->post(delay, [shared = shared_, message] {
        MessageReceiver receiver;
        {
            std::lock_guard lock(shared->mutex);
            // The receiver is looked up at delivery, so one set after the request still gets the
            // message. It is copied out and called without the lock, because a receiver that calls
            // back into this class would otherwise block on the same mutex.
            receiver = shared->receiver;
        }
        if (receiver) receiver(kReceiverObject, "ReceiveFromAndroid", message);
    });
}

void ScriptedAndroidJava::callStatic(const std::string& className, const std::string& method) {
    script_->enter(className + "." + method);
    if (className != kAdsManagerClass) throw PlatformError("java.lang.ClassNotFoundException: " + className);
    if (!adsManagerMethods().count(method)) noSuch(className + "." + method);
    AdScenario::AndroidAdBridge a;
    {
        std::lock_guard lock(shared_->mutex);
        a = shared_->scenario.android;
    }
    // Both interstitial methods answer alike. A fullScreen value other than "opened" or "none"
    // sends nothing, which leaves the caller waiting.
    if (method == "showInterstitialAd" || method == "showInterstitialAdOnly") {
        if (a.fullScreen == "opened") send(a.delay, "AdmobFullOpened");
        else if (a.fullScreen == "none") send(a.delay, "NotAdmobFull");
    } else if (method == "showRewardedVideoAd" && a.rewarded == "reward") {
        send(a.delay, "AdmobReward");
    }
}

bool ScriptedAndroidJava::callStaticBool(const std::string& className, const std::string& method) {
    // Goes through callStatic for the recording, the name checks and any message the method
    // triggers. It must run before the lock below, since callStatic takes the same non-recursive
    // mutex.
    callStatic(className, method);
    std::lock_guard lock(shared_->mutex);
    if (method == "hasRewardAds") return shared_->scenario.android.hasRewardAds;
    if (method == "hasInterstitialAds") return shared_->scenario.android.hasInterstitialAds;
    return false;
}

std::string ScriptedAndroidJava::getStaticString(const std::string& className, const std::string& field) {
    script_->enter(className + "." + field);
    if (className == kAdsIdClass && field == "privacyPolicyUrl") return kPrivacyPolicyUrl;
    if (className == kAdsIdClass && field == "termsOfuseUrl") return kTermsOfUseUrl;
    throw PlatformError("java.lang.NoSuchFieldError: " + className + "." + field);
}

bool ScriptedAndroidJava::getStaticBool(const std::string& className, const std::string& field) {
    script_->enter(className + "." + field);
    if (className != kEuConsentClass) throw PlatformError("java.lang.NoSuchFieldError: " + className + "." + field);
    std::lock_guard lock(shared_->mutex);
    if (field == "bConsentUpdated") return shared_->consentUpdated;
    // Reads false until a consent check has been answered, even when the scenario places the user
    // in the EEA, so callers must wait for bConsentUpdated first.
    if (field == "isLocationInEea") return shared_->consentUpdated && shared_->scenario.euPlugin.locationInEea;
    throw PlatformError("java.lang.NoSuchFieldError: " + className + "." + field);
}

std::shared_ptr<AndroidObject> ScriptedAndroidJava::newObject(const std::string& className) {
    script_->enter("new " + className);
    if (className != kEuConsentClass) throw PlatformError("java.lang.ClassNotFoundException: " + className);
    // The new object shares state with this one, so a check made through any instance shows in the
    // static fields.
    return std::make_shared<EuConsent>(shared_, script_, thread_);
}

void ScriptedAndroidJava::setMessageReceiver(MessageReceiver receiver) {
    std::lock_guard lock(shared_->mutex);
    shared_->receiver = std::move(receiver);
}

std::shared_ptr<AndroidJava> AndroidJava::makeDefault() { return std::make_shared<ScriptedAndroidJava>(); }

}  // namespace platform
