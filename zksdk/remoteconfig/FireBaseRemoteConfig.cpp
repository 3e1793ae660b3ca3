/*
 * Fetches remote values, activates them and reads them by key. A fetch runs in steps: the client's
 * answer is posted to the main thread, its status is examined there, and on success an activation
 * follows whose own answer is posted back before the callback hears 0. Failures along the way are
 * logged and reported as 1, so exceptions from the client do not leave these methods.
 */
#include "zksdk/remoteconfig/FireBaseRemoteConfig.h"

#include <exception>

#include "engine/core/Log.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace ZkSDK::RemoteConfig {

using engine::Log;
using platform::RemoteConfigClient;
using platform::TaskEnd;

namespace {
void onMainThread(std::function<void()> fn) { Tools::MainThreadDispatcher::executeInUpdate(std::move(fn)); }
}  // namespace

void FireBaseRemoteConfig::Reset() {
    m_RemoteConfigFetchCallBack = nullptr;
    m_Key.clear();
}

std::shared_ptr<const FetchTask> FireBaseRemoteConfig::FetchDataAsync(
    RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
    Log::info("Firebase: Fetching data...");
    Analytics::Analytics::Event({EventType::Firebase, FirebaseEnum::FetchData});
    // There is one place for a callback, and a new fetch overwrites it. It is stored before the
    // fetch starts, so that it is there for any answer.
    m_RemoteConfigFetchCallBack = std::move(remoteConfigFetchCallBack);
    auto task = std::make_shared<FetchTask>();
    try {
        // The lambdas hold this object by plain pointer, so it must outlive the fetch. The task is
        // shared and stays valid even if the caller drops its copy.
        RemoteConfigClient::current()->fetch(std::chrono::seconds(0), [this, task](TaskEnd end) {
            onMainThread([this, task, end] {
                // Set before FetchComplete, so a callback that looks at the task finds it
                // completed.
                task->m_End = end;
                FetchComplete(end);
            });
        });
    } catch (const std::exception& e) {
        // A client that cannot even start the fetch reports as a failed one.
        Log::error(e.what());
        // Nothing is posted on this path: the callback runs before FetchDataAsync returns, when
        // the caller does not have the task yet.
        task->m_End = TaskEnd::Faulted;
        Call(1);
    }
    return task;
}

// How the task ended only selects a log line. What happens next depends on the last fetch status
// read from the client.
void FireBaseRemoteConfig::FetchComplete(TaskEnd fetchTask) {
    Log::info("Firebase: FetchComplete");
    if (fetchTask == TaskEnd::Canceled) Log::info("Firebase: Fetch canceled.");
    else if (fetchTask == TaskEnd::Faulted) Log::info("Firebase: Fetch encountered an error.");
    else Log::info("Firebase: Fetch completed successfully!");

    auto client = RemoteConfigClient::current();
    platform::ConfigInfo info;
    try {
        info = client->info();
    } catch (const std::exception& e) {
        Log::error(e.what());
        Call(1);
        return;
    }
    const std::string status(platform::nameOf(info.lastFetchStatus));
    Log::info("Firebase LastFetchStatus: " + status);
    // Two names: one ending in "FetchComplete" and one that adds the status.
    Analytics::Analytics::Event({EventType::Firebase, FirebaseEnum::FetchData, "FetchComplete", status}, {2});
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success:
            try {
                // The fetch time is copied into the lambda because info is a local that is gone
                // when the answer comes. The callback is called from the posted action, not on the
                // return below.
                client->activate([this, fetchTime = info.fetchTime](TaskEnd) {
                    onMainThread([this, fetchTime] {
                        Log::info("Firebase: Remote data loaded and ready (last fetch time " +
                                  platform::timeText(fetchTime) + ").");
                        Call(0);
                    });
                });
            } catch (const std::exception& e) {
                Log::error(e.what());
                Call(1);
            }
            return;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
                Log::info("Firebase: Fetch throttled until " + platform::timeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
                Log::info("Firebase: Fetch failed for unknown reason");
            Call(1);
            return;
        case platform::LastFetchStatus::Pending:
            Log::info("Firebase: Latest Fetch call still pending.");
            // Reported as it is; no retry or wait is started here.
            Call(2);
            return;
    }
}

void FireBaseRemoteConfig::Call(int status) {
    // The callback may be empty, either because none was given or because Reset cleared it while a
    // fetch was running. It stays stored after the call.
    if (m_RemoteConfigFetchCallBack) m_RemoteConfigFetchCallBack(status);
}

std::optional<std::string> FireBaseRemoteConfig::GetValue(const std::string& key,
                                                          std::optional<std::string> defaultValue) {
    // Sends the name without the key and then the one with it.
    Analytics::Analytics::Event({EventType::Firebase, FirebaseEnum::GetValue, key}, {1});
    m_Key = key;
    std::optional<std::string> value;
    try {
        // If this throws, value stays null and the default below is used.
        value = RemoteConfigClient::current()->getString(key);
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
    // An empty remote string counts as missing: with default "5", both "" and no value give "5".
    // With a null default the result is null, and the log line shows empty text.
    std::optional<std::string> result = value && !value->empty() ? value : std::move(defaultValue);
    Log::info("Firebase: Fetching Data: " + result.value_or(""));
    return result;
}

}  // namespace ZkSDK::RemoteConfig
