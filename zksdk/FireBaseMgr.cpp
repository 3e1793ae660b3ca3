#include "zksdk/FireBaseMgr.h"

#include "engine/core/ProcessState.h"

namespace ZkSDK {

FireBaseMgr& FireBaseMgr::Instance() {
    // Never destroyed: events may still be sent from another thread at exit.
    static FireBaseMgr* instance = new FireBaseMgr;
    return *instance;
}

ZK_PROCESS_STATE(FireBaseMgr) {
    FireBaseMgr::Instance().FirebaseInitialized = false;
    FireBaseMgr::Instance().FirebaseInitializedAvailable = false;
}

void FireBaseMgr::Init(RemoteConfig::RemoteConfigFetchCallBack) {}

}  // namespace ZkSDK
