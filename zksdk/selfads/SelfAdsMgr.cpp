#include "zksdk/selfads/SelfAdsMgr.h"

#include "engine/core/ProcessState.h"
#include "zksdk/tools/PersistentSingleton.h"

namespace ZkSDK::SelfAds {

ZK_REGISTER_COMPONENT(SelfAdsMgr)

engine::Handle<SelfAdsMgr> SelfAdsMgr::m_Instance;

ZK_PROCESS_STATE(SelfAdsMgr) { SelfAdsMgr::m_Instance = {}; }

SelfAdsMgr& SelfAdsMgr::Instance() { return Tools::persistentSingleton(m_Instance, "SelfAdsMgr"); }

void SelfAdsMgr::HandleRemoteSelfGamesConfig(const std::optional<std::string>&) {}

}  // namespace ZkSDK::SelfAds
