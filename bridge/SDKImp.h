#pragma once
// The game's callback object for the SDK facade; it has no state.
#include "zksdk/ISDK.h"

class SDKImp : public ZkSDK::ISDK {
public:
    // Logs the remote value of "Key".
    void FetchRemoteConfigSuccess(ZkSDK::RemoteConfig::FireBaseRemoteConfig& config) override;
};
