#pragma once
// The rules the wave modes share: the three role quotas of a wave, a wave
// placed on distinct random points, what follows a wave's last death, and
// the level won.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

class WaveRules {
public:
    static constexpr float kNextWaveDelay = 3;                 // seconds after a wave's last death
    static constexpr const char* kNextWaveText = "NEXT WAVE";  // blinks until the wave comes

    // The fighting quota, a random float in [1, b] truncated, with
    // b = min(ai × 0.1 + 1, waveCount); then, while some of the wave is left,
    // the walking and hiding quotas the same way from what is left (+ 0.1).
    // A quota with nothing left keeps its value.
    static void drawQuotas(int ai, int waveCount, int& fighting, int& randomWalk, int& hide);
    // Calls make at `count` distinct random points of `points`; a wave never
    // takes more points than there are.
    static void atDistinctPoints(const std::vector<engine::Handle<engine::Object>>& points, int count,
                                 const std::function<void(engine::Vec3)>& make);
    // No one of the wave is alive: the next wave by the delayed call `nextWave`
    // on `manager` (announced by the blinking kNextWaveText) while kills are
    // short of the target, else the level won
    // when the mode's other goals are met too (`goalsMet`). Nothing once the
    // level is over: no wave after it, no second win. True when it won the level.
    static bool waveCleared(engine::Component& manager, const char* nextWave, int killed, int target,
                            bool goalsMet = true);

    // The level has ended, won or lost.
    static bool levelOver();
    // The level is won (LevelRules::EndLevel).
    static void winLevel();
    // The player's shot counters back to 0, for the new level's accuracy.
    static void clearShots();
};
