/*
 * Draws 2000 times from a seeded source to check the bounds of both range overloads, then checks
 * queued scripted values and that reseeding repeats a draw.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Random, RangesAndScripting) {
    engine::Random::seed(7);
    bool sawMaxInt = false;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "integer ranges exclude the upper bound";
        float f = engine::Random::range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        sawMaxInt |= v == 2;
    }
    EXPECT_TRUE(sawMaxInt);
    EXPECT_EQ(engine::Random::range(5, 5), 5);

    engine::Random::scriptInts({2, 9});
    engine::Random::scriptFloats({0.25f});
    EXPECT_EQ(engine::Random::range(0, 10), 2);
    // The second scripted int, 9, lies above the range 0 to 4, so 4 comes back.
    EXPECT_EQ(engine::Random::range(0, 5), 4) << "scripted values are clamped into the range";
    EXPECT_FLOAT_EQ(engine::Random::range(0.0f, 1.0f), 0.25f);

    engine::Random::seed(42);
    int a = engine::Random::range(0, 1000000);
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::range(0, 1000000), a);
}

}  // namespace
