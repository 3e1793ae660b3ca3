#pragma once
// The adapter between the SDK's event names and the platform's analytics
// client. Its event operations may be called from any thread: they only post
// to the main-thread dispatcher, so every name reaches the client on the main
// thread in posting order.
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsClient.h"

namespace ZkSDK::Analytics {

class FireBaseAnalytics {
public:
    // Switches collection on with a 30-minute session time-out; called once
    // by the service start-up when the services are available. Main thread.
    void InitializeFirebase();

    // A null name is dropped on the main thread. Dots in the name become "_".
    static void Event(std::optional<std::string> name);
    // With parameters; the name is passed as given.
    static void Event(std::string name, std::string parameterName, double parameterValue);
    static void Event(std::string name, std::string parameterName, int parameterValue);
    static void Event(std::string name, std::string parameterName, std::string parameterValue);
    static void Event(std::string name, std::vector<platform::AnalyticsParameter> parameters);
};

}  // namespace ZkSDK::Analytics
