#pragma once
// The Android side of the application as the SDK's tools use it: the game's
// current activity, its package manager's installed-app check, starting an
// intent, and opening a URL. Main thread only. Calls may throw PlatformError,
// the way Java exceptions surface through the bridge.
//
// The ad networks' client packages, the remote-configuration client and the
// consent dialogs live beside this in platform/, each its own interface.
#include <memory>
#include <optional>
#include <string>

#include "platform/Installed.h"
#include "platform/android/Intent.h"

namespace platform {

class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    // The package manager's launch intent for an installed app; nullopt when
    // no app with that package id is installed.
    virtual std::optional<Intent> launchIntentForPackage(const std::string& packageId) = 0;
    virtual void startActivity(const Intent& intent) = 0;
};

class AndroidHost {
public:
    virtual ~AndroidHost() = default;
    // The activity the game runs in; nullptr when there is none.
    virtual std::shared_ptr<AndroidActivity> currentActivity() = 0;
    // Hands a URL to the system (browser, store app).
    virtual void openUrl(const std::string& url) = 0;
    // The device's system language as the platform's language number
    // (English 10, French 14, German 15, ...).
    virtual int systemLanguage() const = 0;

    // The installed host; a ScriptedAndroid until one is installed.
    static std::shared_ptr<AndroidHost> current() { return Installed<AndroidHost>::get(); }
    static void install(std::shared_ptr<AndroidHost> host) { Installed<AndroidHost>::install(std::move(host)); }
    static std::shared_ptr<AndroidHost> makeDefault();
};

}  // namespace platform
