#include "zksdk/remoteconfig/FireBaseRemoteConfig.h"

namespace ZkSDK::RemoteConfig {

void FireBaseRemoteConfig::FetchDataAsync(RemoteConfigFetchCallBack) {}

std::optional<std::string> FireBaseRemoteConfig::GetValue(const std::string&, std::optional<std::string> defaultValue) {
    return defaultValue;
}

}  // namespace ZkSDK::RemoteConfig
