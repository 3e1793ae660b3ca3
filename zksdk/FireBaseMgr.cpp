#include "zksdk/FireBaseMgr.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace ZkSDK {

using engine::Log;

FireBaseMgr& FireBaseMgr::Instance() {
    // Never destroyed: events may still be sent from another thread at exit.
    static FireBaseMgr* instance = new FireBaseMgr;
    return *instance;
}

ZK_PROCESS_STATE(FireBaseMgr) {
    FireBaseMgr::Instance().FirebaseInitialized = false;
    FireBaseMgr::Instance().FirebaseInitializedAvailable = false;
    FireBaseMgr::Instance().FireBaseRemoteConfig.Reset();
}

void FireBaseMgr::Init(RemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
    if (FirebaseInitializedAvailable) return;
    Log::info("Firebase: Initialize");
    // The check answers on the client's thread and is taken on the main thread
    // through the dispatcher, which a scene without the SDK does not have yet.
    Tools::MainThreadDispatcher::Instance();
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitFirebase});
    try {
        platform::RemoteConfigClient::current()->checkDependencies(
            [this, callBack = std::move(remoteConfigFetchCallBack)](platform::DependencyStatus status) {
                Tools::MainThreadDispatcher::executeInUpdate(
                    [this, status, callBack] { OnDependencies(status, callBack); });
            });
    } catch (const std::exception& e) {
        // A check that cannot start ends like a failed one, so held-back
        // events are not kept forever.
        Log::error(e.what());
        OnDependencies(platform::DependencyStatus::UnavailableOther, nullptr);
    }
}

void FireBaseMgr::OnDependencies(platform::DependencyStatus status, RemoteConfig::RemoteConfigFetchCallBack callBack) {
    FirebaseInitialized = true;
    const std::string name(platform::nameOf(status));
    if (status != platform::DependencyStatus::Available) {
        Log::warning("Firebase: Could not resolve all Firebase dependencies: " + name);
        FirebaseInitializedAvailable = false;
    } else {
        Log::info("Firebase: Available");
        FirebaseInitializedAvailable = true;
        FireBaseAnalytics.InitializeFirebase();
        FireBaseRemoteConfig.FetchDataAsync(std::move(callBack));
    }
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitFirebase, name});
}

}  // namespace ZkSDK
