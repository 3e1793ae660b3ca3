/*
 * Checks that one engine::ProcessState::resetAll() returns the SDK's process-wide state to its
 * start values. Each table row knows how to move one piece of state and how to tell whether it is
 * at its start. All rows are moved first, then reset together, then read again. An action waiting
 * in the dispatcher's queue has to vanish in the same reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SdkTest.h"
#include "engine/core/ProcessState.h"
#include "zksdk/FireBaseMgr.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/tools/MainThreadDispatcher.h"

using ZkSDK::FireBaseMgr;
using ZkSDK::Analytics::Analytics;
using ZkSDK::Tools::MainThreadDispatcher;

namespace {

class SdkProcessStateTest : public sdktest::SdkTest {};

// The SDK's process-wide state a caller can see, moved off its start value,
// and back after one process reset.
TEST_F(SdkProcessStateTest, OneResetPutsTheSdkStateBackToItsStartValue) {
    bool ran = false;
    struct Static {
        const char* name;
        std::function<void()> change;
        std::function<bool()> atStart;
    };
    // The held event is kept although the row before it has switched analytics off, because the
    // switch counts only after start-up. Rows reach the manager through Instance() each time, so
    // no reference is carried across the reset.
    const std::vector<Static> statics = {
        {"SDKConfig::IsTest", [] { ZkSDK::Config::SDKConfig::IsTest = true; },
         [] { return !ZkSDK::Config::SDKConfig::IsTest; }},
        {"analytics switched off", [] { Analytics::SetIsEnableAnalytics(false); },
         [] { return Analytics::IsEnableAnalytics(); }},
        {"held-back events", [] { Analytics::Event("Held"); }, [] { return Analytics::EventList().empty(); }},
        {"FireBaseMgr::FirebaseInitialized", [] { FireBaseMgr::Instance().FirebaseInitialized = true; },
         [] { return !FireBaseMgr::Instance().FirebaseInitialized; }},
        {"FireBaseMgr::FirebaseInitializedAvailable",
         [] { FireBaseMgr::Instance().FirebaseInitializedAvailable = true; },
         [] { return !FireBaseMgr::Instance().FirebaseInitializedAvailable; }},
    };
    for (const Static& s : statics) {
        s.change();
        // Without this check a change that did nothing would pass the test, as its value would be
        // at the start both before and after the reset.
        ASSERT_FALSE(s.atStart()) << s.name << " did not move off its start value";
    }
    // An action posted for the next frame is dropped with the rest.
    MainThreadDispatcher::executeInUpdate([&ran] { ran = true; });

    engine::ProcessState::resetAll();

    for (const Static& s : statics) EXPECT_TRUE(s.atStart()) << s.name << " is not back at its start value";
    // A queue is drained only when a dispatcher exists. Without this object the action would not
    // run in any case, and the check below would prove nothing.
    MainThreadDispatcher::Instance();
    frame();
    EXPECT_FALSE(ran);
}

}  // namespace
