#pragma once

namespace engine {

// How the crowd steers: how far an agent looks for neighbours and walls to
// avoid, how far ahead it straightens its path (both in agent radii), and
// the velocity sampling of its avoidance (directions, rings, refinements).
// On map 1 with 30 and 300 walkers (BM_CrowdSetting, instruction counts)
// 6 radii with 6 directions x 2 rings refined twice walk faster on average
// than 12 radii with 7 x 2 refined three times, for a third less work in the
// crowd; but in play the shorter look leaves a hostage's guard stuck behind
// the containers of map 5 (hostage rescue level 10 is lost on both rigs), so
// the wider look and finer sampling stay. BM_CrowdSetting compares them.
struct CrowdTuning {
    float collisionRangeRadii = 12;
    float pathOptimizationRadii = 30;
    unsigned char adaptiveDivs = 7;
    unsigned char adaptiveRings = 2;
    unsigned char adaptiveDepth = 3;
    // The sampling for agents steered every `distantInterval` frames or less
    // often (far from the main camera or out of its view): the range stays,
    // only the velocities tried are fewer. On map 1 it keeps the walkers'
    // speed and spacing (BM_CrowdSetting) and the play matrix its results.
    // Both division counts must be odd: Detour's adaptive pattern leaves one
    // sample a ring unwritten when the count is even (it writes that sample
    // past its slot), so the crowd scored a velocity of whatever the stack
    // held and a seeded level played out differently from run to run.
    int distantInterval = 3;
    unsigned char distantDivs = 5;
    unsigned char distantRings = 2;
    unsigned char distantDepth = 2;
    // Off, the agents sample no velocities at all and walk their paths
    // straight (still kept apart by separation and collisions): for comparing
    // with engines whose agents do no avoidance.
    bool avoidance = true;
    // The crowd looks for a shortcut past the next corner (a ray along the
    // mesh) on every `shortcutInterval`-th step of an agent rather than on
    // every step. With 30 and 300 walkers on map 1 (BM_CrowdSetting, together
    // with skipping the sampling of agents with no one near) their speed
    // stays within 3% and overlaps stay as rare, and the play matrix keeps
    // its results.
    int shortcutInterval = 4;
};

}  // namespace engine
