#pragma once
// The remote-configuration adapter: fetches and activates the remote values
// and reads them by key.
//
// Not connected yet: there is no remote-configuration client in platform/,
// so nothing is fetched and every key reads its default.
#include <functional>
#include <optional>
#include <string>

namespace ZkSDK::RemoteConfig {

// The fetch status: 0 fetched and activated, 1 failed, 2 still pending.
using RemoteConfigFetchCallBack = std::function<void(int status)>;

class FireBaseRemoteConfig {
public:
    void FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack);
    // The remote value of `key`, or defaultValue when it is missing or empty.
    std::optional<std::string> GetValue(const std::string& key, std::optional<std::string> defaultValue);
};

}  // namespace ZkSDK::RemoteConfig
