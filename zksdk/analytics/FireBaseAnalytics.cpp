/*
 * Turns event calls into actions on the main-thread dispatcher, each of which logs the event and
 * hands it to the platform's analytics client. The forms with parameters build their log line at
 * the call and share one posting helper, while the name-only form does all its work inside the
 * action.
 */
#include "zksdk/analytics/FireBaseAnalytics.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Log.h"
#include "zksdk/analytics/Word.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace ZkSDK::Analytics {

using Dispatcher = Tools::MainThreadDispatcher;
using engine::Log;

namespace {
// Text for the log line only; the client receives the typed value. A value that is neither a
// double nor a long long is read as a string, the remaining case.
std::string valueText(const platform::AnalyticsParameter& p) {
    if (auto d = std::get_if<double>(&p.value)) return numberText(*d);
    if (auto i = std::get_if<long long>(&p.value)) return std::to_string(*i);
    return std::get<std::string>(p.value);
}

// Everything is moved into the action, so it needs nothing from the caller when it runs. The
// client is looked up at that moment, not at the call.
void post(std::string name, std::vector<platform::AnalyticsParameter> parameters, std::string logLine) {
    Dispatcher::executeInUpdate(
        [name = std::move(name), parameters = std::move(parameters), logLine = std::move(logLine)] {
            Log::info(logLine);
            platform::AnalyticsClient::current()->logEvent(name, parameters);
        });
}

void postOne(std::string name, platform::AnalyticsParameter p) {
    // The line must be built first, as the next statement moves the name and the parameter away.
    std::string line = "Firebase Event: " + name + " parameterName:" + p.name + " parameterValue:" + valueText(p);
    post(std::move(name), {std::move(p)}, std::move(line));
}
}  // namespace

void FireBaseAnalytics::InitializeFirebase() {
    Log::info("Firebase: Initialize Analytics");
    // A client that throws is logged and start-up goes on. If the first setting throws, the
    // session time-out is not set either.
    try {
        auto client = platform::AnalyticsClient::current();
        client->setCollectionEnabled(true);
        client->setSessionTimeout(std::chrono::minutes(30));
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

void FireBaseAnalytics::Event(std::optional<std::string> name) {
    // The lambda is mutable because it edits its own copy of the name.
    Dispatcher::executeInUpdate([name = std::move(name)]() mutable {
        if (!name) return;
        // A number word can bring a dot into a name: "Level_9.9" is sent as "Level_9_9".
        std::replace(name->begin(), name->end(), '.', '_');
        Log::info("Firebase Event: " + *name);
        platform::AnalyticsClient::current()->logEvent(*name);
    });
}

void FireBaseAnalytics::Event(std::string name, std::string parameterName, double parameterValue) {
    postOne(std::move(name), {std::move(parameterName), parameterValue});
}

void FireBaseAnalytics::Event(std::string name, std::string parameterName, int parameterValue) {
    // Widened to long long, the integer type that valueText looks for.
    postOne(std::move(name), {std::move(parameterName), static_cast<long long>(parameterValue)});
}

void FireBaseAnalytics::Event(std::string name, std::string parameterName, std::string parameterValue) {
    postOne(std::move(name), {std::move(parameterName), std::move(parameterValue)});
}

void FireBaseAnalytics::Event(std::string name, std::vector<platform::AnalyticsParameter> parameters) {
    std::string line = "Firebase Event: " + name + " parameters:";
    // The comma goes before each entry but the first, giving "a=1,b=2".
    for (std::size_t i = 0; i < parameters.size(); ++i)
        line += (i ? "," : "") + parameters[i].name + "=" + valueText(parameters[i]);
    post(std::move(name), std::move(parameters), std::move(line));
}

}  // namespace ZkSDK::Analytics
