#pragma once
// The game's own EU consent client, beside the SDK's: asks the Android
// EU-consent plug-in whether the player is in the European Economic Area,
// remembers the answer, and while a player there has not chosen, opens the
// consent panel (without a close button) whose buttons record personalised or
// non-personalised ads in the plug-in and the preferences store.
//
// Stored as the strings "true"/"false", saved at once; any other text reads
// as true, an absent key as false. A key's presence also means "settled":
// "isLocationInEeaStr" that the plug-in answered, "mShowNonPersonalizedAdRequestsStr"
// that the player chose. The plug-in is polled every 2 game seconds, with no limit.
//
// The player answers the personalised-ads question once for the whole game:
// a choice here is the ad layer's answer too (every later request follows
// it), and an answer the SDK's own consent dialog already has is taken over
// here without opening the panel; a later answer there is kept here too. A
// refusal stored here always wins: at every start the ad layer's answer is
// brought in line with it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace platform {
class AndroidObject;
}

class ConsentAdmob : public engine::Component {
    ZK_COMPONENT(ConsentAdmob, engine::Component)
public:
    // The plug-in's Android class; a configuration value.
    static constexpr const char* kPluginClass = "com.zkgames.consent.AdMobEUConsent";
    static constexpr const char* isLocationInEeaStr = "isLocationInEeaStr";
    static constexpr const char* isShowNonPersonalizedAdRequestsStr = "mShowNonPersonalizedAdRequestsStr";
    static constexpr float kPollSeconds = 2.0f;

    static bool isShowNonPersonalizedAdRequests;
    static std::shared_ptr<platform::AndroidObject> adMobEUConsent;
    static bool isLocationInEea;
    static engine::Handle<ConsentAdmob> consentAdmob;

    static void bind(engine::ClassBinder<ConsentAdmob>& b);
    void onEnable() override;

    void setIsLocationInEea(bool b);
    // The player's choice: kept here and in the plug-in, and handed to the ad
    // layer as the one answer every ad request follows.
    void setIsShowNonPersonalizedAdRequests(bool b);
    engine::Routine CheckIsLocationInEea();

private:
    // Android failures are logged; the client then stays as it was.
    static void CreatePlugin();
    // The player in the EEA has not chosen here: the question is asked once
    // for the whole game. An answer the SDK's own dialog already has (or is
    // about to have) is taken over; otherwise the panel asks.
    void AskOrTakeAnswer();
    // A refusal stored here before a choice here reached the ad layer (a store
    // of an older version) can meet the ad layer's "personalised" answer: the
    // refusal wins, and only the ad layer's answer changes.
    void KeepRefusal();
    engine::Routine TakeSdkAnswer();
    // The game's half of a choice: the plug-in, the log line and the store.
    static void StoreChoice(bool nonPersonalized);
    // The same, unless this choice is stored already.
    static void KeepChoice(bool nonPersonalized);
};

// The consent panel; its buttons are bound in scene data.
class ConsentUI : public engine::Component {
    ZK_COMPONENT(ConsentUI, engine::Component)
public:
    static engine::Handle<ConsentUI> consentUI;
    engine::Handle<engine::Object> consentObj;
    engine::Handle<engine::Object> closeObj;

    static void bind(engine::ClassBinder<ConsentUI>& b);
    void onCreate() override { consentUI = this; }
    // A panel that goes with its scene while it asks asks no longer.
    void onDestroy() override;

    void ShowConsent(bool bShow, bool bShowClose);
    void ConsentYes();
    void ConsentNo();
    void ConsentAbout();
    void ConsentClose();

private:
    bool m_Asking = false;
};
