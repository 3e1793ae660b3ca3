/*
 * Plays the Android side in memory. The host and its one activity share a script and a state
 * through shared pointers, so an activity that a caller keeps still works after the host is gone.
 * Apart from systemLanguage(), platform calls enter the script first, which may fail or throw, and
 * only then touch the state under its lock.
 */
#include "platform/android/ScriptedAndroid.h"

#include "engine/core/Log.h"

namespace platform {

class ScriptedAndroid::Activity : public AndroidActivity {
public:
    Activity(std::shared_ptr<CallScript> script, std::shared_ptr<State> state)
        : script_(std::move(script)), state_(std::move(state)) {}

    std::optional<Intent> launchIntentForPackage(const std::string& packageId) override {
        // To the caller a scripted failure looks the same as an app that is not installed.
        if (script_->enter("launchIntentForPackage", packageId) == Outcome::Fail) return std::nullopt;
        std::lock_guard lock(state_->mutex);
        if (!state_->apps.contains(packageId)) return std::nullopt;
        Intent launch;
        launch.action = Intent::ACTION_MAIN;
        launch.package = packageId;
        return launch;
    }

    void startActivity(const Intent& intent) override {
        // A scripted failure returns quietly: the script lists the attempt, but startedIntents()
        // does not show it.
        if (script_->enter("startActivity", describe(intent)) == Outcome::Fail) return;
        engine::Log::info("Android: startActivity " + describe(intent));
        std::lock_guard lock(state_->mutex);
        state_->started.push_back(intent);
    }

private:
    std::shared_ptr<CallScript> script_;
    std::shared_ptr<State> state_;
};

// Members are initialised in declaration order, so script_ and state_ must be declared before
// activity_, which copies both pointers.
ScriptedAndroid::ScriptedAndroid()
    : script_(std::make_shared<CallScript>()),
      state_(std::make_shared<State>()),
      activity_(std::make_shared<Activity>(script_, state_)) {}

void ScriptedAndroid::installApp(const std::string& packageId) {
    std::lock_guard lock(state_->mutex);
    state_->apps.insert(packageId);
}

void ScriptedAndroid::removeApp(const std::string& packageId) {
    std::lock_guard lock(state_->mutex);
    state_->apps.erase(packageId);
}

// Returns a copy made under the lock, so the caller can walk it while more intents are started.
std::vector<Intent> ScriptedAndroid::startedIntents() const {
    std::lock_guard lock(state_->mutex);
    return state_->started;
}

std::vector<std::string> ScriptedAndroid::openedUrls() const {
    std::lock_guard lock(state_->mutex);
    return state_->urls;
}

// Reads the state directly, so it cannot be scripted to fail and leaves no entry in the call
// record.
int ScriptedAndroid::systemLanguage() const {
    std::lock_guard lock(state_->mutex);
    return state_->language;
}

void ScriptedAndroid::setSystemLanguage(int language) {
    std::lock_guard lock(state_->mutex);
    state_->language = language;
}

std::shared_ptr<AndroidActivity> ScriptedAndroid::currentActivity() {
    if (script_->enter("currentActivity") == Outcome::Fail) return nullptr;
    return activity_;
}

void ScriptedAndroid::openUrl(const std::string& url) {
    if (script_->enter("openUrl", url) == Outcome::Fail) return;
    engine::Log::info("Android: openUrl " + url);
    std::lock_guard lock(state_->mutex);
    state_->urls.push_back(url);
}

}  // namespace platform
