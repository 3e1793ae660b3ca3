/*
 * Each setter goes through the script before it touches stored state, so a scripted failure or
 * throw leaves the settings and events as they were, though the script still records the attempt.
 * The script and the stored state have separate locks, held one after the other and not nested.
 */
#include "platform/analytics/ScriptedAnalyticsClient.h"

namespace platform {

std::vector<ScriptedAnalyticsClient::LoggedEvent> ScriptedAnalyticsClient::events() const {
    std::lock_guard lock(mutex_);
    return events_.list();
}

std::vector<std::string> ScriptedAnalyticsClient::eventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

// Empty until a setCollectionEnabled call gets through, so a reader can tell "not set" from "set
// to false".
std::optional<bool> ScriptedAnalyticsClient::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

std::optional<std::chrono::seconds> ScriptedAnalyticsClient::sessionTimeout() const {
    std::lock_guard lock(mutex_);
    return sessionTimeout_;
}

void ScriptedAnalyticsClient::setCollectionEnabled(bool on) {
    if (script_.enter("setCollectionEnabled", on ? "true" : "false") == Outcome::Fail) return;
    std::lock_guard lock(mutex_);
    collection_ = on;
}

void ScriptedAnalyticsClient::setSessionTimeout(std::chrono::seconds timeout) {
    if (script_.enter("setSessionTimeout", std::to_string(timeout.count())) == Outcome::Fail) return;
    std::lock_guard lock(mutex_);
    sessionTimeout_ = timeout;
}

void ScriptedAnalyticsClient::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (script_.enter("logEvent", name) == Outcome::Fail) return;
    std::lock_guard lock(mutex_);
    events_.push({name, parameters});
}

}  // namespace platform
