/*
 * Finds out whether the player is in the EEA, gets a choice about personalised ads and keeps that
 * choice the same in the preferences, the Android consent plugin and the ad SDK. ConsentAdmob
 * starts from the stored flags in onEnable, polls the plugin when the location is unknown, and
 * takes the SDK's answer or opens the ConsentUI panel when a choice is missing. The stored flag
 * means refusal, while the SDK is told acceptance, so the value is inverted wherever it crosses
 * between them.
 */
#include "bridge/ConsentAdmob.h"

#include <exception>
#include <optional>

#include "bridge/LogsZk.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/Prefs.h"
#include "platform/android/AndroidJava.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/tools/SdkTools.h"

ZK_REGISTER_COMPONENT(ConsentAdmob)
ZK_REGISTER_COMPONENT(ConsentUI)

bool ConsentAdmob::isShowNonPersonalizedAdRequests = false;
std::shared_ptr<platform::AndroidObject> ConsentAdmob::adMobEUConsent;
bool ConsentAdmob::isLocationInEea = false;
engine::Handle<ConsentAdmob> ConsentAdmob::consentAdmob;
engine::Handle<ConsentUI> ConsentUI::consentUI;

ZK_PROCESS_STATE_VALUES(ConsentAdmob, ConsentAdmob::isShowNonPersonalizedAdRequests, ConsentAdmob::adMobEUConsent,
                        ConsentAdmob::isLocationInEea, ConsentAdmob::consentAdmob, ConsentUI::consentUI);

namespace {
constexpr const char* kCheck = "CheckIsLocationInEea";
// A missing key reads as false, the same as a stored "false". Code that must tell "not known yet"
// from "no" has to ask hasKey as well.
bool storedFlag(const char* key) { return engine::Prefs::getString(key, "false") != "false"; }
void storeFlag(const char* key, bool b) {
    engine::Prefs::setString(key, b ? "true" : "false");
    engine::Prefs::save();
}
const char* text(bool b) { return b ? "True" : "False"; }
}  // namespace

void ConsentAdmob::bind(engine::ClassBinder<ConsentAdmob>& b) { b.method(kCheck, &ConsentAdmob::CheckIsLocationInEea); }

// Creates the plugin once and shares it. After a failure the pointer stays null, so callers test
// it before use and the next call tries again.
void ConsentAdmob::CreatePlugin() {
    if (adMobEUConsent) return;
    try {
        adMobEUConsent = platform::AndroidJava::current()->newObject(kPluginClass);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ConsentAdmob: ") + e.what());
    }
}

void ConsentAdmob::onEnable() {
    consentAdmob = this;
    // An answer given in the SDK's own dialog (its first-run question or its
    // settings path) is the player's choice here too.
    ZkSDK::Ad::AdMgr::Instance().OnConsentRecorded = [](bool accepted) { KeepChoice(!accepted); };
    isLocationInEea = storedFlag(isLocationInEeaStr);
    isShowNonPersonalizedAdRequests = storedFlag(isShowNonPersonalizedAdRequestsStr);
    if (isShowNonPersonalizedAdRequests) KeepRefusal();
    // False has two meanings here: with the key stored the player is known to be outside the EEA
    // and nothing is asked; without it the location is unknown and the plugin must be polled.
    if (!isLocationInEea) {
        if (engine::Prefs::hasKey(isLocationInEeaStr)) {
            LogsZk::Log("No Location In Eea");
            return;
        }
        LogsZk::Log("No Where");
        CreatePlugin();
        try {
            if (adMobEUConsent) adMobEUConsent->call("checkConsentStatus");
        } catch (const std::exception& e) {
            engine::Log::error(std::string("ConsentAdmob: ") + e.what());
        }
        startRoutine(kCheck);
        return;
    }
    LogsZk::Log("Location In Eea");
    if (!engine::Prefs::hasKey(isShowNonPersonalizedAdRequestsStr)) {
        LogsZk::Log("Location In Eea NO Set");
        setIsLocationInEea(true);
        AskOrTakeAnswer();
    }
}

// Works in one direction: a stored refusal is pushed into the SDK if that still allows
// personalised ads, but a stored acceptance never overrides the SDK. Once both agree it returns
// early.
void ConsentAdmob::KeepRefusal() {
    ZkSDK::Ad::AdMgr& sdk = ZkSDK::Ad::AdMgr::Instance();
    if (!sdk.IsEUAccpetPersonalizedAds()) return;
    engine::Log::info("ConsentAdmob: the stored refusal of personalised ads is the ad layer's answer too");
    sdk.ApplyConsent(false);
    engine::Prefs::save();
}

// An answer the SDK already has comes first, then a question it is still asking, and only then our
// own panel, so the player is not asked twice.
void ConsentAdmob::AskOrTakeAnswer() {
    ZkSDK::Ad::AdMgr& sdk = ZkSDK::Ad::AdMgr::Instance();
    // The optional itself is tested, not its value: a refusal is an answer too, and reaches
    // KeepChoice as true.
    if (std::optional<bool> accepted = sdk.ConsentAnswer()) {
        KeepChoice(!*accepted);
        return;
    }
    if (sdk.IsConsentAsking()) {
        startRoutine(TakeSdkAnswer());
        return;
    }
    if (ConsentUI* ui = ConsentUI::consentUI.get()) ui->ShowConsent(true, false);
}

engine::Routine ConsentAdmob::TakeSdkAnswer() {
    co_await engine::WaitUntil{[] { return !ZkSDK::Ad::AdMgr::Instance().IsConsentAsking(); }};
    // Goes through the whole decision again, because the SDK's question may have ended without an
    // answer, and then the panel is opened after all.
    AskOrTakeAnswer();
}

engine::Routine ConsentAdmob::CheckIsLocationInEea() {
    auto java = platform::AndroidJava::current();
    // The reference to java stays valid across the waits because both live in the routine's frame.
    // A failed read counts as not updated, so polling goes on.
    auto updated = [&java] {
        CreatePlugin();
        bool b = false;
        try {
            b = java->getStaticBool(kPluginClass, "bConsentUpdated");
        } catch (const std::exception& e) {
            engine::Log::error(std::string("ConsentAdmob: ") + e.what());
        }
        LogsZk::Log(std::string("bConsentUpdated:") + text(b));
        return b;
    };
    while (!updated()) co_await engine::WaitSeconds{kPollSeconds};
    bool inEea = false;
    try {
        inEea = java->getStaticBool(kPluginClass, "isLocationInEea");
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ConsentAdmob: ") + e.what());
        // Leaves without storing a location, so the key stays missing and a later onEnable asks
        // again.
        co_return;
    }
    isLocationInEea = inEea;
    LogsZk::Log(std::string("isLocationInEea:") + text(inEea));
    setIsLocationInEea(inEea);
    if (inEea && !engine::Prefs::hasKey(isShowNonPersonalizedAdRequestsStr)) {
        LogsZk::Log("ShowConsent");
        AskOrTakeAnswer();
    }
}

void ConsentAdmob::setIsLocationInEea(bool b) {
    isLocationInEea = b;
    storeFlag(isLocationInEeaStr, b);
}

// The path for an answer given in our panel: it is stored here and also reported to the SDK.
// Answers that came from the SDK go through KeepChoice, which does not report them back.
void ConsentAdmob::setIsShowNonPersonalizedAdRequests(bool b) {
    StoreChoice(b);
    ZkSDK::Ad::AdMgr::Instance().RecordConsent(!b);
}

void ConsentAdmob::KeepChoice(bool b) {
    // hasKey is needed: a first acceptance arrives as false, which equals what a missing key reads
    // as, and would otherwise never be stored.
    if (engine::Prefs::hasKey(isShowNonPersonalizedAdRequestsStr) &&
        storedFlag(isShowNonPersonalizedAdRequestsStr) == b)
        return;
    StoreChoice(b);
}

void ConsentAdmob::StoreChoice(bool b) {
    // A plugin that cannot be created or called is only logged; the choice is still stored below,
    // so it holds for the next start.
    CreatePlugin();
    try {
        if (adMobEUConsent) adMobEUConsent->call(b ? "setConsentStatusNonP" : "setConsentStatusP");
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ConsentAdmob: ") + e.what());
    }
    LogsZk::Log(std::string("setIsShowNonPersonalizedAdRequests:") + text(b));
    isShowNonPersonalizedAdRequests = b;
    storeFlag(isShowNonPersonalizedAdRequestsStr, b);
}

void ConsentUI::bind(engine::ClassBinder<ConsentUI>& b) {
    b.field("consentObj", &ConsentUI::consentObj);
    b.field("closeObj", &ConsentUI::closeObj);
    b.method("ConsentYes", &ConsentUI::ConsentYes);
    b.method("ConsentNo", &ConsentUI::ConsentNo);
    b.method("ConsentAbout", &ConsentUI::ConsentAbout);
    b.method("ConsentClose", &ConsentUI::ConsentClose);
}

void ConsentUI::ShowConsent(bool bShow, bool bShowClose) {
    // While the panel asks, the SDK's first-run step waits for its answer.
    m_Asking = bShow;
    ZkSDK::Ad::AdMgr::Instance().SetConsentAskedElsewhere(bShow);
    if (engine::Object* panel = consentObj.get()) panel->setActive(bShow);
    if (engine::Object* close = closeObj.get(); close && bShow) close->setActive(bShowClose);
}

// If the panel is destroyed while still asking, the SDK's first-run step would go on waiting for
// it, so the hold is lifted here. Current may give null, in which case there is nothing to
// release.
void ConsentUI::onDestroy() {
    if (!m_Asking) return;
    if (ZkSDK::Ad::AdMgr* sdk = ZkSDK::Ad::AdMgr::Current()) sdk->SetConsentAskedElsewhere(false);
}

// The choice is recorded before the panel closes, because ShowConsent(false, false) lifts the
// SDK's wait and the answer should be there by then.
void ConsentUI::ConsentYes() {
    if (ConsentAdmob* client = ConsentAdmob::consentAdmob.get()) client->setIsShowNonPersonalizedAdRequests(false);
    ShowConsent(false, false);
}

void ConsentUI::ConsentNo() {
    if (ConsentAdmob* client = ConsentAdmob::consentAdmob.get()) client->setIsShowNonPersonalizedAdRequests(true);
    ShowConsent(false, false);
}

void ConsentUI::ConsentAbout() {
    try {
        ZkSDK::Tools::SdkTools::OpenUrl(
            platform::AndroidJava::current()->getStaticString("zk.zksdk.ads.AdsId", "privacyPolicyUrl"));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ConsentUI: ") + e.what());
    }
}

// Stores no choice. If none was stored before, the key stays missing and a later onEnable in the
// EEA asks again.
void ConsentUI::ConsentClose() { ShowConsent(false, false); }
