#pragma once
// The headless analytics client: records the events it was given, in order
// (the latest LatestLog::kCapacity),
// with the collection switch and session time-out it was set to.
//
// Script by operation name through script(): "logEvent" (fail: the event is
// dropped unrecorded, as a client with no service does), "setCollectionEnabled",
// "setSessionTimeout" (fail: the setting is ignored); any can throw instead.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/CallScript.h"
#include "platform/LatestLog.h"
#include "platform/analytics/AnalyticsClient.h"

namespace platform {

class ScriptedAnalyticsClient : public AnalyticsClient {
public:
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    CallScript& script() { return script_; }
    std::vector<LoggedEvent> events() const;
    std::vector<std::string> eventNames() const;
    std::optional<bool> collectionEnabled() const;
    std::optional<std::chrono::seconds> sessionTimeout() const;

    void setCollectionEnabled(bool on) override;
    void setSessionTimeout(std::chrono::seconds timeout) override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

private:
    CallScript script_;
    mutable std::mutex mutex_;
    LatestLog<LoggedEvent> events_;
    std::optional<bool> collection_;
    std::optional<std::chrono::seconds> sessionTimeout_;
};

}  // namespace platform
