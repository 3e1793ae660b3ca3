/*
 * Checks the helpers that build file paths, look for installed apps, open store pages, share the
 * game, and read and write cache files. Android calls go to a scripted host that records started
 * intents and opened URLs and can be told to fail at a named call, so the error paths run without
 * a device. A failure is expected to end as a log line, and for the file service also as analytics
 * events, while the caller gets a plain result such as false, an empty path or nullopt.
 */
#include <gtest/gtest.h>

#include "SdkTest.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/tools/FileMgr.h"
#include "zksdk/tools/SdkTools.h"

using platform::Intent;
using ZkSDK::Tools::SdkTools;

namespace {

using SdkToolsTest = sdktest::SdkTest;

TEST_F(SdkToolsTest, FilePathsFollowThePlatform) {
    // generic_string() gives forward slashes on every system, so the expected texts can be joined
    // by hand.
    const std::string assets = engine::Files::assetDir().generic_string();
    const std::string cache = (engine::Files::dataDir() / "cache").generic_string();
    const std::string assetsParent = assets.substr(0, assets.find_last_of('/'));
    struct Case {
        engine::Platform platform;
        std::string dataFile, cacheFile;
    };
    // Each platform has its own form for shipped files, but only the iPhone row puts a Documents
    // folder between the cache root and the file.
    const std::vector<Case> cases = {
        {engine::Platform::Android, "jar:file://" + assetsParent + "!/assets/appConfig.json", cache + "/cache.xml"},
        {engine::Platform::IPhone, "file://" + assets + "/appConfig.json", cache + "/Documents/cache.xml"},
        {engine::Platform::Other, assets + "/appConfig.json", cache + "/cache.xml"},
    };
    for (const auto& c : cases) {
        engine::Device::setPlatform(c.platform);
        EXPECT_EQ(SdkTools::GetDataFilePath("appConfig.json"), c.dataFile) << int(c.platform);
        EXPECT_EQ(SdkTools::PathForFile("cache.xml"), c.cacheFile) << int(c.platform);
    }
}

// Cache names come from downloaded lists: one that would leave the cache
// folder or name the preferences store gets no path.
TEST_F(SdkToolsTest, CacheNamesThatEscapeOrNameTheStoreAreRefused) {
    // The names cover a step up, an absolute path, a subfolder, the bare parent, an empty name,
    // the preferences database with SQLite's write-ahead log beside it, and a control character.
    for (const char* name : {"../x", "/etc/x", "a/b", "..", "", "prefs.sqlite", "prefs.sqlite-wal", "x\ty"}) {
        // A new capture for each name, so a refusal logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture capture;
        EXPECT_EQ(SdkTools::PathForFile(name), "") << name;
        EXPECT_TRUE(capture.containsPart("refused file name")) << name;
    }
}

TEST_F(SdkToolsTest, InstalledCheckAsksTheCurrentActivityAndSwallowsFailures) {
    android->installApp("com.zk.other");
    EXPECT_TRUE(SdkTools::ChecakPacakge("com.zk.other"));
    EXPECT_FALSE(SdkTools::ChecakPacakge("com.zk.absent"));
    EXPECT_TRUE(log.lines().empty());

    // The package is still installed, so the false below can come only from the thrown error.
    // Unlike the plain "not installed" answer above, which logs nothing, it leaves a line of level
    // Error.
    android->script().throwError("launchIntentForPackage", "package manager died");
    EXPECT_FALSE(SdkTools::ChecakPacakge("com.zk.other"));
    EXPECT_TRUE(log.contains("package manager died"));
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);

    // The call that threw is given an ordinary answer again, so the next false is owed to the
    // missing activity alone.
    android->script().answer("launchIntentForPackage");
    android->script().fail("currentActivity");
    EXPECT_FALSE(SdkTools::ChecakPacakge("com.zk.other"));
    EXPECT_TRUE(log.contains("No current activity"));
}

TEST_F(SdkToolsTest, StorePageOpensInTheStoreAppWhenItIsInstalled) {
    android->installApp(SdkTools::StorePackage);
    SdkTools::OpenGooglePlay("com.zk.other");
    auto started = android->startedIntents();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].action, Intent::ACTION_VIEW);
    EXPECT_EQ(started[0].data, "market://details?id=com.zk.other");
    EXPECT_EQ(started[0].package, "com.android.vending");
    // The two routes exclude each other: once the intent has started, no URL is opened as well.
    EXPECT_TRUE(android->openedUrls().empty());
}

TEST_F(SdkToolsTest, StorePageFallsBackToTheMarketUrl) {
    struct Case {
        const char* name;
        std::function<void(platform::ScriptedAndroid&)> script;
        // Null means that taking the fallback is normal for this row, and the log must then hold
        // nothing above Info.
        const char* errorLine;
    };
    const std::vector<Case> cases = {
        {"no store app", [](platform::ScriptedAndroid&) {}, nullptr},
        {"the store app refuses the intent",
         [](platform::ScriptedAndroid& a) {
             a.installApp(SdkTools::StorePackage);
             a.script().throwError("startActivity", "no activity handles the intent");
         },
         "no activity handles the intent"},
    };
    for (const auto& c : cases) {
        // A new phone for each row keeps scripted errors and recorded URLs apart. The fixture's
        // own host is no longer the installed one, so the checks below ask this phone.
        auto phone = std::make_shared<platform::ScriptedAndroid>();
        platform::AndroidHost::install(phone);
        log.clear();
        c.script(*phone);
        SdkTools::OpenGooglePlay("com.zk.other");
        EXPECT_TRUE(phone->startedIntents().empty()) << c.name;
        EXPECT_EQ(phone->openedUrls(), (std::vector<std::string>{"market://details?id=com.zk.other"})) << c.name;
        // The unbraced else pairs with this if, since gtest writes its macros so that they cannot
        // capture it.
        if (c.errorLine) EXPECT_TRUE(log.contains(c.errorLine)) << c.name;
        else
            for (const auto& line : log.lines())
                EXPECT_EQ(line.level, engine::LogLevel::Info) << c.name << ": nothing went wrong: " << line.text;
    }
}

TEST_F(SdkToolsTest, ShareSheetOffersTheStoreLinkInAChooser) {
    // The product name is used twice, as the subject and as the first words of the shared text.
    engine::Device::setProductName("Sniper Zombie");
    SdkTools::ShareOther("com.zk.sniper");
    auto started = android->startedIntents();
    ASSERT_EQ(started.size(), 1u);
    const Intent& chooser = started[0];
    EXPECT_EQ(chooser.action, Intent::ACTION_CHOOSER);
    EXPECT_EQ(chooser.extra(Intent::EXTRA_TITLE), "Share Games");
    // The chooser only wraps the real intent; the text to send, its type and its flags sit on the
    // target.
    ASSERT_TRUE(chooser.target);
    const Intent& send = *chooser.target;
    EXPECT_EQ(send.action, Intent::ACTION_SEND);
    EXPECT_EQ(send.type, "text/plain");
    EXPECT_EQ(send.extra(Intent::EXTRA_SUBJECT), "Sniper Zombie");
    EXPECT_EQ(send.extra(Intent::EXTRA_TEXT),
              "Sniper Zombie Great Game. Download Url https://play.google.com/store/apps/details?id=com.zk.sniper");
    // Tested as a bit, so further flags on the intent would not matter.
    EXPECT_TRUE(send.flags & Intent::FLAG_ACTIVITY_NEW_TASK);
}

TEST_F(SdkToolsTest, AFailedShareIsLoggedAndGoesNoFurther) {
    android->script().throwError("startActivity", "chooser unavailable");
    SdkTools::ShareOther("com.zk.sniper");
    EXPECT_TRUE(log.contains("chooser unavailable"));
    // Sharing has no second route: where a store page falls back to a URL, a failed share stops at
    // the log.
    EXPECT_TRUE(android->openedUrls().empty());
}

// The file service logs each read and write and reports what fails.
TEST_F(SdkToolsTest, TheFileServiceReadsAndSavesCacheFilesAndReportsFailures) {
    const ZkSDK::Tools::FileMgr files;
    const std::string path = SdkTools::PathForFile("list.xml");
    // Drops events recorded so far, because the list at the end is compared as a whole.
    ZkSDK::Analytics::Analytics::DiscardHeldBack();
    EXPECT_FALSE(files.Exists(path));
    // An absent file reads as nullopt, which keeps it distinct from a file that is empty.
    EXPECT_EQ(files.ReadFile(path), std::nullopt);
    EXPECT_TRUE(log.contains("FileMgr: ReadFile Path:" + path));
    EXPECT_TRUE(log.containsPart("FileMgr: ReadFile Error:"));

    ASSERT_TRUE(files.SaveFile("<GamesConfig/>", path));
    EXPECT_TRUE(log.contains("FileMgr: SaveFile Path:" + path));
    EXPECT_TRUE(files.Exists(path));
    EXPECT_EQ(files.ReadFile(path), "<GamesConfig/>");

    // Outside the cache folder nothing is written.
    const std::string outside = (engine::Files::dataDir() / "elsewhere.xml").string();
    // The path lies in the data folder, right beside the cache folder, and is refused all the
    // same.
    EXPECT_FALSE(files.SaveFile("x", outside));
    EXPECT_FALSE(files.Exists(outside));
    EXPECT_TRUE(log.containsPart("FileMgr: SaveFile Error:"));
    // Each failure reports a general event and then one with the cause appended. The successful
    // save and read in between leave none.
    EXPECT_EQ(ZkSDK::Analytics::Analytics::EventList(),
              (std::vector<std::string>{"FireMgr_ReadFile_Failed", "FireMgr_ReadFile_Failed_FileNotFound",
                                        "FireMgr_SaveFile_Failed", "FireMgr_SaveFile_Failed_IOError"}));
}

}  // namespace
