/*
 * Lets callers request, show and hide ads of one kind without knowing which network or slot serves
 * them.
 */
#pragma once
// The manager of one ad kind's chain of slots.
#include <memory>
#include <string>
#include <vector>

#include "zksdk/ad/IAd.h"

namespace ZkSDK::Ad {

class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual const std::vector<std::unique_ptr<IAd>>& AdList() const = 0;
    // Not owned: the raw pointer must not be kept beyond the slot's life.
    virtual IAd* CurShowedAd() const = 0;
    virtual bool IsCanRequestAd() = 0;
    virtual Ad::TriggerAdState TriggerAdState() const = 0;
    virtual bool IsLoadedShow() const = 0;
    virtual Ad::ADType ADType() const = 0;
    virtual const std::string& ADPos() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual double LastCloseAdTime() const = 0;
    virtual bool IsRemoveAds() const = 0;
    virtual void SetIsRemoveAds(bool removed) = 0;

    // Takes ownership of the slot, so a caller that still needs it must go through AdList.
    virtual void AddAd(std::unique_ptr<IAd> ad) = 0;
    virtual void RequestAd() = 0;
    virtual void ShowAd(StateHandler adStateHandler, const std::string& adPos) = 0;
    virtual void HideAd() = 0;
    virtual void SetNpa(bool isNpa) = 0;
};

}  // namespace ZkSDK::Ad
