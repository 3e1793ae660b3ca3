#pragma once
// The remote-configuration adapter: fetches and activates the remote values
// and reads them by key from the platform's remote-configuration client.
// Every completion of the client is moved to the main thread through the
// SDK's dispatcher; the steps and the fetch callback run there.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/remoteconfig/RemoteConfigClient.h"

namespace ZkSDK::RemoteConfig {

// The fetch status: 0 fetched and activated, 1 failed, 2 still pending.
using RemoteConfigFetchCallBack = std::function<void(int status)>;

// The client's fetch as it runs: pending until the client answers, then how
// it ended. Read on the main thread, where the answer arrives.
class FetchTask {
public:
    bool IsCompleted() const { return m_End.has_value(); }
    // How the fetch ended; nothing while it is pending.
    std::optional<platform::TaskEnd> End() const { return m_End; }

private:
    friend class FireBaseRemoteConfig;
    std::optional<platform::TaskEnd> m_End;
};

class FireBaseRemoteConfig {
public:
    // Always a fresh fetch (maximum cache age 0); the callback is called once,
    // on the main thread, after the values are active when the fetch succeeded.
    // Gives the client's pending fetch, which a caller may keep and read.
    std::shared_ptr<const FetchTask> FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack);
    // The remote value of `key`, or defaultValue when it is missing or empty.
    std::optional<std::string> GetValue(const std::string& key, std::optional<std::string> defaultValue);

    const std::string& Key() const { return m_Key; }
    // Forgets the stored callback and key (a new process).
    void Reset();

private:
    void FetchComplete(platform::TaskEnd fetchTask);
    void Call(int status);

    RemoteConfigFetchCallBack m_RemoteConfigFetchCallBack;
    std::string m_Key;
};

}  // namespace ZkSDK::RemoteConfig
