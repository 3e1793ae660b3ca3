#include "zksdk/ad/AdMgr.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/Prefs.h"
#include "zksdk/ad/BannerManager.h"
#include "zksdk/ad/InterstitialManager.h"
#include "zksdk/ad/RewardManager.h"
#include "zksdk/analytics/Word.h"
#include "zksdk/tools/PersistentSingleton.h"

namespace ZkSDK::Ad {

ZK_REGISTER_COMPONENT(AdMgr)

engine::Handle<AdMgr> AdMgr::m_AdMgr;

ZK_PROCESS_STATE(AdMgr) { AdMgr::m_AdMgr = {}; }

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr& AdMgr::Instance() { return Tools::persistentSingleton(m_AdMgr, "AdMgr"); }

void AdMgr::Init(bool isBannerLoadedShow, platform::AdSize bannerSize, platform::AdPosition adPosition) {
    m_IsBannerLoadedShow = isBannerLoadedShow;
    m_BannerSize = bannerSize;
    m_AdPosition = adPosition;
}

namespace {
bool cachedFlag(int& cache, const char* key, int fallback) {
    if (cache < 0) cache = engine::Prefs::getInt(key, fallback);
    return cache == 1;
}
void storeFlag(int& cache, const char* key, bool on) {
    cache = on ? 1 : 0;
    engine::Prefs::setInt(key, cache);
}
}  // namespace

bool AdMgr::IsEU() { return cachedFlag(m_EU, EU, 0); }
void AdMgr::SetIsEU(bool eu) { storeFlag(m_EU, EU, eu); }
bool AdMgr::IsEUAccpetPersonalizedAds() { return cachedFlag(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, 1); }
void AdMgr::SetIsEUAccpetPersonalizedAds(bool accepted) {
    storeFlag(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, accepted);
}

void AdMgr::SetNpa(bool isNpa) {
    engine::Log::infof("AD: Set Npa: ", Analytics::boolText(isNpa));
    if (m_BannerManager) m_BannerManager->SetNpa(isNpa);
    if (m_InterstitialManager) m_InterstitialManager->SetNpa(isNpa);
    if (m_RewardManager) m_RewardManager->SetNpa(isNpa);
}

engine::Routine AdMgr::ShowGDPRConsentDialogAndWait(std::function<void(bool)>) { co_return; }

}  // namespace ZkSDK::Ad
