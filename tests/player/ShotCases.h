#pragma once
// What both rigs are held to for the same shots: an enemy that records the
// hits it takes, the shots of one round (what each struck) with the tally the
// stars read afterwards, the medical kit's cases, and the states in which the
// level takes no input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/LevelState.h"
#include "game/PlayerR.h"
#include "game/ShotHit.h"

namespace playertest {

// An enemy's role as the shot dispatch finds it.
class ShotLog : public engine::Component, public ShotTarget {
    ZK_COMPONENT(ShotLog, engine::Component)
public:
    std::vector<ShotHit> hits;
    static void bind(engine::ClassBinder<ShotLog>&) {}
    void TakeShot(const ShotHit& hit) override { hits.push_back(hit); }
    // Each hit's head flag, in order.
    std::vector<bool> heads() const {
        std::vector<bool> h;
        for (const ShotHit& hit : hits) h.push_back(hit.head);
        return h;
    }
};

// One round: the collider tag each shot strikes ("" for nothing at all).
inline const std::vector<std::string> kRound = {"GangsterBody", "GangsterHead", "Untagged", "", "GangsterBody"};
inline constexpr int kRoundShots = 5;
inline constexpr int kRoundHits = 3;  // the body, head and body shots

// After one round from a gun of that power: the stars' tally and the hits
// the enemy took.
inline void expectRoundCounted(const ShotLog& log, const PlayerR& p, float power) {
    EXPECT_EQ(p.shootCount, kRoundShots);
    EXPECT_EQ(p.shoothited, kRoundHits);
    ASSERT_EQ(log.hits.size(), 3u);
    EXPECT_FLOAT_EQ(log.hits[0].damage, power);
    EXPECT_FALSE(log.hits[0].head);
    EXPECT_FLOAT_EQ(log.hits[1].damage, power) << "the target, not the shooter, doubles it on the head";
    EXPECT_TRUE(log.hits[1].head);
}

// Health before a kit and after it.
struct KitCase {
    const char* what;
    float before, after;
};
inline const KitCase kKitCases[] = {
    {"hurt: up to full health", 40, PlayerR::kFullHealth},
    {"armour's extra health stays", PlayerR::kFullHealth + 50, PlayerR::kFullHealth + 50},
};

// The states in which no fire, look or stick acts.
struct DeadInput {
    const char* what;
    int gameState;
    bool over;
};
inline const DeadInput kDeadInput[] = {
    {"paused", GameState::PAUSE, false},
    {"the result panel", GameState::QGAMEOVER, true},
    {"over, the panel not yet open", GameState::GAMEPLAY, true},
    {"the sale panel", GameState::SHOPCOINS, false},
};

inline void enter(const DeadInput& s) {
    GameR::gameState = s.gameState;
    LevelState::over = s.over;
}
inline void backToPlay() {
    GameR::gameState = GameState::GAMEPLAY;
    LevelState::over = false;
}

}  // namespace playertest
