#pragma once
// The game's callback object for the SDK facade; it has no state.
#include "zksdk/ISDK.h"

class SDKImp : public ZkSDK::ISDK {
public:
    void FetchRemoteConfigSuccess(ZkSDK::RemoteConfig::FireBaseRemoteConfig& /*config*/) override {}
};
