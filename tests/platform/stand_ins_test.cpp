#include <gtest/gtest.h>

#include "platform/CallScript.h"
#include "platform/PlatformError.h"
#include "platform/analytics/ScriptedAnalyticsClient.h"
#include "platform/android/ScriptedAndroid.h"

using namespace platform;

namespace {

TEST(CallScript, RecordsEveryCallAndFailsOrThrowsAsScripted) {
    CallScript s;
    EXPECT_EQ(s.enter("load", "unit-1"), Outcome::Answer);
    // The count of 2 is spent by the next two calls, and the third answers again.
    s.fail("load", 2);
    EXPECT_EQ(s.enter("load"), Outcome::Fail);
    EXPECT_EQ(s.enter("load"), Outcome::Fail);
    EXPECT_EQ(s.enter("load"), Outcome::Answer) << "a counted failure wears off";
    s.fail("load", 0);
    EXPECT_EQ(s.enter("load"), Outcome::Answer) << "failing zero calls fails none";

    s.throwError("show", "no fill");
    try {
        s.enter("show");
        FAIL() << "expected a PlatformError";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "no fill");
    }
    s.answer("show");
    EXPECT_EQ(s.enter("show"), Outcome::Answer);

    // Calls that failed or threw are logged as well: five loads, the first with its argument after
    // a space, then two shows.
    EXPECT_EQ(s.calls(), (std::vector<std::string>{"load unit-1", "load", "load", "load", "load", "show", "show"}));
    EXPECT_EQ(s.count("show"), 2);
}

TEST(ScriptedAndroid, AnswersForInstalledAppsAndRecordsWhatItStarts) {
    ScriptedAndroid phone;
    phone.installApp("com.zk.other");
    auto activity = phone.currentActivity();
    ASSERT_TRUE(activity);
    EXPECT_TRUE(activity->launchIntentForPackage("com.zk.other"));
    EXPECT_FALSE(activity->launchIntentForPackage("com.zk.absent"));

    Intent view;
    view.action = Intent::ACTION_VIEW;
    view.data = "market://details?id=com.zk.other";
    activity->startActivity(Intent::createChooser(view, "Pick"));
    ASSERT_EQ(phone.startedIntents().size(), 1u);
    EXPECT_EQ(describe(phone.startedIntents()[0]),
              "ACTION_CHOOSER EXTRA_TITLE=Pick [ACTION_VIEW data=market://details?id=com.zk.other]");

    phone.script().fail("startActivity");
    activity->startActivity(view);
    EXPECT_EQ(phone.startedIntents().size(), 1u) << "a failed start goes nowhere";
    phone.script().fail("currentActivity");
    EXPECT_FALSE(phone.currentActivity());
    // The exception comes before the address is recorded, so openedUrls stays empty.
    phone.script().throwError("openUrl", "no browser");
    EXPECT_THROW(phone.openUrl("https://x"), PlatformError);
    EXPECT_TRUE(phone.openedUrls().empty());
}

TEST(ScriptedAnalyticsClient, RecordsEventsInOrderAndDropsThemWhenFailing) {
    ScriptedAnalyticsClient client;
    client.logEvent("A");
    client.script().fail("logEvent", 1);
    client.logEvent("dropped");
    client.logEvent("B", {{"coins", 2000LL}});
    EXPECT_EQ(client.eventNames(), (std::vector<std::string>{"A", "B"}));
    // Index 1 is "B" because the dropped event leaves no gap in the list.
    EXPECT_EQ(client.events()[1].parameters[0], (AnalyticsParameter{"coins", 2000LL}));
    EXPECT_FALSE(client.collectionEnabled().has_value());
    client.setCollectionEnabled(true);
    EXPECT_EQ(client.collectionEnabled(), true);
}

TEST(Installed, GivesTheStandInUntilAnotherIsInstalled) {
    auto first = AndroidHost::current();
    EXPECT_TRUE(std::dynamic_pointer_cast<ScriptedAndroid>(first));
    // Repeated calls give the same object, so what is scripted on it holds for later callers.
    EXPECT_EQ(AndroidHost::current(), first);
    auto mine = std::make_shared<ScriptedAndroid>();
    AndroidHost::install(mine);
    EXPECT_EQ(AndroidHost::current(), mine);
    // Installing null removes this test's phone, so it does not stay current for the tests that
    // follow.
    AndroidHost::install(nullptr);
    EXPECT_NE(AndroidHost::current(), mine);
}

}  // namespace
