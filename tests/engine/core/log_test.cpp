#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(Log, CapturesNestAndTheSwitchSilencesEverything) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::Log::info("inner line");
        EXPECT_TRUE(inner.contains("inner line"));
    }
    engine::Log::warning("outer line");
    EXPECT_TRUE(outer.contains("outer line")) << "the inner capture gave the sink back";
    EXPECT_FALSE(outer.contains("inner line"));

    engine::Log::setEnabled(false);
    engine::Log::error("hidden");
    engine::Log::setEnabled(true);
    EXPECT_FALSE(outer.containsPart("hidden"));
}

}  // namespace
