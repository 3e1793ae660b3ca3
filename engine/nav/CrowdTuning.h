#pragma once

namespace engine {

// How the crowd steers: how far an agent looks for neighbours and walls to
// avoid, how far ahead it straightens its path (both in agent radii), and
// the velocity sampling of its avoidance (directions, rings, refinements).
// Chosen on map 1 with 30 and 300 walkers (BM_CrowdSetting, instruction
// counts): 6 radii (3 m, most of a second ahead at a walker's speed) and
// 6 directions x 2 rings refined twice walk faster on average than 12 radii
// with 7 x 2 refined three times (fewer detours round agents far away), with
// no more agents overlapping, for a third less work in the crowd.
struct CrowdTuning {
    float collisionRangeRadii = 6;
    float pathOptimizationRadii = 30;
    unsigned char adaptiveDivs = 6;
    unsigned char adaptiveRings = 2;
    unsigned char adaptiveDepth = 2;
};

}  // namespace engine
