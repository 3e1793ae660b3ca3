#pragma once
// The ad layer on the scripted packages: the fixture's stand-ins answer as
// a scenario says, on their own threads; the test moves the phone's clock
// and the world together and reads what the packages were asked.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "SdkTest.h"
#include "zksdk/ad/AdMgr.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace sdktest {

class AdLayerTest : public SdkTest {
protected:
    AdLayerTest() { ZkSDK::Tools::MainThreadDispatcher::Instance(); }

    void startAdLayer() {
        ZkSDK::Ad::AdMgr::Instance().Init(true, platform::AdSize::Banner(), platform::AdPosition::Bottom);
    }
    // The calls a stand-in recorded that start with `prefix`.
    static std::vector<std::string> callsOf(const platform::CallScript& s, std::string_view prefix) {
        std::vector<std::string> out;
        for (const auto& c : s.calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    int linesOf(std::string_view text) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const engine::LogLine& l) { return l.text == text; }));
    }
    bool sent(const std::string& name) const {
        auto list = clientEventsOrHeld();
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    std::vector<std::string> clientEventsOrHeld() const;
};

}  // namespace sdktest
