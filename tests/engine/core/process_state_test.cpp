#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ProcessState.h"

namespace {

int counter = 7;
bool flag = true;

// Listed statics go back to the values they were defined with.
float speed = 0.5f;
std::string scene = "UI2";
std::unique_ptr<int> owned;

}  // namespace

ZK_PROCESS_STATE(ProcessStateTestCounter) { counter = 7; }
ZK_PROCESS_STATE(ProcessStateTestFlag) { flag = true; }
ZK_PROCESS_STATE_VALUES(ProcessStateTestValues, speed, scene, owned);

TEST(ProcessState, ResetAllPutsEveryRegisteredStaticBack) {
    counter = 99;
    flag = false;
    speed = 3;
    scene = "map2";
    owned = std::make_unique<int>(5);
    engine::ProcessState::resetAll();
    EXPECT_EQ(counter, 7);
    EXPECT_TRUE(flag);
    EXPECT_EQ(speed, 0.5f);
    EXPECT_EQ(scene, "UI2");
    EXPECT_EQ(owned, nullptr);
    // A second reset finds the same start values: they were kept, not moved out.
    scene = "Kor1";
    engine::ProcessState::resetAll();
    EXPECT_EQ(scene, "UI2");
}
