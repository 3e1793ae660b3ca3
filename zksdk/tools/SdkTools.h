#pragma once
// The SDK's platform tools: where the configuration file and cache files
// live, the store page of a package, the system share sheet and whether an
// app is installed. Main thread only.
//
// The Android calls never let a platform failure escape: a failure's message
// is logged as an error line and the tool falls back (store page) or gives
// up (share sheet, installed check).
#include <string>

namespace ZkSDK::Tools {

class SdkTools {
public:
    static constexpr const char* StorePackage = "com.android.vending";
    static constexpr const char* MarketUrl = "market://details?id=";

    // Where a file of the read-only asset folder is read from.
    static std::string GetDataFilePath(const std::string& fileName);
    // A writable path for a cache file, in the platform's layout inside the
    // cache folder of the data folder (engine::Files::cacheFile); "" (with an
    // error line) when the name is refused.
    static std::string PathForFile(const std::string& filename);

    static bool ChecakPacakge(const std::string& pName);
    // The store app's page for the package when the store app is installed,
    // else the market URL through the URL opener.
    static void OpenGooglePlay(const std::string& package);
    static void ShareOther(const std::string& package);
    // Hands a URL to the system; a failure is logged.
    static void OpenUrl(const std::string& url);
};

}  // namespace ZkSDK::Tools
