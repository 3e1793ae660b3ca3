#pragma once
// What the game implements to hear from the SDK.
namespace ZkSDK {

namespace RemoteConfig {
class FireBaseRemoteConfig;
}

class ISDK {
public:
    virtual ~ISDK() = default;
    // Remote configuration was fetched and activated; read values through `config`.
    virtual void FetchRemoteConfigSuccess(RemoteConfig::FireBaseRemoteConfig& config) = 0;
};

}  // namespace ZkSDK
