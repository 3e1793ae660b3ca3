#pragma once
// Receives the messages the Android side sends to this object by name: the
// maker's Android ad bridge's full-screen answers end the old bridge's
// pending request, and its reward messages pay through the reward interface,
// once per message. Purchase1 receives a coin grant by message.
//
// The Android side sends from a thread of its own; Listen() hands every
// message to the main thread, to the named object's method by name.
#include <string>

#include "engine/core/Component.h"

class AndroidRecMsg : public engine::Component {
    ZK_COMPONENT(AndroidRecMsg, engine::Component)
public:
    static constexpr const char* AdmobFullOpened = "AdmobFullOpened";
    static constexpr const char* NotAdmobFull = "NotAdmobFull";
    static constexpr const char* AdmobReward = "AdmobReward";
    static constexpr const char* VideoAdsReward = "VideoAdsReward";
    static constexpr const char* ChartboostAdsReward = "ChartboostAdsReward";
    static constexpr const char* AdLoaded = "AdAdmobLoaded";
    static constexpr const char* NoAdLoaded = "NoAdmobAdLoaded";

    static void bind(engine::ClassBinder<AndroidRecMsg>& b);
    void onCreate() override { Listen(); }

    void ReceiveFromAndroid(std::string str);

    // Routes the Android side's messages to the main thread, once per process is enough.
    static void Listen();
};

class Purchase1 : public engine::Component {
    ZK_COMPONENT(Purchase1, engine::Component)
public:
    static void bind(engine::ClassBinder<Purchase1>& b);
    void onCreate() override { AndroidRecMsg::Listen(); }

    // Adds a decimal coin count to the balance and saves; any other text changes nothing.
    void PayItemByAds(std::string coins);
};
