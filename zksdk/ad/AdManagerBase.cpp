/*
 * Runs one ad kind's chain of slots. BuildChain makes and links the slots, RequestAd sends the
 * first one out, and each requested slot reports to AdStateHandler, which requests the next slot,
 * shows the ad or starts again, and then passes the event to the caller's handler. ShowAd and
 * HideAd leave their wish in m_TriggerAdState and m_ADPos, where a later load finds it. Slots can
 * report from inside the calls made to them, so these methods can be entered again before they
 * return.
 */
#include "zksdk/ad/AdManagerBase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/tools/Masked.h"

namespace ZkSDK::Ad {

using engine::Log;
using S = Ad::AdState;
using Analytics::boolText;

AdManagerBase::AdManagerBase(bool isLoadedShow) : m_IsLoadedShow(isLoadedShow) {}

bool AdManagerBase::IsLoaded() const {
    for (const auto& ad : m_AdList)
        if (ad->AdLoadState() == S::OnAdLoaded) return true;
    return false;
}

// One busy slot blocks the whole chain. A slot that timed out keeps OnAdLoading, so the answer
// stays false until its late answer, even if the slots after it have failed.
bool AdManagerBase::IsCanRequestAd() {
    bool can = true;
    for (const auto& ad : m_AdList)
        if (ad->AdLoadState() == S::OnAdLoading || ad->AdLoadState() == S::OnAdLoaded) can = false;
    Analytics::Analytics::Event({EventType::AD, ADType(), ZkSDK::AdState::CanRequestAd, can});
    Log::infof("AD: IsCanRequestAd: ", boolText(can), "，ADType: ", wordOf(ADType()));
    return can;
}

void AdManagerBase::AddAd(std::unique_ptr<IAd> ad) {
    if (!ad) return;
    // A link that is already set is kept, because BuildChain's slots arrive here linked by
    // CreateAds. The raw pointers stay valid when the vector grows, since only the owning pointers
    // move.
    if (!m_AdList.empty() && !m_AdList.back()->NextAd()) m_AdList.back()->SetNextAd(ad.get());
    m_AdList.push_back(std::move(ad));
}

void AdManagerBase::AddAds(std::vector<std::unique_ptr<IAd>> adList) {
    for (auto& ad : adList) AddAd(std::move(ad));
}

std::vector<std::unique_ptr<IAd>>& AdManagerBase::CreateAds(std::vector<std::unique_ptr<IAd>>& adList,
                                                            const std::vector<std::string>& strIds,
                                                            platform::AdSize adSize, platform::AdPosition adPosition,
                                                            const NewAd& newAd2) {
    // Only slots really made use up a number: with 2 slots present, the ids "a", "" and "b" give
    // slots 2 and 3.
    int id = static_cast<int>(adList.size());
    for (const auto& adId : strIds) {
        if (adId.empty() || !newAd2) continue;
        if (auto ad = newAd2(id, adId, adSize, adPosition)) {
            adList.push_back(std::move(ad));
            ++id;
        }
    }
    // Relinks the whole list, not just the new part, so the second call in BuildChain joins the
    // last mobile slot to the first video slot.
    for (std::size_t i = 0; i < adList.size(); ++i)
        adList[i]->SetNextAd(i + 1 < adList.size() ? adList[i + 1].get() : nullptr);
    return adList;
}

void AdManagerBase::BuildChain(const std::vector<std::string>& mobileIds, const std::vector<std::string>& videoIds,
                               const SlotFactories& factories, platform::AdSize adSize, platform::AdPosition adPosition,
                               bool isNpa) {
    auto logged = [this](const NewAd& make) -> NewAd {
        // An empty maker must stay empty: wrapped, it would pass the check in CreateAds and throw
        // when called.
        if (!make) return {};
        // Holds make by reference, which is enough because the wrapper is used only during the
        // CreateAds call and factories outlives that.
        return [this, &make](int id, const std::string& adUnitId, platform::AdSize size, platform::AdPosition pos) {
            auto ad = make(id, adUnitId, size, pos);
            if (ad) Log::infof("AD: ", wordOf(ADType()), ", AdId:", id, ", AdUnitId: ", Tools::Masked(adUnitId));
            return ad;
        };
    };
    std::vector<std::unique_ptr<IAd>> chain;
    CreateAds(chain, mobileIds, adSize, adPosition, logged(factories.mobile));
    CreateAds(chain, videoIds, adSize, adPosition, logged(factories.video));
    for (auto& ad : chain) ad->SetIsNpa(isNpa);
    AddAds(std::move(chain));
}

bool AdManagerBase::requestHeld() const {
    if (m_IsRequestAllowed) return false;
    Log::infof("AD: RequestAd before the consent steps ended, not sent, ADType: ", wordOf(ADType()));
    return true;
}

void AdManagerBase::RequestAd() {
    if (m_IsRemoveAds) {
        Analytics::Analytics::Event({EventType::AD, ADType(), ZkSDK::AdState::RequestAd, "IsRemoveAds"});
        return;
    }
    if (requestHeld()) return;
    if (IsCanRequestAd()) RequestAd(FirstAd());
}

void AdManagerBase::RequestAd(IAd* ad) {
    if (requestHeld()) return;
    Log::infof("AD: RequestAd, ADType: ", wordOf(ADType()));
    Analytics::Analytics::Event({EventType::AD, ADType(), "Should_RequestAd", m_ADPos}, {2});
    // The slot keeps this handler after the call, and m_AdList owns the slot.
    if (ad) ad->RequestAd([this](S state, IAd* slot) { AdStateHandler(state, slot); });
}

void AdManagerBase::ShowAd(StateHandler adStateHandler, const std::string& adPos) {
    Analytics::Analytics::Event({EventType::AD, ADType(), "Should_Show", adPos}, {2});
    // The handler is called once here and not stored, so the handler of an earlier ShowAd stays in
    // place.
    if (m_IsRemoveAds) {
        if (adStateHandler) adStateHandler(S::OnRemoveAds, nullptr);
        Analytics::Analytics::Event({EventType::AD, ADType(), ZkSDK::AdState::Show, "IsRemoveAds"});
        return;
    }
    Log::infof("AD: ShowAd, ADType: ", wordOf(ADType()));
    m_AdStateHandler = std::move(adStateHandler);
    m_ADPos = adPos;
    // From the first ShowAd on, a banner that loads later shows itself, as long as the last wish
    // is still Show.
    if (ADType() == Ad::ADType::Banner) m_IsLoadedShow = true;
    m_TriggerAdState = Ad::TriggerAdState::Show;

    IAd* found = nullptr;
    for (const auto& ad : m_AdList)
        if (ad->AdLoadState() == S::OnAdLoaded) {
            found = ad.get();
            break;
        }
    if (found) {
        IAd* previous = m_CurShowedAd;
        // Set before Hide and Show, because both report to the caller's handler, which then
        // already sees the new slot in CurShowedAd().
        m_CurShowedAd = found;
        if (previous && previous != found) previous->Hide();
        found->Show(m_ADPos);
        return;
    }
    m_CurShowedAd = nullptr;
    Log::infof("AD: Cur Show Ad is Null And Request Ad, ADType: ", wordOf(ADType()));
    // Works on a copy, since the handler may call ShowAd and replace m_AdStateHandler while it
    // runs.
    if (StateHandler handler = m_AdStateHandler) handler(S::OnNoAdLoaded, nullptr);
    // Does nothing when a slot is already loading; that slot's answer then decides what happens
    // next.
    RequestAd();
}

void AdManagerBase::HideAd() {
    Log::infof("AD: HideAd, ADType: ", wordOf(ADType()));
    Analytics::Analytics::Event({EventType::AD, ADType(), "Should_Hide", m_ADPos}, {2});
    // A banner still loading now stays hidden when it arrives, because OnAdLoaded checks this
    // wish.
    m_TriggerAdState = Ad::TriggerAdState::Hide;
    if (IAd* shown = m_CurShowedAd) {
        m_CurShowedAd = nullptr;
        shown->Hide();
    }
}

void AdManagerBase::SetNpa(bool isNpa) {
    for (auto& ad : m_AdList) ad->SetIsNpa(isNpa);
}

// The caller gets the event last, after the chain has reacted. When slot 0 fails and slot 1 is
// idle, the caller's handler sees OnAdHided for slot 0, OnAdLoading for slot 1 and only then
// OnAdFailedToLoad for slot 0.
void AdManagerBase::AdStateHandler(Ad::AdState adState, IAd* ad) {
    const std::string_view kind = wordOf(ADType());
    Log::infof("AD: Ad State Handler, Ad Id: ", ad ? ad->Id() : -1, ", adState:", wordOf(adState), ", ADType: ", kind);
    switch (adState) {
        case S::OnAdFailedToLoad:
        case S::OnAdTimeOutLoad: {
            if (!ad) break;
            ad->Hide();
            m_CurShowedAd = nullptr;
            if (IAd* next = ad->NextAd()) {
                Log::infof("AD: RequestAd Next Ad, Next Ad Id: ", next->Id(), ", ADType: ", kind);
                // A slot can report twice for one request. If slot 0 times out at 30 s, slot 1 is
                // requested; if slot 0 then fails at 35 s, slot 1 is still loading and must not be
                // requested again.
                if (next->AdLoadState() != S::OnAdLoaded && next->AdLoadState() != S::OnAdLoading) RequestAd(next);
            } else {
                Log::infof("AD: + RequestAd Next Ad Is Null, Ad Id: ", ad->Id(), ", ADType: ", kind);
            }
            break;
        }
        case S::OnAdLoaded:
            if (!ad) break;
            Log::infof("AD: AdLoaded and Show or Hide, Ad Id: ", ad->Id(), ", ADType: ", kind);
            // The wish starts as Show, so a manager built with isLoadedShow shows its first ad
            // without a ShowAd, at position "None".
            if (m_IsLoadedShow && m_TriggerAdState == Ad::TriggerAdState::Show) {
                m_CurShowedAd = ad;
                ad->Show(m_ADPos);
            } else {
                ad->Hide();  // stays loaded for a later ShowAd
            }
            break;
        case S::OnAdClosed:
            Log::infof("AD: AdClosed and Request First Ad, Ad Id: ", ad ? ad->Id() : -1, ", ADType: ", kind);
            m_LastCloseAdTime = engine::Time::realtimeSinceStartup();
            // Skips IsCanRequestAd: if the first slot still holds a ready ad, its RequestAd
            // answers with OnAdLoaded at once.
            RequestAd(FirstAd());
            break;
        default: break;
    }
    if (StateHandler handler = m_AdStateHandler) handler(adState, ad);
}

}  // namespace ZkSDK::Ad
