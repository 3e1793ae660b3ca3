/*
 * Holds the stateless steps that wave modes call: splitting a wave into roles, spreading it over
 * points and deciding what follows once it is dead. waveCleared tests the end flag first, then
 * either books the next wave by name on the manager or ends the level. The end flag and the shot
 * counters live in LevelState and PlayerR, not here.
 */
#include "modes/WaveRules.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/LevelDisplay.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/PlayerR.h"
#include "player/PlayerRManager.h"

namespace {
// A quota of at most `cap`, at least 1: a random float in [1, cap], truncated.
int drawQuota(float cap) { return static_cast<int>(engine::Random::range(1.0f, cap)); }
}  // namespace

void WaveRules::drawQuotas(int ai, int waveCount, int& fighting, int& randomWalk, int& hide) {
    const float b = std::min(static_cast<float>(ai) * 0.1f + 1.0f, static_cast<float>(waveCount));
    fighting = drawQuota(b);
    const int r = waveCount - fighting;
    // The 0.1 lets truncation reach the whole remainder: with ai 20 and a wave of 4, b is 3; if 2
    // fight, the cap is min(3, 2) + 0.1 = 2.1, so 2 may walk, and hide then keeps the caller's
    // value.
    if (r > 0) randomWalk = drawQuota(std::min(b, static_cast<float>(r)) + 0.1f);
    const int h = waveCount - fighting - randomWalk;
    if (h > 0) hide = drawQuota(std::min(b, static_cast<float>(h)) + 0.1f);
}

void WaveRules::atDistinctPoints(const std::vector<engine::Handle<engine::Object>>& points, int count,
                                 const std::function<void(engine::Vec3)>& make) {
    std::vector<engine::Handle<engine::Object>> free = points;
    for (int i = 0; i < count && !free.empty(); ++i) {
        const auto at = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(free.size())));
        if (const engine::Object* p = free[at].get()) make(p->transform().position());
        // Erasing the drawn entry from the local copy keeps two calls off the same point.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

bool WaveRules::waveCleared(engine::Component& manager, const char* nextWave, int killed, int target, bool goalsMet) {
    if (levelOver()) return false;
    if (killed < target) {
        manager.invoke(nextWave, kNextWaveDelay);
        LevelDisplay::current().ShowWaveComing(kNextWaveText);
        return false;
    }
    if (!goalsMet) return false;
    winLevel();
    return true;
}

bool WaveRules::levelOver() { return LevelState::over; }

void WaveRules::winLevel() { LevelRules::current().EndLevel(LevelEnd::Won); }

void WaveRules::clearShots() {
    if (PlayerR* p = PlayerRManager::player.get()) {
        p->shootCount = 0;
        p->shoothited = 0;
    }
}
