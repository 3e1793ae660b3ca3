#pragma once
// A component that writes every hook it receives into a shared journal, so a
// test can compare the whole order of events against a table.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace coretest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
    ZK_COMPONENT(Recorder, engine::Component)
public:
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        if (logFrames) note("frame");
    }
    void onPhysicsStep() override {
        if (logFrames) note("physics");
    }
    void onLateFrame() override {
        if (logFrames) note("late");
    }
    void onGui() override {
        if (logFrames) note("gui");
    }
    void onDestroy() override { note("destroy"); }
    bool logFrames = false;

private:
    void note(const char* what) { journal().push_back(label + ":" + what); }
};

}  // namespace coretest
