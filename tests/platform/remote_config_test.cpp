/*
 * Follows a value through the scripted remote config client, from the server to the cache and from
 * there to readers. A fetch fills the cache, and a separate activation makes the values visible to
 * getString. Both finish when the PackageThread clock is advanced, so the fixture's helpers pair
 * each call with an advance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/PackageThread.h"
#include "platform/remoteconfig/ScriptedRemoteConfig.h"

using namespace platform;

namespace {

struct RemoteConfigStandIn : ::testing::Test {
    RemoteConfigStandIn() { PackageThread::resetClock(); }
    ~RemoteConfigStandIn() override { PackageThread::resetClock(); }

    std::optional<TaskEnd> fetch(int maxCacheAge) {
        std::optional<TaskEnd> end;
        client.fetch(std::chrono::seconds(maxCacheAge), [&](TaskEnd e) { end = e; });
        // Delivers the answer and also ages the cache by one second. The callback refers to the
        // local end, so it has to run before this function returns.
        PackageThread::advance(1.0);
        return end;
    }
    void activate() {
        client.activate([](TaskEnd) {});
        PackageThread::advance(0);
    }
    ScriptedRemoteConfig client;
};

TEST_F(RemoteConfigStandIn, FetchedValuesBecomeReadableOnlyOnActivation) {
    client.setServerValue("k", "1");
    EXPECT_EQ(fetch(0), TaskEnd::Completed);
    EXPECT_EQ(client.getString("k"), std::nullopt);
    activate();
    EXPECT_EQ(client.getString("k"), "1");
    EXPECT_EQ(client.info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigStandIn, AFetchWithinTheMaximumCacheAgeIsAnsweredFromTheCache) {
    client.setServerValue("k", "old");
    fetch(0);
    client.setServerValue("k", "new");
    fetch(3600);  // one second later: the cached values stand
    activate();
    EXPECT_EQ(client.getString("k"), "old");
    EXPECT_EQ(client.serverFetches(), 1);
    // A maximum age of 0 lets no cached value stand, so this fetch reaches the server and the
    // count goes from 1 to 2.
    fetch(0);
    activate();
    EXPECT_EQ(client.getString("k"), "new");
    EXPECT_EQ(client.serverFetches(), 2);
}

TEST_F(RemoteConfigStandIn, ScriptedFailuresShowInTheLastFetchInformation) {
    client.script().fail("fetch", 1);
    EXPECT_EQ(fetch(0), TaskEnd::Faulted);
    EXPECT_EQ(client.info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(client.info().lastFetchFailureReason, FetchFailureReason::Error);

    // The scripted failure covered one fetch and is used up, so the next Faulted comes from this
    // answer.
    client.setFetchAnswer(ScriptedRemoteConfig::FetchAnswer::Throttled);
    EXPECT_EQ(fetch(0), TaskEnd::Faulted);
    EXPECT_EQ(client.info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(client.info().throttledEndTime, client.info().fetchTime);

    std::optional<DependencyStatus> status;
    client.setDependencyStatus(DependencyStatus::UnavailableUpdating);
    client.checkDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_EQ(status, std::nullopt);  // answered on the client's own thread, when due
    PackageThread::advance(0);
    EXPECT_EQ(status, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(nameOf(*status), "UnavailableUpdating");
}

}  // namespace
