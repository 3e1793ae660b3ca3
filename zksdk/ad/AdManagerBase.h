#pragma once
// Walks one ad kind's chain of slots: requests the first slot, moves to the
// next when one fails or times out, shows the first slot holding a loaded
// ad, requests the chain again after an ad was closed, and passes every slot
// event on to the caller's handler of the last ShowAd.
//
// The chain is walked only forwards: a walk starts at the first slot (first
// load, after a close, or from ShowAd when nothing is loaded) and the last
// slot's failure ends it until the next such start. Main thread only.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/mobileads/AdSize.h"
#include "zksdk/ad/IAdManager.h"

namespace ZkSDK::Ad {

// Makes the slot for one ad unit id at chain position `id`; nullptr makes none.
using NewAd = std::function<std::unique_ptr<IAd>(int id, const std::string& adUnitId, platform::AdSize adSize,
                                                 platform::AdPosition adPosition)>;

// The slot makers of a kind's chain: the mobile-ad network's units first,
// then the video-ad network's placement.
struct SlotFactories {
    NewAd mobile;
    NewAd video;
};

class AdManagerBase : public IAdManager {
public:
    explicit AdManagerBase(bool isLoadedShow);
    AdManagerBase(const AdManagerBase&) = delete;
    AdManagerBase& operator=(const AdManagerBase&) = delete;

    const std::vector<std::unique_ptr<IAd>>& AdList() const override { return m_AdList; }
    IAd* CurShowedAd() const override { return m_CurShowedAd; }
    IAd* FirstAd() const { return m_AdList.empty() ? nullptr : m_AdList.front().get(); }
    // True when no slot is loading or loaded. Reports the answer (event and log line).
    bool IsCanRequestAd() override;
    Ad::TriggerAdState TriggerAdState() const override { return m_TriggerAdState; }
    bool IsLoadedShow() const override { return m_IsLoadedShow; }
    const std::string& ADPos() const override { return m_ADPos; }
    bool IsLoaded() const override;
    double LastCloseAdTime() const override { return m_LastCloseAdTime; }
    bool IsRemoveAds() const override { return m_IsRemoveAds; }
    void SetIsRemoveAds(bool removed) override { m_IsRemoveAds = removed; }

    // Links the chain's last slot to `ad` when it has no next slot yet, then appends it.
    void AddAd(std::unique_ptr<IAd> ad) override;
    void AddAds(std::vector<std::unique_ptr<IAd>> adList);
    // Appends a slot from newAd2 for every non-empty id, numbering on from the
    // slots already in adList, then links every slot to the one after it.
    static std::vector<std::unique_ptr<IAd>>& CreateAds(std::vector<std::unique_ptr<IAd>>& adList,
                                                        const std::vector<std::string>& strIds, platform::AdSize adSize,
                                                        platform::AdPosition adPosition, const NewAd& newAd2);

    // Until the ad layer's consent steps have ended no slot may ask the
    // network: a request then would go out before the user's answer (and
    // without it). A manager standing alone may request at once; the ad
    // layer closes its managers at start-up and opens them in LoadAdsEx.
    void SetIsRequestAllowed(bool allowed) { m_IsRequestAllowed = allowed; }
    bool IsRequestAllowed() const { return m_IsRequestAllowed; }

    // Requests the first slot unless ads are removed, requests are not yet
    // allowed, or a slot is loading or loaded.
    void RequestAd() override;
    // Requests `ad` with this manager as its handler (not before requests are allowed).
    void RequestAd(IAd* ad);
    void ShowAd(StateHandler adStateHandler, const std::string& adPos) override;
    void HideAd() override;
    void SetNpa(bool isNpa) override;

    // The handler every requested slot reports to.
    void AdStateHandler(Ad::AdState adState, IAd* ad);

protected:
    // Builds the chain: the mobile units, then the video placements, each
    // slot logged and given isNpa. Call from the derived constructor.
    void BuildChain(const std::vector<std::string>& mobileIds, const std::vector<std::string>& videoIds,
                    const SlotFactories& factories, platform::AdSize adSize, platform::AdPosition adPosition,
                    bool isNpa);

private:
    // True (logged) while requests are not yet allowed.
    bool requestHeld() const;

    bool m_IsLoadedShow;
    std::vector<std::unique_ptr<IAd>> m_AdList;
    IAd* m_CurShowedAd = nullptr;
    StateHandler m_AdStateHandler;
    Ad::TriggerAdState m_TriggerAdState = Ad::TriggerAdState::Show;
    std::string m_ADPos = "None";
    double m_LastCloseAdTime = std::numeric_limits<float>::lowest();
    bool m_IsRemoveAds = false;
    bool m_IsRequestAllowed = true;
};

}  // namespace ZkSDK::Ad
