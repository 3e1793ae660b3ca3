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
#include "platform/analytics/ScriptedAnalyticsClient.h"
#include "platform/android/ScriptedAndroid.h"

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
    engine::World world;
};

}  // namespace sdktest
