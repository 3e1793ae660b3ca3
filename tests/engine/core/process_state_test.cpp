#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

namespace {

int counter = 7;
bool flag = true;

}  // namespace

ZK_PROCESS_STATE(ProcessStateTestCounter) { counter = 7; }
ZK_PROCESS_STATE(ProcessStateTestFlag) { flag = true; }

TEST(ProcessState, ResetAllPutsEveryRegisteredStaticBack) {
    counter = 99;
    flag = false;
    engine::ProcessState::resetAll();
    EXPECT_EQ(counter, 7);
    EXPECT_TRUE(flag);
}
