#pragma once
// A debug scene's driver of the remote configuration, through a service
// start-up object of its own (not the shared one).
#include "engine/core/Component.h"
#include "zksdk/FireBaseMgr.h"

class TestFirebase : public engine::Component {
    ZK_COMPONENT(TestFirebase, engine::Component)
public:
    void InitFirebase();
    void FetchData();

    void onStart() override;
    static void bind(engine::ClassBinder<TestFirebase>& b);

private:
    // Kept for the process (see onStart): the service client may still answer
    // it after the scene is gone.
    ZkSDK::FireBaseMgr* m_FireBaseMgr = nullptr;
};
