/*
 * Carries a slot from a request to its answer and tells the requester about each step. RequestAd
 * stores the requester's handler, and the network's events come back through the HandleOn…
 * operations, which differ only in the states and the answered flag they pass to Report. Report
 * changes the states and calls the handler. The time-out routine runs on AdMgr but works on this
 * slot, so m_IsRequestAdComplete tells it whether there is still something to report.
 */
#include "zksdk/ad/AdBase.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "zksdk/EventEnums.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/analytics/Analytics.h"

namespace ZkSDK::Ad {

using engine::Log;
using S = Ad::AdState;

namespace {
// Only keeps the slots' timer names apart, so the process reset leaves it: a
// slot still alive keeps its number and no later slot takes it.
std::atomic<unsigned> slotSerial{0};
}  // namespace

// Slot ids start at 0 again in each kind's chain, while the time-outs share AdMgr as their host.
// The routine name therefore takes a process-wide number; the first slot made gets
// RequestAdTimeOut#1.
AdBase::AdBase(int id, std::string adUnitId, bool isNpa)
    : m_Id(id),
      m_AdUnitId(std::move(adUnitId)),
      m_IsNpa(isNpa),
      m_RequestTimeOut("RequestAdTimeOut#" + std::to_string(++slotSerial)) {}

AdBase::~AdBase() {
    // The waiting routine uses this slot's members, so it must not wake after the slot is gone.
    if (engine::Component* host = m_RequestTimeOutHost.get()) host->stopRoutine(m_RequestTimeOut);
}

void AdBase::SendSlotEvent(std::string_view word) const {
    Analytics::Analytics::Event({EventType::AD, ADType(), word, "Id_" + std::to_string(m_Id), m_AdPos}, {2, 3});
}

void AdBase::CreateAd() {
    Log::infof("AD: ", wordOf(ADType()), " CreateAd, Id:", m_Id);
    SendSlotEvent(wordOf(ZkSDK::AdState::Create));
}

void AdBase::RequestAd(StateHandler aStateHandler) {
    Log::infof("AD_", wordOf(ADType()), " RequestAd, Id:", m_Id);
    SendSlotEvent(wordOf(ZkSDK::AdState::RequestAd));
    m_IsRequestAdComplete = false;
    m_AdStateHandler = std::move(aStateHandler);
    // A ready ad is answered inside this call: the handler has run before it returns, and no
    // time-out is started.
    if (IsLoaded()) {
        HandleOnAdLoaded();
        return;
    }
    HandleOnAdLoading();
    RequestAd();
    StartRequestTimeOut();
}

void AdBase::Show(const std::string& adPos) {
    Log::infof("AD: ", wordOf(ADType()), " Show, Id:", m_Id);
    m_AdPos = adPos;
    SendSlotEvent(wordOf(ZkSDK::AdState::Show));
    HandleOnAdShow();
}

void AdBase::Hide() {
    Log::infof("AD: ", wordOf(ADType()), " Hide, Id:", m_Id);
    SendSlotEvent(wordOf(ZkSDK::AdState::Hide));
    HandleOnAdHided();
}

platform::AdRequest AdBase::GetAdRequest() const {
    platform::AdRequest request;
    if (m_IsNpa) {
        Log::info("Ad Request Npa True");
        request.addExtra("npa", "1");
    } else {
        Log::info("Ad Request Npa false");
    }
    return request;
}

void AdBase::Report(Ad::AdState state, const Ad::AdState* loadState, bool answered) {
    // Taken first: the handler may issue a new request that replaces it.
    StateHandler handler = m_AdStateHandler;
    m_AdState = state;
    // Null keeps the load state: after a time-out m_AdState is OnAdTimeOutLoad while m_AdLoadState
    // is still OnAdLoading.
    if (loadState) m_AdLoadState = *loadState;
    if (answered) m_IsRequestAdComplete = true;
    if (handler) handler(state, this);
}

void AdBase::HandleOnAdLoading() {
    const S load = S::OnAdLoading;
    Report(S::OnAdLoading, &load, false);
}
void AdBase::HandleOnAdLoaded() {
    const S load = S::OnAdLoaded;
    Report(S::OnAdLoaded, &load, true);
}
void AdBase::HandleOnAdFailedToLoad() {
    const S load = S::OnAdFailedToLoad;
    Report(S::OnAdFailedToLoad, &load, true);
}
void AdBase::HandleOnAdTimeOutToLoad() { Report(S::OnAdTimeOutLoad, nullptr, true); }
void AdBase::HandleOnAdShow() {
    const S load = S::OnAdShow;
    Report(S::OnAdShow, ADType() == Ad::ADType::Banner ? nullptr : &load, false);
}
void AdBase::HandleOnAdFailedShow() {
    const S load = S::OnAdFailedToLoad;
    Report(S::OnAdFailedShow, &load, false);
}
void AdBase::HandleOnAdOpening() { Report(S::OnAdOpening, nullptr, false); }
void AdBase::HandleOnAdDidRecordImpression() { Report(S::OnAdDidRecordImpression, nullptr, false); }
void AdBase::HandleOnPaidEvent() { Report(S::OnPaidEvent, nullptr, false); }
void AdBase::HandleOnAdHided() { Report(S::OnAdHided, nullptr, false); }
void AdBase::HandleOnAdReward() { Report(S::OnAdReward, nullptr, false); }
void AdBase::HandleOnAdClosed() { Report(S::OnAdClosed, nullptr, false); }

void AdBase::StartRequestTimeOut() {
    // Without this stop an older wait could end a newer request early: with requests at 0 s and 20
    // s, the first wait would fire at 30 s, when the second request is only 10 s old.
    if (engine::Component* old = m_RequestTimeOutHost.get()) old->stopRoutine(m_RequestTimeOut);
    AdMgr& host = AdMgr::Instance();
    host.startRoutine(m_RequestTimeOut, RequestTimeOut());
    m_RequestTimeOutHost = &host;
}

engine::Routine AdBase::RequestTimeOut() {
    co_await engine::WaitRealSeconds{kRequestTimeOutSeconds};
    // Also ends quietly when the network answered inside RequestAd(), before this wait began.
    if (m_IsRequestAdComplete) co_return;
    Log::infof("AD: Request Time Out, ADType: ", wordOf(ADType()));
    SendSlotEvent(wordOf(ZkSDK::AdState::RequestAdTimeOut));
    HandleOnAdTimeOutToLoad();
}

}  // namespace ZkSDK::Ad
