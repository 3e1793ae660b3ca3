/*
 * Reads one remote value after a successful fetch and logs it, empty when absent.
 */
#include "bridge/SDKImp.h"

#include "engine/core/Log.h"
#include "zksdk/remoteconfig/FireBaseRemoteConfig.h"

void SDKImp::FetchRemoteConfigSuccess(ZkSDK::RemoteConfig::FireBaseRemoteConfig& config) {
    engine::Log::info("FetchRemoteConfig Key: " + config.GetValue("Key", std::nullopt).value_or(""));
}
