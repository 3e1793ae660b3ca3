#pragma once
// The analytics and remote-configuration services' start-up: one per
// process, created on first use from any thread.
//
// The analytics front holds every event back until FirebaseInitialized is
// set. The services' dependency check is not connected yet, so Init starts
// nothing and the flag stays false.
#include <atomic>

#include "zksdk/analytics/FireBaseAnalytics.h"
#include "zksdk/remoteconfig/FireBaseRemoteConfig.h"

namespace ZkSDK {

class FireBaseMgr {
public:
    static FireBaseMgr& Instance();

    // Starts the services and, when they are available, a remote-configuration
    // fetch whose outcome goes to the callback.
    void Init(RemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack);

    Analytics::FireBaseAnalytics FireBaseAnalytics;
    RemoteConfig::FireBaseRemoteConfig FireBaseRemoteConfig;
    // The dependency check has completed, whatever its result. Read from any thread.
    std::atomic<bool> FirebaseInitialized{false};
    // The check reported the services available.
    std::atomic<bool> FirebaseInitializedAvailable{false};
};

}  // namespace ZkSDK
