/*
 * Builds the Android intents for the store page and the share sheet and starts them on the current
 * activity. The store functions meet in one opener with up to three routes, each tried only when
 * the one before it was not available or failed. Failures to open are logged here, so a caller
 * cannot tell whether a page appeared.
 */
#include "bridge/HostCall.h"

#include <exception>
#include <stdexcept>

#include "bridge/AdsManager.h"
#include "bridge/GameZk.h"
#include "engine/core/Log.h"
#include "platform/android/AndroidHost.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/tools/SdkTools.h"

namespace {

void startActivity(const platform::Intent& intent) {
    auto activity = platform::AndroidHost::current()->currentActivity();
    // Thrown so that a missing activity takes the same path as a failed start: the store opener
    // goes on to its next route, and sharing only logs.
    if (!activity) throw std::runtime_error("No current activity");
    activity->startActivity(intent);
}

// True when the URL was handed to the system.
bool openUrl(const std::string& url) {
    try {
        platform::AndroidHost::current()->openUrl(url);
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
        return false;
    }
}

}  // namespace

void HostCall::OpenGooglePlay(const std::string& pName) {
    if (ZkSDK::Tools::SdkTools::ChecakPacakge(StorePackage)) {
        try {
            platform::Intent intent;
            intent.action = platform::Intent::ACTION_VIEW;
            intent.data = MarketUrl + pName;
            intent.package = StorePackage;
            startActivity(intent);
            return;
        } catch (const std::exception& e) {
            engine::Log::error(e.what());
        }
    }
    // Reached when the store app is absent or its intent failed. This time no package is named, so
    // another app may take the market address; only if that fails too is the web address tried.
    if (openUrl(MarketUrl + pName)) return;
    openUrl(ZkSDK::Config::SDKConfig::StoreWebUrl + pName);
}

void HostCall::OpenDownload(const std::string& pName) {
    AdsManager::SetResumeAd(false);
    OpenGooglePlay(pName);
}

void HostCall::RateGame() {
    AdsManager::SetResumeAd(false);
    OpenGooglePlay(GameZk::packageName);
}

void HostCall::ShareOther() {
    AdsManager::SetResumeAd(false);
    try {
        platform::Intent send;
        send.action = platform::Intent::ACTION_SEND;
        send.type = "text/plain";
        send.putExtra(platform::Intent::EXTRA_SUBJECT, "Vornhold");
        send.putExtra(platform::Intent::EXTRA_TEXT, std::string("Vornhold Great Game. Download Url ") +
                                                        ZkSDK::Config::SDKConfig::StoreWebUrl + GameZk::packageName);
        // Set before the move below: createChooser takes the intent over, so later changes to
        // `send` would not reach the chooser.
        send.flags |= platform::Intent::FLAG_ACTIVITY_NEW_TASK;
        startActivity(platform::Intent::createChooser(std::move(send), "Share Games"));
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    }
}
