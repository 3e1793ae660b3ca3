#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Smoke, Builds) {
    engine::World w;
    w.createObject("a");
    w.step(0.016f);
}
