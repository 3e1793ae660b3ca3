/*
 * Builds the paths of shipped and cached files, and hands store pages, shares and links to the
 * Android host. The host calls run inside try blocks, so a standard exception, such as the one for
 * a missing activity, is logged and does not reach the caller. Opening a store page tries the
 * store app first and falls back to a plain link.
 */
#include "zksdk/tools/SdkTools.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "platform/android/AndroidHost.h"
#include "zksdk/config/SDKConfig.h"

namespace ZkSDK::Tools {

using engine::Log;

namespace {

// "a/b/c" gives "a/b"; a path without a slash gives an empty string, not the path itself.
std::string cutAtLastSlash(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Throws instead of returning null, so callers can use the result directly but must call it inside
// a try block.
std::shared_ptr<platform::AndroidActivity> activity() {
    auto a = platform::AndroidHost::current()->currentActivity();
    if (!a) throw std::runtime_error("No current activity");
    return a;
}

}  // namespace

std::string SdkTools::GetDataFilePath(const std::string& fileName) {
    const std::string assets = engine::Files::assetDir().generic_string();
    switch (engine::Device::platform()) {
        // Inside the installed package, read through the platform's web request.
        case engine::Platform::Android: return "jar:file://" + cutAtLastSlash(assets) + "!/assets/" + fileName;
        case engine::Platform::IPhone: return "file://" + assets + "/" + fileName;
        case engine::Platform::Other: break;
    }
    return assets + "/" + fileName;
}

std::string SdkTools::PathForFile(const std::string& filename) {
    return engine::Files::cacheFile(filename).generic_string();
}

bool SdkTools::ChecakPacakge(const std::string& pName) {
    try {
        // An installed package that has nothing to launch also counts as absent, since Android has
        // no launch intent for it.
        return activity()->launchIntentForPackage(pName).has_value();
    } catch (const std::exception& e) {
        Log::error(e.what());
        return false;
    }
}

void SdkTools::OpenGooglePlay(const std::string& package) {
    if (ChecakPacakge(StorePackage)) {
        try {
            platform::Intent intent;
            intent.action = platform::Intent::ACTION_VIEW;
            intent.data = MarketUrl + package;
            // Ties the intent to the store app, so that no other app able to open the address is
            // offered.
            intent.package = StorePackage;
            activity()->startActivity(intent);
            // Reached only when the activity started; an exception skips it and goes on to the
            // link below.
            return;
        } catch (const std::exception& e) {
            Log::error(e.what());
        }
    }
    OpenUrl(MarketUrl + package);
}

void SdkTools::ShareOther(const std::string& package) {
    try {
        const std::string& product = engine::Device::productName();
        platform::Intent send;
        send.action = platform::Intent::ACTION_SEND;
        send.type = "text/plain";
        send.putExtra(platform::Intent::EXTRA_SUBJECT, product);
        // The package name is joined straight onto StoreWebUrl, so that constant has to end
        // exactly where the name begins.
        send.putExtra(platform::Intent::EXTRA_TEXT,
                      product + " Great Game. Download Url " + Config::SDKConfig::StoreWebUrl + package);
        send.flags |= platform::Intent::FLAG_ACTIVITY_NEW_TASK;
        activity()->startActivity(platform::Intent::createChooser(std::move(send), "Share Games"));
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// The last resort of OpenGooglePlay: a failure here is only logged, and the caller gets no sign
// that nothing opened.
void SdkTools::OpenUrl(const std::string& url) {
    try {
        platform::AndroidHost::current()->openUrl(url);
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

}  // namespace ZkSDK::Tools
