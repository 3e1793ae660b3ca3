#pragma once
// The analytics service client: a collection switch, a session time-out and
// events by name with optional parameters. Called on the main thread; calls
// may throw PlatformError.
#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Installed.h"

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<double, long long, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void setCollectionEnabled(bool on) = 0;
    virtual void setSessionTimeout(std::chrono::seconds timeout) = 0;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;

    // The installed client; a ScriptedAnalyticsClient until one is installed.
    static std::shared_ptr<AnalyticsClient> current() { return Installed<AnalyticsClient>::get(); }
    static void install(std::shared_ptr<AnalyticsClient> client) {
        Installed<AnalyticsClient>::install(std::move(client));
    }
    static std::shared_ptr<AnalyticsClient> makeDefault();
};

}  // namespace platform
