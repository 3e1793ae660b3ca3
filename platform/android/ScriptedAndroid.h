#pragma once
// The headless Android side: a phone with a set of installed apps and one
// activity, which records every intent it starts and every URL it opens.
//
// Script by operation name through script(): "currentActivity" (fail: no
// activity), "launchIntentForPackage" (fail: reported as not installed),
// "startActivity" (fail: the intent goes nowhere), "openUrl" (fail: nothing
// opens); any of them can throw instead.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/CallScript.h"
#include "platform/android/AndroidHost.h"

namespace platform {

class ScriptedAndroid : public AndroidHost {
public:
    ScriptedAndroid();

    void installApp(const std::string& packageId);
    void removeApp(const std::string& packageId);
    CallScript& script() { return *script_; }

    std::vector<Intent> startedIntents() const;
    std::vector<std::string> openedUrls() const;

    std::shared_ptr<AndroidActivity> currentActivity() override;
    void openUrl(const std::string& url) override;
    // English (10) until set.
    int systemLanguage() const override;
    void setSystemLanguage(int language);

private:
    class Activity;
    struct State {
        mutable std::mutex mutex;
        std::set<std::string> apps;
        std::vector<Intent> started;
        std::vector<std::string> urls;
        int language = 10;
    };
    std::shared_ptr<CallScript> script_;
    std::shared_ptr<State> state_;
    std::shared_ptr<Activity> activity_;
};

}  // namespace platform
