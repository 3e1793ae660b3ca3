#pragma once
// The analytics and remote-configuration services' start-up: one per
// process, created on first use from any thread.
//
// Init runs the services' dependency check; its completion is taken on the
// main thread, marks the services initialised whatever the result (the
// analytics front holds every event back until then), and when they are
// available switches analytics on and fetches the remote configuration.
#include <atomic>

#include "zksdk/analytics/FireBaseAnalytics.h"
#include "zksdk/remoteconfig/FireBaseRemoteConfig.h"

namespace ZkSDK {

class FireBaseMgr {
public:
    static FireBaseMgr& Instance();

    // Starts the services and, when they are available, a remote-configuration
    // fetch whose outcome goes to the callback. Does nothing once they are
    // available; after a failed check it checks again. Main thread.
    void Init(RemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack);

    Analytics::FireBaseAnalytics FireBaseAnalytics;
    RemoteConfig::FireBaseRemoteConfig FireBaseRemoteConfig;
    // The dependency check has completed, whatever its result. Read from any thread.
    std::atomic<bool> FirebaseInitialized{false};
    // The check reported the services available.
    std::atomic<bool> FirebaseInitializedAvailable{false};

private:
    void OnDependencies(platform::DependencyStatus status, RemoteConfig::RemoteConfigFetchCallBack callBack);
};

}  // namespace ZkSDK
