#pragma once
// The fixture of the bridge's tests: the game's fixture (a fresh install with
// the real assets), the phone's ad packages scripted and their clock at 0,
// and the process state reset before and after.
#include <string>
#include <string_view>
#include <vector>

#include "../game/GameTest.h"
#include "engine/core/Log.h"
#include "platform/AdScenario.h"
#include "platform/PackageThread.h"
#include "platform/android/ScriptedAndroid.h"
#include "platform/android/ScriptedAndroidJava.h"
#include "platform/consent/ScriptedConsentDialogs.h"
#include "platform/mobileads/ScriptedMobileAds.h"
#include "platform/videoads/ScriptedVideoAds.h"

namespace bridgetest {

class BridgeTest : public gametest::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every ad package answers as `s` says from now on.
    void useScenario(const platform::AdScenario& s);
    // `seconds` pass on the phone's side, then one frame of that length runs.
    void advance(float seconds) {
        platform::PackageThread::advance(seconds);
        w().step(seconds);
    }
    // The game root starts the SDK; the ad layer then starts and loads its first ads.
    void startGameWithAds();
    int coins() const;
    static std::vector<std::string> callsOf(const platform::CallScript& s, std::string_view prefix);

    std::shared_ptr<platform::ScriptedAndroid> android = std::make_shared<platform::ScriptedAndroid>();
    std::shared_ptr<platform::ScriptedMobileAds> mobileAds = std::make_shared<platform::ScriptedMobileAds>();
    std::shared_ptr<platform::ScriptedVideoAds> videoAds = std::make_shared<platform::ScriptedVideoAds>();
    std::shared_ptr<platform::ScriptedConsentDialogs> consent = std::make_shared<platform::ScriptedConsentDialogs>();
    std::shared_ptr<platform::ScriptedAndroidJava> java = std::make_shared<platform::ScriptedAndroidJava>();
    std::optional<engine::LogCapture> log;
};

}  // namespace bridgetest
