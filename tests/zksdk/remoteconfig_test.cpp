/*
 * Checks the start of the services and the remote values behind it, with a scripted client giving
 * the answers. Init runs a chain: dependency check, fetch, activation, then the caller's callback
 * with a status. Each answer comes back through the main thread, so tests call settle() before
 * they look at results. A failed check ends the chain without the callback, yet lets held-back
 * events go and leaves a later Init free to try again. GetValue reads activated values and
 * otherwise gives the caller's default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SdkTest.h"
#include "engine/data/DataError.h"
#include "zksdk/FireBaseMgr.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/remoteconfig/RemoteConfigValues.h"
#include "zksdk/tools/MainThreadDispatcher.h"

using Names = std::vector<std::string>;
using platform::DependencyStatus;
using FetchAnswer = platform::ScriptedRemoteConfig::FetchAnswer;

namespace {

class RemoteConfigTest : public sdktest::SdkTest {
protected:
    RemoteConfigTest() { ZkSDK::Tools::MainThreadDispatcher::Instance(); }

    ZkSDK::FireBaseMgr& mgr() { return ZkSDK::FireBaseMgr::Instance(); }
    // Lets the client answer and the main thread take each answer, for as
    // many hand-overs as a start-up takes (check, fetch, activation).
    void settle() {
        // No time passes in these steps; the chain waits for answers to be handed over, not for a
        // clock.
        for (int i = 0; i < 4; ++i) advance(0);
    }
    // Starts the services; the statuses the callback received.
    std::vector<int>& init() {
        // Statuses pile up over several calls in one test, so a start that never calls back leaves
        // the list as it was.
        mgr().Init([this](int status) { statuses.push_back(status); });
        settle();
        return statuses;
    }
    std::vector<int> statuses;
};

TEST_F(RemoteConfigTest, AvailableServicesFetchActivateAndReleaseTheHeldBackEvents) {
    remoteConfig->setServerValue("Key", "v2");
    ZkSDK::Analytics::Analytics::Event("Early");
    std::optional<std::string> seenInCallback;
    // The callback holds references to locals of this test, which is fine because settle() runs
    // the whole chain before they go out of scope.
    mgr().Init([&](int status) {
        statuses.push_back(status);
        // Activation comes first: the callback already reads the new values.
        seenInCallback = mgr().FireBaseRemoteConfig.GetValue("Key", std::nullopt);
    });
    settle();

    EXPECT_EQ(statuses, (std::vector<int>{0}));
    EXPECT_EQ(seenInCallback, "v2");
    EXPECT_TRUE(mgr().FirebaseInitialized);
    EXPECT_TRUE(mgr().FirebaseInitializedAvailable);
    EXPECT_EQ(analytics->collectionEnabled(), true);
    EXPECT_EQ(analytics->sessionTimeout(), std::chrono::minutes(30));
    const auto calls = remoteConfig->script().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fetch 0"), 1);  // always a fresh fetch
    // The fetch is begun before the check's result is reported, so Firebase_FetchData stands ahead
    // of InitSDK_InitFirebase_Available. Shorter names come before their longer forms, as with
    // FetchComplete and FetchComplete_Success. The last two come from the GetValue inside the
    // callback.
    EXPECT_EQ(clientEvents(),
              (Names{"Early", "InitSDK_InitFirebase", "Firebase_FetchData", "InitSDK_InitFirebase_Available",
                     "Firebase_FetchData_FetchComplete", "Firebase_FetchData_FetchComplete_Success",
                     "Firebase_GetValue", "Firebase_GetValue_Key"}));
    for (const char* line : {"Firebase: Initialize", "Firebase: Available", "Firebase: Fetching data...",
                             "Firebase: FetchComplete", "Firebase: Fetch completed successfully!",
                             "Firebase LastFetchStatus: Success", "Firebase: Fetching Data: v2"})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(log.containsPart("Firebase: Remote data loaded and ready (last fetch time "));

    init();  // once available, a second start does nothing
    // Still one check, and no further status: a start after success neither asks the client nor
    // calls the new callback.
    EXPECT_EQ(remoteConfig->script().count("checkDependencies"), 1);
    EXPECT_EQ(statuses, (std::vector<int>{0}));
}

TEST_F(RemoteConfigTest, FetchOutcomesReachTheCallbackWithTheirStatus) {
    struct Case {
        const char* name;
        FetchAnswer answer;
        // Makes the client's fetch call itself fail, apart from the answer chosen above.
        bool serverFails;
        // What the callback receives: 1 for an error, a throttled or a canceled fetch, and 2 for
        // one still pending. Success gives 0 and is covered by the start-up test.
        int status;
        std::vector<const char*> lines;
        const char* lastEvent;
        // This can differ from the status: a pending fetch reports 2 although its task ended as
        // Completed.
        platform::TaskEnd end;  // how the task the fetch gave ended
    };
    using platform::TaskEnd;
    const std::vector<Case> cases = {
        {"server error",
         FetchAnswer::Normal,
         true,
         1,
         {"Firebase: Fetch encountered an error.", "Firebase: Fetch failed for unknown reason"},
         "Firebase_FetchData_FetchComplete_Failure",
         TaskEnd::Faulted},
        {"throttled",
         FetchAnswer::Throttled,
         false,
         1,
         {"Firebase: Fetch encountered an error."},
         "Firebase_FetchData_FetchComplete_Failure",
         TaskEnd::Faulted},
        {"pending",
         FetchAnswer::Pending,
         false,
         2,
         {"Firebase: Fetch completed successfully!", "Firebase: Latest Fetch call still pending."},
         "Firebase_FetchData_FetchComplete_Pending",
         TaskEnd::Completed},
        {"canceled",
         FetchAnswer::Canceled,
         false,
         1,
         {"Firebase: Fetch canceled."},
         "Firebase_FetchData_FetchComplete_Failure",
         TaskEnd::Canceled},
    };
    for (const auto& c : cases) {
        remoteConfig->setFetchAnswer(c.answer);
        if (c.serverFails) remoteConfig->script().fail("fetch");
        remoteConfig->setServerValue("Key", "new");
        log.clear();
        std::vector<int> got;
        // Called without Init, so the services do not count as started and the events stay in the
        // held list, where the last one is read below.
        auto task = mgr().FireBaseRemoteConfig.FetchDataAsync([&](int s) { got.push_back(s); });
        ASSERT_TRUE(task) << c.name;
        EXPECT_FALSE(task->IsCompleted()) << c.name << ": pending until the client answers";
        settle();
        // Comparing the whole list also shows that the callback came exactly once.
        EXPECT_EQ(got, (std::vector<int>{c.status})) << c.name;
        EXPECT_EQ(task->End(), c.end) << c.name;
        for (const char* line : c.lines) EXPECT_TRUE(log.contains(line)) << c.name << ": " << line;
        EXPECT_EQ(Names{ZkSDK::Analytics::Analytics::EventList().back()}, Names{c.lastEvent}) << c.name;
        // Nothing fetched became active.
        EXPECT_EQ(mgr().FireBaseRemoteConfig.GetValue("Key", "default"), "default") << c.name;
        // Takes back the scripted failure of the first row; it would otherwise fail the fetches of
        // the rows after it too.
        remoteConfig->script().answer("fetch");
    }
    remoteConfig->setFetchAnswer(FetchAnswer::Throttled);
    mgr().FireBaseRemoteConfig.FetchDataAsync(nullptr);  // no callback stored: nothing to call
    settle();
    EXPECT_TRUE(log.containsPart("Firebase: Fetch throttled until 2027-"));
}

TEST_F(RemoteConfigTest, AFailedDependencyCheckLeavesDefaultsAndIsCheckedAgain) {
    remoteConfig->setDependencyStatus(DependencyStatus::UnavailableMissing);
    remoteConfig->setServerValue("Key", "remote");
    ZkSDK::Analytics::Analytics::Event("Early");
    EXPECT_TRUE(init().empty());  // the callback is never called
    // The two flags part here. This one says the check is over, which lets events through; the
    // other stays false, and so the second Init below checks again.
    EXPECT_TRUE(mgr().FirebaseInitialized);
    EXPECT_FALSE(mgr().FirebaseInitializedAvailable);
    // No value at all, as opposed to false: collection was never set in either direction.
    EXPECT_EQ(analytics->collectionEnabled(), std::nullopt);
    // The chain stopped at the check, so the server's value is not fetched and the read below
    // gives nothing.
    EXPECT_EQ(remoteConfig->script().count("fetch"), 0);
    EXPECT_TRUE(log.contains("Firebase: Could not resolve all Firebase dependencies: UnavailableMissing"));
    // The check's own event carries out the held-back ones.
    EXPECT_EQ(clientEvents(), (Names{"Early", "InitSDK_InitFirebase", "InitSDK_InitFirebase_UnavailableMissing"}));
    EXPECT_EQ(mgr().FireBaseRemoteConfig.GetValue("Key", std::nullopt), std::nullopt);

    remoteConfig->setDependencyStatus(DependencyStatus::Available);
    // The list holds a single 0 because the failed start added no status.
    EXPECT_EQ(init(), (std::vector<int>{0}));
    EXPECT_EQ(remoteConfig->script().count("checkDependencies"), 2);
    EXPECT_EQ(mgr().FireBaseRemoteConfig.GetValue("Key", std::nullopt), "remote");
}

TEST_F(RemoteConfigTest, MissingOrEmptyValuesReadTheDefault) {
    // Set before init(), since a value becomes readable only once it has been fetched and
    // activated.
    remoteConfig->setServerValue("Empty", "");
    remoteConfig->setServerValue("Set", "x");
    init();
    struct Case {
        const char* key;
        std::optional<std::string> defaultValue, expected;
    };
    // An empty text from the server reads like a missing key: with default d both give d, and with
    // no default both give nothing.
    const std::vector<Case> cases = {
        {"Set", "d", "x"},
        {"Missing", "d", "d"},
        {"Empty", "d", "d"},
        {"Missing", std::nullopt, std::nullopt},
        {"Empty", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mgr().FireBaseRemoteConfig.GetValue(c.key, c.defaultValue), c.expected) << c.key;
        // Key() gives the key of the latest GetValue, also when that call fell back to the
        // default.
        EXPECT_EQ(mgr().FireBaseRemoteConfig.Key(), c.key);
    }
}

TEST_F(RemoteConfigTest, AClientThatThrowsEndsTheStepsAsAFailure) {
    // The check throws instead of returning a status. The error is logged and the check counts as
    // UnavailableOther, so the chain ends as it does for any failed check.
    remoteConfig->script().throwError("checkDependencies", "no services");
    ZkSDK::Analytics::Analytics::Event("Early");
    EXPECT_TRUE(init().empty());
    EXPECT_TRUE(log.contains("no services"));
    EXPECT_TRUE(mgr().FirebaseInitialized);  // held-back events are not kept forever
    EXPECT_EQ(clientEvents(), (Names{"Early", "InitSDK_InitFirebase", "InitSDK_InitFirebase_UnavailableOther"}));

    // Lifts the scripted error so that the second start gets past the check and reaches the
    // activation, which now throws.
    remoteConfig->script().answer("checkDependencies");
    remoteConfig->script().throwError("activate", "activation failed");
    // A failure this late does reach the callback, with status 1, because the dependency check had
    // succeeded.
    EXPECT_EQ(init(), (std::vector<int>{1}));
    remoteConfig->script().throwError("getString", "read failed");
    // An error while reading gives the default and is not passed on to the caller.
    EXPECT_EQ(mgr().FireBaseRemoteConfig.GetValue("Key", "d"), "d");
}

TEST(RemoteConfigValues, AnObjectOfTextsIsTakenAndAnythingElseRefused) {
    using ZkSDK::RemoteConfig::RemoteConfigValues;
    // An empty text is kept as an entry of the map, not left out.
    EXPECT_EQ(RemoteConfigValues::FromJson(R"({"Key": "a", "Empty": ""})"),
              (std::map<std::string, std::string>{{"Key", "a"}, {"Empty", ""}}));
    // One break of the rules each: an array at the top, a number as value, a key given twice, a
    // null value, and text that ends too soon.
    for (const char* bad : {R"(["Key"])", R"({"Key": 1})", R"({"Key": "a", "Key": "b"})", R"({"Key": null})", "{"})
        EXPECT_THROW(RemoteConfigValues::FromJson(bad), engine::DataError) << bad;
    EXPECT_THROW(RemoteConfigValues::FromJson(std::string(RemoteConfigValues::MaxBytes + 1, ' ')), engine::DataError);
}

}  // namespace
