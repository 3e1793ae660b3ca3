/*
 * Builds and tears down the surroundings of an SDK test: a temporary folder for assets, data and
 * preferences, and scripted clients installed in place of the phone's services. The order matters,
 * because process state is reset before the other members exist and again after they are gone. The
 * destructor body runs in between, so the clients are uninstalled and the folder removed while the
 * world still exists.
 */
#include "SdkTest.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"
#include "zksdk/FireBaseMgr.h"

namespace sdktest {

namespace {
void resetProcessState() {
    // The SDK's statics (dispatcher, held-back events, test mode, the
    // services' flag) reset with the rest of the process; the stand-in
    // packages' clock is the platform's own.
    engine::ProcessState::resetAll();
    platform::PackageThread::resetClock();
}
}  // namespace

SdkTest::ProcessReset::ProcessReset() { resetProcessState(); }
SdkTest::ProcessReset::~ProcessReset() { resetProcessState(); }

SdkTest::SdkTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have '/' in their names, which would turn the tag into nested folders.
    for (char& c : tag)
        if (c == '/') c = '_';
    // The process id keeps test processes running in parallel out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("zksdk-" + std::to_string(::getpid()) + "-" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "resources");
    std::filesystem::create_directories(dir / "data");
    // The SDK's own UI layouts come with it, as in the game's assets.
    std::filesystem::copy_file(engine::Files::assetDir() / "resources" / "SdkLoading.template.json",
                               dir / "assets" / "resources" / "SdkLoading.template.json");
    // Redirected only after the copy above, which reads the layout from the asset folder in force
    // until now.
    engine::Files::setAssetDir(dir / "assets");
    engine::Files::setDataDir(dir / "data");
    engine::Prefs::open(dir / "data" / "prefs.sqlite");
    platform::AndroidHost::install(android);
    platform::AnalyticsClient::install(analytics);
    platform::MobileAdsClient::install(mobileAds);
    platform::VideoAdsClient::install(videoAds);
    platform::ConsentDialogs::install(consent);
    platform::AndroidJava::install(java);
    platform::RemoteConfigClient::install(remoteConfig);
}

SdkTest::~SdkTest() {
    platform::AndroidHost::install(nullptr);
    platform::AnalyticsClient::install(nullptr);
    platform::MobileAdsClient::install(nullptr);
    platform::VideoAdsClient::install(nullptr);
    platform::ConsentDialogs::install(nullptr);
    platform::AndroidJava::install(nullptr);
    platform::RemoteConfigClient::install(nullptr);
    engine::Prefs::close();
    engine::Files::setAssetDir({});
    engine::Files::setDataDir({});
    std::error_code ec;
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::filesystem::remove_all(dir, ec);
}

void SdkTest::useScenario(const platform::AdScenario& s) {
    mobileAds->setScenario(s);
    videoAds->setScenario(s);
    consent->setScenario(s);
    java->setScenario(s);
}

void SdkTest::servicesInitialised(bool on) { ZkSDK::FireBaseMgr::Instance().FirebaseInitialized = on; }

void SdkTest::writeAsset(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is readable on return.
    // It creates no folders: a name with a subfolder needs that to exist, as "resources" does.
    std::ofstream(dir / "assets" / name, std::ios::binary) << text;
}

}  // namespace sdktest
