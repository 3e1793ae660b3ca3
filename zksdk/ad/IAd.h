#pragma once
// One ad unit of one network for one ad kind: a slot in its manager's chain.
#include <string>

#include "zksdk/ad/AdEnums.h"

namespace ZkSDK::Ad {

class IAd {
public:
    virtual ~IAd() = default;

    virtual int Id() const = 0;  // position in the chain, from 0
    virtual Ad::ADType ADType() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    virtual bool IsNpa() const = 0;
    virtual void SetIsNpa(bool isNpa) = 0;
    virtual IAd* NextAd() const = 0;  // not owned
    virtual void SetNextAd(IAd* next) = 0;
    virtual Ad::AdState AdState() const = 0;
    virtual void SetAdState(Ad::AdState state) = 0;
    virtual Ad::AdState AdLoadState() const = 0;
    virtual void SetAdLoadState(Ad::AdState state) = 0;
    virtual bool IsLoaded() const = 0;  // the network holds a ready ad
    virtual const std::string& AdPos() const = 0;

    virtual void RequestAd(StateHandler aStateHandler) = 0;
    virtual void Show(const std::string& adPos) = 0;
    virtual void Hide() = 0;
};

}  // namespace ZkSDK::Ad
