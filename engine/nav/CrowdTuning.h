#pragma once

namespace engine {

// How the crowd steers: how far an agent looks for neighbours (in agent
// radii), how far ahead it straightens its path (agent radii), how it steers
// aside from those it would meet, and how often it redoes its costlier steps.
// BM_CrowdSetting compares settings on map 1 (walkers' speed and overlaps).
struct CrowdTuning {
    // Neighbours are looked for this far (the nearest six are kept): for
    // separation and for steering aside.
    float collisionRangeRadii = 6;
    float pathOptimizationRadii = 30;
    // Steering aside: a neighbour it would come within its two radii (plus
    // `avoidMargin` m) of inside `avoidHorizon` seconds turns it away, the
    // more the sooner, by up to `avoidWeight` times its speed.
    float avoidHorizon = 2.0f;
    float avoidMargin = 0.4f;
    float avoidWeight = 1.0f;
    // Neighbours within this many of its radii push it away (separation), by up
    // to `separationWeight` m/s.
    float separationRadii = 4;
    float separationWeight = 2;
    // Off, the agents do not steer aside from one another and walk their
    // paths straight (still kept apart by separation and overlaps pushed
    // apart): for comparing with engines whose agents do no avoidance.
    bool avoidance = true;
    // The crowd looks for a shortcut past the next corner (a ray along the
    // mesh) on every `shortcutInterval`-th step of an agent rather than on
    // every step, and then only once the agent has entered another polygon or
    // walked 0.3 m since its last look. It finds its next corners again at
    // least every `cornerInterval`-th step (and whenever it enters another
    // polygon).
    int shortcutInterval = 4;
    int cornerInterval = 4;
    // Passes pushing overlapping agents apart each step.
    int overlapPasses = 2;
};

}  // namespace engine
