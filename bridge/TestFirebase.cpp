#include "bridge/TestFirebase.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"

ZK_REGISTER_COMPONENT(TestFirebase)

void TestFirebase::bind(engine::ClassBinder<TestFirebase>& b) {
    b.method("InitFirebase", &TestFirebase::InitFirebase);
    b.method("FetchData", &TestFirebase::FetchData);
}

void TestFirebase::onStart() {
    // Each start-up object this scene makes lives as long as the process, held
    // here (never freed, and never lost: the leak checker sees it kept).
    static auto* kept = new std::vector<std::unique_ptr<ZkSDK::FireBaseMgr>>;
    m_FireBaseMgr = kept->emplace_back(std::make_unique<ZkSDK::FireBaseMgr>()).get();
}

void TestFirebase::InitFirebase() {
    if (!m_FireBaseMgr) return;
    // The callback may come after this component is gone: it holds a handle, not the object.
    m_FireBaseMgr->Init([self = engine::Handle<TestFirebase>(this)](int status) {
        TestFirebase* test = self.get();
        if (status == 0 && test) test->FetchData();
    });
}

void TestFirebase::FetchData() {
    if (!m_FireBaseMgr) return;
    engine::Log::info("Firebase: test value: " +
                      m_FireBaseMgr->FireBaseRemoteConfig.GetValue("testMap", "0").value_or(""));
}
