#pragma once
// The remote-configuration service client: the services' dependency check,
// a fetch with a maximum cache age, activation of the fetched values, the
// last fetch's information and values read as text. Completions are called
// on the client's own thread; callers move them to their main thread.
// Calls may throw PlatformError.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Installed.h"

namespace platform {

// The outcome of the services' dependency check; only Available lets them run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};
std::string_view nameOf(DependencyStatus s);

enum class LastFetchStatus { Success, Failure, Pending };
std::string_view nameOf(LastFetchStatus s);
enum class FetchFailureReason { Invalid, Throttled, Error };

// How an asynchronous call ended.
enum class TaskEnd { Completed, Canceled, Faulted };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Until when further fetches are refused (meaningful when throttled).
    std::chrono::system_clock::time_point throttledEndTime{};
    // When the values last fetched were fetched.
    std::chrono::system_clock::time_point fetchTime{};
};

class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;
    virtual void checkDependencies(std::function<void(DependencyStatus)> onComplete) = 0;
    // Values fetched less than maxCacheAge ago are kept; older ones are fetched again.
    virtual void fetch(std::chrono::seconds maxCacheAge, std::function<void(TaskEnd)> onComplete) = 0;
    virtual ConfigInfo info() const = 0;
    // Makes the fetched values the ones read.
    virtual void activate(std::function<void(TaskEnd)> onComplete) = 0;
    // The active value of `key` as text; nothing when the key has no value.
    virtual std::optional<std::string> getString(const std::string& key) const = 0;

    // The installed client; a ScriptedRemoteConfig until one is installed.
    static std::shared_ptr<RemoteConfigClient> current() { return Installed<RemoteConfigClient>::get(); }
    static void install(std::shared_ptr<RemoteConfigClient> client) {
        Installed<RemoteConfigClient>::install(std::move(client));
    }
    static std::shared_ptr<RemoteConfigClient> makeDefault();
};

// Text of a point in time as the client reports it: "2026-12-18 17:32:29 UTC".
std::string timeText(std::chrono::system_clock::time_point t);

}  // namespace platform
