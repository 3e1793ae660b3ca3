#include "zksdk/FireBaseMgr.h"

namespace ZkSDK {

FireBaseMgr& FireBaseMgr::Instance() {
    // Never destroyed: events may still be sent from another thread at exit.
    static FireBaseMgr* instance = new FireBaseMgr;
    return *instance;
}

void FireBaseMgr::Init(RemoteConfig::RemoteConfigFetchCallBack) {}

}  // namespace ZkSDK
