#pragma once
// The fixture of the SDK's tests: a fresh world, the phone's side scripted,
// asset, data and preference files in a folder of the test's own (its assets
// start with the SDK's UI layouts), and the whole process state reset before
// the test and again once its world is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/AdScenario.h"
#include "platform/PackageThread.h"
#include "platform/analytics/ScriptedAnalyticsClient.h"
#include "platform/android/ScriptedAndroid.h"
#include "platform/android/ScriptedAndroidJava.h"
#include "platform/consent/ScriptedConsentDialogs.h"
#include "platform/mobileads/ScriptedMobileAds.h"
#include "platform/remoteconfig/ScriptedRemoteConfig.h"
#include "platform/videoads/ScriptedVideoAds.h"

namespace sdktest {

class SdkTest : public ::testing::Test {
public:
    // Marks the analytics services started (or not): events then reach the client.
    static void servicesInitialised(bool on);

protected:
    SdkTest();
    ~SdkTest() override;

    // One frame of `seconds` real time.
    void frame(float seconds = 1.0f / 64) { world.step(seconds); }
    // Runs fn on a thread of its own, the way a network calls back, and waits for it.
    static void onNetworkThread(const std::function<void()>& fn) { std::thread(fn).join(); }
    // Names the analytics client has received so far.
    std::vector<std::string> clientEvents() const { return analytics->eventNames(); }
    void writeAsset(const std::string& name, const std::string& text);
    // Every ad stand-in answers as `s` says from now on.
    void useScenario(const platform::AdScenario& s);
    // `seconds` pass on the phone's side (its packages answer what falls due
    // on their own threads), then one frame of the same real time runs.
    void advance(float seconds) {
        platform::PackageThread::advance(seconds);
        frame(seconds);
    }

private:
    // The first member: it resets before anything else is built and after
    // everything else, the world included, is gone.
    struct ProcessReset {
        ProcessReset();
        ~ProcessReset();
    };
    ProcessReset processReset;

protected:
    std::filesystem::path dir;
    engine::LogCapture log;
    std::shared_ptr<platform::ScriptedAndroid> android = std::make_shared<platform::ScriptedAndroid>();
    std::shared_ptr<platform::ScriptedAnalyticsClient> analytics =
        std::make_shared<platform::ScriptedAnalyticsClient>();
    // The ad packages, answering as the default scenario does until told otherwise.
    std::shared_ptr<platform::ScriptedMobileAds> mobileAds = std::make_shared<platform::ScriptedMobileAds>();
    std::shared_ptr<platform::ScriptedVideoAds> videoAds = std::make_shared<platform::ScriptedVideoAds>();
    std::shared_ptr<platform::ScriptedConsentDialogs> consent = std::make_shared<platform::ScriptedConsentDialogs>();
    std::shared_ptr<platform::ScriptedAndroidJava> java = std::make_shared<platform::ScriptedAndroidJava>();
    std::shared_ptr<platform::ScriptedRemoteConfig> remoteConfig = std::make_shared<platform::ScriptedRemoteConfig>();
    engine::World world;
};

}  // namespace sdktest
