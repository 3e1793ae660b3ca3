// The sniper mode on the arena: the level's size, time and vantage point,
// the waves and their points, the fighting quota and the crossfire rule,
// damage and the order of a death, fire and reload, the medical drops, and
// the gangster's clip driver and sounds.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ArenaTest.h"
#include "enemies/GangsterAnimS.h"
#include "enemies/GangsterManagerS.h"
#include "enemies/GangsterNew.h"
#include "enemies/GangsterS.h"
#include "enemies/GangsterSoundControllerS.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiProgressBar.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "game/PlayerR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/ModeRoles.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kFrame = 0.05f;

// The free points, top points and kit point move along x with the shift, while the hide points
// stay where they are. Spawn points therefore lie at the shift plus a multiple of 6, which lets a
// test tell from a gangster's x which vantage point was used.
arena::Vantage vantage(float shift) {
    arena::Vantage v;
    v.freePoints = {{-6 + shift, 0, -8}, {shift, 0, -8}, {6 + shift, 0, -8}, {-6 + shift, 0, -14}, {6 + shift, 0, -14}};
    v.topPoints = {{-12 + shift, 0, 3}, {12 + shift, 0, 3}};
    v.hidePoints = {{-4, 0, 14}, {0, 0, 14}, {4, 0, 14}};
    v.medical = {shift, 0, 2};
    return v;
}

// The sniper mode's part of the level's rules: a death goes on to the sniper
// manager, and an end is recorded as the level's end.
class SniperRules : public arena::RecordingRules {
public:
    // The first end wins. Once LevelState::over is set, later calls return before recording, so
    // ends holds a single reason and a late win cannot replace a loss.
    void EndLevel(LevelEnd reason) override {
        if (LevelState::over) return;
        RecordingRules::EndLevel(reason);
        LevelState::over = true;
        LevelState::won = reason == LevelEnd::Won;
        LevelState::reason = reason;
    }
    // The death is recorded before the manager hears of it, because the manager's answer may be to
    // end the level.
    void EnemyDied(const EnemyDeath& death) override {
        RecordingRules::EnemyDied(death);
        GangsterManagerS::GangsterDied(death);
    }
};

// Tests reach the manager in two ways. startLevel() goes through ModeRoles::Create and waits for a
// real wave, while spawn() places a single gangster and leaves level size, quota and kills as they
// are. Much of the state is static in GangsterS and GangsterManagerS, so a test sets the shared
// values it depends on.
class SniperTest : public arena::RecordedArenaTest {
protected:
    void SetUp() override {
        arena::Layout l;
        // Vantage k is shifted by k, so the x of a point also gives the number of its "Pos" entry.
        for (int k = 0; k < 8; ++k) l.vantages.push_back(vantage(static_cast<float>(k)));  // map 3 has 8
        start(l);
        // The rules are replaced after start(), so deaths and ends from here on land in
        // sniperRules and not in the fixture's plain recorder.
        LevelRules::set(&sniperRules);
        GameR::modeManager->curMode = GameMode::SniperMode;
        manager = w().createObject("Sniper").addComponent<GangsterManagerS>();
        manager->gangster = engine::Resources::load<engine::Template>("Enemies/GangsterS");
        manager->medical = engine::Resources::load<engine::Template>("Enemies/Medical");
        ASSERT_TRUE(manager->gangster && manager->medical);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    // Rounding to the nearest frame keeps a quotient that falls just below a whole number from
    // losing a frame: 0.25 s gives 5 frames.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // The condition is checked before each step and once more after the last, so one that already
    // holds costs no time and one met by the final step still counts.
    template <class P>
    bool stepUntil(P pred, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            if (pred()) return true;
            w().step(kFrame);
        }
        return pred();
    }
    // A level started as the level start does, with its first wave spawned.
    void startLevel(int level) {
        // The level has to be chosen before Create, which derives size, time and vantage point
        // from it. The wait is the wave delay plus 0.2 s, four frames to spare.
        GangsterManagerS::curSelectLevel = level;
        ModeRoles::Create(GameR::modeManager->curMode);
        ASSERT_TRUE(stepUntil([&] { return !gangsters().empty(); }, GangsterManagerS::kWaveDelay + 0.2f));
    }
    // The search goes by tag. A gangster's tag changes to "GangstersDeath" when it dies, so the
    // result holds the living ones only. The pointers must not be used once the objects are
    // destroyed, as happens to bodies when the next wave comes.
    std::vector<GangsterS*> gangsters() {
        std::vector<GangsterS*> out;
        for (Object* o : w().findAllWithTag("Gangsters"))
            if (GangsterS* g = o->getComponent<GangsterS>()) out.push_back(g);
        return out;
    }
    GangsterS& spawn(Vec3 at) {
        return *engine::instantiate(*manager->gangster, at, engine::Quat{1, 0, 0, 0}).getComponent<GangsterS>();
    }
    static void hit(GangsterS& g, bool head) { arena::shoot(*g.object().findChild(head ? "Head" : "Body"), head); }
    // Returns the hits fired by this call, so 0 for one that is already dead. The cap of 200 ends
    // the loop for a gangster whose defense is 0: defense multiplies the damage, and at 0 a hit
    // takes no blood.
    static int kill(GangsterS& g, bool head) {
        int hits = 0;
        while (g.gState != GangsterStateS::Die && hits < 200) {
            hit(g, head);
            ++hits;
        }
        return hits;
    }
    // Dead gangsters are not in the list that gangsters() returns, so asking for the Die state
    // here would find none.
    int countIn(int state) {
        const auto all = gangsters();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](GangsterS* g) { return g->gState == state; }));
    }
    static float power() { return GameR::weaponManager->GetCurSelectWeapon()->attackPower(); }

    engine::Handle<GangsterManagerS> manager;
    SniperRules sniperRules;
};

// ---- Level start ---------------------------------------------------------------

TEST_F(SniperTest, LevelSizeTimeLimitAndVantagePointFollowTheChosenLevel) {
    struct Case {
        int chosen;
        int level;  // as played
        int size;
        float seconds;  // 30 × (L mod 6, 5 for 0) + 20 × ((L mod 10) + 1)
        bool lookDown;  // map 3's view table at (L − 1) mod 8
    };
    // Size is the level plus one, capped at 500, so levels 499 and 600 both get 500. For level 10
    // the time is 30 × 4 + 20 × 1 = 140 s. Its view entry is (10 − 1) mod 8 = 1, the same as for
    // level 2, hence false for both.
    const Case cases[] = {
        {-1, 1, 2, 70, true},  // never chosen: played as level 1
        {0, 1, 2, 70, true},
        {1, 1, 2, 70, true},
        {2, 2, 3, 60 + 60, false},
        {6, 6, 7, 150 + 140, true},
        {10, 10, 11, 120 + 20, false},
        {499, 499, 500, 30 + 200, true},
        {600, 600, 500, 150 + 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        GangsterManagerS::curSelectLevel = c.chosen;
        // These values are dirtied on purpose, as if a level had just been played; the checks
        // below show that Create resets each of them.
        GangsterManagerS::gCountKilled_DefaultMode = 4;
        GangsterManagerS::headshots = 2;
        GangsterS::crossFireState = CrossFireState::CrossFire;
        PlayerR::profile->shootCount = 9;
        manager->curWave = 7;
        ModeRoles::Create(GameR::modeManager->curMode);
        EXPECT_EQ(GangsterManagerS::curSelectLevel, c.level);
        EXPECT_EQ(GangsterManagerS::gCountOneLevel_DefaultMode, c.size);
        EXPECT_FLOAT_EQ(GangsterManagerS::timeLimit, c.seconds);
        // playTime holds the clock time at which the level began, not the seconds played so far.
        EXPECT_FLOAT_EQ(GangsterManagerS::playTime, static_cast<float>(w().clock().time));
        EXPECT_EQ(GangsterS::bLookDownMap, c.lookDown);
        EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, 0);
        EXPECT_EQ(GangsterManagerS::headshots, 0);
        EXPECT_EQ(GangsterS::crossFireState, CrossFireState::NO_CrossFire);
        EXPECT_EQ(PlayerR::profile->shootCount, 0);
        EXPECT_EQ(manager->curWave, 1);
    }
}

TEST_F(SniperTest, GangstersTakeThePointsOfTheLevelsVantagePoint) {
    // Level 2 plays from "Pos1", level 9 from "Pos0" again (8 points on map 3).
    for (const auto& [level, shift] : {std::pair{2, 1.0f}, std::pair{9, 0.0f}, std::pair{8, 7.0f}}) {
        SCOPED_TRACE(level);
        // The gangsters of the previous round are still standing. If they stayed, startLevel()
        // would find a non-empty list at once and the loop would check the old ones.
        manager->clearDieGangsters();
        frames(1);
        startLevel(level);
        for (GangsterS* g : gangsters()) {
            const Vec3 p = g->transform().position();
            // Relative to the shift, spawn points lie at −12, −6, 0, 6 or 12, so the remainder by
            // 6 is near 0. With shift 1, a gangster at x = 7 gives 6, and so 0.
            EXPECT_NEAR(std::remainder(p.x - shift, 6.0f), 0, 0.05f) << p.x;
        }
        ASSERT_FALSE(GangsterS::gangsterPoints.empty());
        // The remainder cannot tell shift 7 from shift 1, so the first cached point is compared
        // exactly: x must be −5, −6 and 1 for levels 2, 9 and 8. It also shows that the list is
        // gathered anew for the level.
        EXPECT_NEAR(GangsterS::gangsterPoints.front()->transform().position().x, shift - 6, 1e-4f);
    }
}

// ---- Waves ---------------------------------------------------------------------

TEST_F(SniperTest, AWaveTakesDistinctPointsAndOnlyTopSpawnsStandOnTop) {
    struct Case {
        int missing;  // kills the level still needs when the wave spawns
    };
    const std::vector<Vec3> top = vantage(0).topPoints;
    const auto isTop = [&](Vec3 p) {
        return std::any_of(top.begin(), top.end(), [&](Vec3 t) { return std::hypot(p.x - t.x, p.z - t.z) < 0.05f; });
    };
    // With 26 kills missing the wave is limited by its own size of 4 or 5; with 3 missing it is
    // limited by what the level still needs.
    for (const Case c : {Case{26}, Case{3}}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "missing " << c.missing << " seed " << seed);
            engine::Random::seed(seed);
            manager->clearDieGangsters();
            frames(1);
            GangsterManagerS::curSelectLevel = 25;  // "Pos0": 26 gangsters
            ModeRoles::Create(GameR::modeManager->curMode);
            // Create sets the kill count to 0, so it can only be changed afterwards. For 3 missing
            // it becomes 23, and the wave must then be min(3, 4 or 5) = 3.
            GangsterManagerS::gCountKilled_DefaultMode = 26 - c.missing;
            ASSERT_TRUE(stepUntil([&] { return !gangsters().empty(); }, 3.2f));
            const auto wave = gangsters();
            const int size = GangsterManagerS::gCountOneWave_DefaultMode;
            EXPECT_TRUE(size == 4 || size == 5) << size;
            EXPECT_EQ(static_cast<int>(wave.size()), std::min(c.missing, size));
            std::set<std::pair<long, long>> taken;
            int onTop = 0;
            for (GangsterS* g : wave) {
                const Vec3 p = g->transform().position();
                // Positions are rounded to tenths before they go into the set, so two gangsters on
                // one point count as one even if they differ by a hair.
                taken.insert({std::lround(p.x * 10), std::lround(p.z * 10)});
                EXPECT_EQ(g->bTop, isTop(p)) << p.x << "," << p.z;
                onTop += g->bTop;
            }
            EXPECT_EQ(taken.size(), wave.size());
            // At least one gangster has to stand on the ground and at most two on top. A wave of 3
            // gives min(2, 3 − 1) = 2.
            EXPECT_LE(onTop, std::min<int>(2, static_cast<int>(wave.size()) - 1));
        }
    }
}

TEST_F(SniperTest, TheFightingQuotaIsBoundByTheLastWavesSize) {
    struct Case {
        int level;
        int lastWave;  // 0: no wave yet in this process
        int low, high;
    };
    // The upper bound is the smaller of level / 10 + 1 and the last wave's size. At level 1 that
    // is 1.1, which leaves 1 as the only whole number; at level 100 it is 11, so the wave of 5
    // decides.
    const Case cases[] = {
        {1, 0, 0, 0},    // the first wave of the process fights only when hit
        {1, 5, 1, 1},    // min(1.1, 5)
        {30, 4, 1, 4},   // min(4, 4)
        {100, 5, 1, 5},  // min(11, 5)
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " last wave " << c.lastWave << " seed " << seed);
            engine::Random::seed(seed);
            GangsterManagerS::curSelectLevel = c.level;
            // The quota is worked out from the size left by the previous wave, so this value must
            // be in place before the call, which also chooses a size for the new wave.
            GangsterManagerS::gCountOneWave_DefaultMode = c.lastWave;
            const int wave = manager->curWave;
            manager->makeGangstersWaveDefaultMode();
            EXPECT_GE(GangsterS::fightingGCount, c.low);
            EXPECT_LE(GangsterS::fightingGCount, c.high);
            // The wave number is compared with its value before the call because it keeps growing
            // through the cases and seeds.
            EXPECT_EQ(manager->curWave, wave + 1);
        }
    }
}

// ---- Crossfire -----------------------------------------------------------------

TEST_F(SniperTest, NoOneFightsBeforeTheFirstHitThenTheQuotaFightsAndTheRestHide) {
    GangsterManagerS::curSelectLevel = 1;
    std::vector<GangsterS*> four;
    for (Vec3 p : vantage(0).freePoints) {
        if (four.size() == 4) break;
        four.push_back(&spawn(p));
    }
    // The quota is set by hand, as these four were spawned without a wave. Two places for four
    // gangsters leave two that have to hide.
    GangsterS::fightingGCount = 2;
    seconds(5);
    for (GangsterS* g : four) EXPECT_TRUE(g->gState == GangsterStateS::Idle) << g->gState;
    EXPECT_TRUE(a.damage->hits.empty());

    // A hit that survives and does not itself start a fight (the draw is not above 0.5).
    four[0]->defense = 0;
    engine::Random::scriptFloats({0.5f});
    hit(*four[0], false);
    engine::Random::clearScript();
    EXPECT_EQ(GangsterS::crossFireState, CrossFireState::CrossFire);
    EXPECT_EQ(four[0]->gState, GangsterStateS::Idle);
    // The hit switches the shared state at once, but the one who was hit is still idle then. The
    // gangsters act on the new state in the next frame, when two take the places and two go into
    // hiding.
    frames(1);
    EXPECT_EQ(countIn(GangsterStateS::Fighting), 2);
    EXPECT_EQ(countIn(GangsterStateS::Hide), 2);
    EXPECT_EQ(GangsterS::hasFightingGCount, 2);

    // A fighter's death frees its place once; a hider takes it at its cover point.
    GangsterS* fighter =
        *std::find_if(four.begin(), four.end(), [](GangsterS* g) { return g->gState == GangsterStateS::Fighting; });
    // Full damage is needed here, since the loop in kill() would otherwise run to its cap without
    // a death.
    fighter->defense = 1;
    kill(*fighter, false);
    // The count falls from 2 to 1 although several hits may have landed: a place is given back
    // once for each death, not once for each hit.
    EXPECT_EQ(GangsterS::hasFightingGCount, 1);
    bool bounded = true;
    const bool refilled = stepUntil(
        [&] {
            // The bounds are checked in every frame on the way, so a count that briefly went to 3
            // or below 0 would be caught even if it ended at 2.
            bounded = bounded && GangsterS::hasFightingGCount >= 0 && GangsterS::hasFightingGCount <= 2;
            return GangsterS::hasFightingGCount == 2;
        },
        30);
    EXPECT_TRUE(refilled);
    EXPECT_TRUE(bounded);
    // A gangster keeps its place while it reloads or searches for the player, so the three states
    // together must add up to the quota.
    EXPECT_EQ(
        countIn(GangsterStateS::Fighting) + countIn(GangsterStateS::Reload) + countIn(GangsterStateS::FindingPlayer),
        2);
    EXPECT_FALSE(a.damage->hits.empty());

    // A hit sends the last one to fight outside the quota: its death gives back nothing.
    GangsterS* outside = *std::find_if(four.begin(), four.end(), [](GangsterS* g) {
        return g->gState == GangsterStateS::Hide || g->gState == GangsterStateS::ReadyFight;
    });
    outside->defense = 0;
    // 0.9 is above the 0.5 limit, so the hit itself sends this one to fight without taking a
    // place.
    engine::Random::scriptFloats({0.9f});
    hit(*outside, false);
    engine::Random::clearScript();
    ASSERT_EQ(outside->gState, GangsterStateS::Fighting);
    outside->defense = 1;
    kill(*outside, false);
    EXPECT_EQ(GangsterS::hasFightingGCount, 2);
    // Those already dead are passed over, because kill() fires nothing at them. The two place
    // holders bring the count from 2 to 0.
    for (GangsterS* g : four) {
        g->defense = 1;
        kill(*g, false);
    }
    EXPECT_EQ(GangsterS::hasFightingGCount, 0);
}

TEST_F(SniperTest, WithAQuotaOfZeroOnlyAHitSendsAGangsterToFight) {
    GangsterS& g = spawn({0, 0, -8});
    GangsterS::fightingGCount = 0;
    g.defense = 0;
    struct Case {
        float draw;
        int after;
    };
    // The limit itself is excluded: a draw of exactly 0.5 leaves the gangster idle, while 0.51
    // sends it to fight.
    for (const Case c : {Case{0.5f, GangsterStateS::Idle}, Case{0.51f, GangsterStateS::Fighting}}) {
        g.gState = GangsterStateS::Idle;
        engine::Random::scriptFloats({c.draw});
        hit(g, false);
        engine::Random::clearScript();
        EXPECT_EQ(g.gState, c.after) << c.draw;
    }
    EXPECT_EQ(GangsterS::hasFightingGCount, 0);
    // A frame is run as well, to show that the gangster's own update does not count it into the
    // quota afterwards.
    frames(1);
    EXPECT_EQ(GangsterS::hasFightingGCount, 0);
}

// ---- Damage and death ----------------------------------------------------------

TEST_F(SniperTest, DamageHeadShotsAndTheOrderOfADeath) {
    GangsterManagerS::curSelectLevel = 1;
    GangsterS& g = spawn({0, 0, -8});
    ASSERT_GT(power(), 0);
    // Defense scales the damage taken: at 0.25 a body hit takes a quarter of the weapon's power,
    // and a head hit twice that.
    g.defense = 0.25f;
    hit(g, false);
    EXPECT_FLOAT_EQ(g.gBlood, 100 - power() * 0.25f);
    const float afterBody = g.gBlood;
    hit(g, true);
    EXPECT_FLOAT_EQ(g.gBlood, afterBody - 2 * power() * 0.25f);
    // The weapon's power is not fixed by this test, so the blood bar is compared only if the
    // gangster survived the first two hits. The bar takes a fraction: 40 blood is shown as 0.4.
    if (g.gBlood > 0) {
        ASSERT_FALSE(display.enemyBlood.empty());
        EXPECT_FLOAT_EQ(display.enemyBlood.back(), g.gBlood * 0.01f);
    }

    auto& audio = w().system<engine::AudioSystem>();
    // The two hits above were fired outside kill(), so they are added to its result to match the
    // gangster's own count.
    const int hits = 2 + kill(g, true);
    EXPECT_EQ(g.gState, GangsterStateS::Die);
    // Blood stops at exactly 0, even when the last hit takes more than was left.
    EXPECT_EQ(g.gBlood, 0);
    EXPECT_EQ(g.hitedCount, hits);
    EXPECT_EQ(g.object().tag(), "GangstersDeath");
    EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, 1);
    // The kill counts as one head shot, however many head hits led up to it.
    EXPECT_EQ(GangsterManagerS::headshots, 1);
    ASSERT_EQ(sniperRules.deaths.size(), 1u);
    EXPECT_EQ(sniperRules.deaths[0].hits, hits);  // the reward's hits
    EXPECT_TRUE(sniperRules.deaths[0].showCoins);
    EXPECT_EQ(display.enemyBlood.back(), 0);
    EXPECT_EQ(audio.playCount("moneytake"), 1);
    // The level is won with it (a level of 0), and the death clip still plays on the level-end screen.
    EXPECT_EQ(sniperRules.ends, std::vector<LevelEnd>{LevelEnd::Won});
    // Five frames pass so that the death can take effect: by then the agent is gone and the clip
    // that belongs to the drawn gDie variant is playing.
    seconds(0.25f);
    EXPECT_EQ(g.getComponent<engine::NavAgent>(), nullptr);
    const engine::Animation* anim = g.getComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(g.gDie, DIE::None);
    EXPECT_TRUE(anim->isPlaying(GangsterS::ClipName(GangsterStateS::Die, g.gDie)));

    // Dead, it takes no more hits.
    hit(g, false);
    EXPECT_EQ(g.hitedCount, hits);
    EXPECT_EQ(GangsterManagerS::gCountKilled_DefaultMode, 1);
    EXPECT_EQ(sniperRules.deaths.size(), 1u);
}

TEST_F(SniperTest, OnlyTheLastDeathOfAWaveCallsTheNextWaveAndTheLastOfTheLevelWins) {
    startLevel(5);  // 6 gangsters: a wave of 4 or 5, then the rest
    auto wave = gangsters();
    ASSERT_GE(wave.size(), 4u);
    // The loop stops one short of the end, so the last gangster stays alive and the wave number
    // must not move yet.
    for (std::size_t i = 0; i + 1 < wave.size(); ++i) {
        kill(*wave[i], false);
        EXPECT_EQ(manager->curWave, 1);
    }
    kill(*wave.back(), false);
    // The number goes up at the moment of the last death, whereas the gangsters themselves appear
    // only after the wave delay.
    EXPECT_EQ(manager->curWave, 2);
    ASSERT_TRUE(stepUntil([&] { return !gangsters().empty(); }, 3.2f));
    EXPECT_TRUE(w().findAllWithTag("GangstersDeath").empty());  // the last wave's bodies are cleared
    const auto rest = gangsters();
    // With 6 in the level, a first wave of 4 leaves 2 and a first wave of 5 leaves 1.
    EXPECT_EQ(static_cast<int>(rest.size()), 6 - static_cast<int>(wave.size()));
    EXPECT_TRUE(sniperRules.ends.empty());
    for (GangsterS* g : rest) kill(*g, false);
    // No third wave is requested, since the kills have reached the level's size; the same last
    // death reports the win instead.
    EXPECT_EQ(manager->curWave, 2);
    EXPECT_EQ(sniperRules.ends, std::vector<LevelEnd>{LevelEnd::Won});
}

// The level lost (its time ran out) with a wave on its way and the last of the
// level still standing: the requested wave never comes, and the late kill of the
// last gangster leaves the loss a loss.
TEST_F(SniperTest, AfterALossNoWaveComesAndALateKillWinsNothing) {
    startLevel(1);  // 2 gangsters, one wave
    auto wave = gangsters();
    ASSERT_EQ(wave.size(), 2u);
    kill(*wave[0], false);
    sniperRules.EndLevel(LevelEnd::TimeUp);  // as the countdown ends it
    // This kill completes the level's two, yet the end must stay TimeUp: the level was already
    // over when it fell.
    kill(*wave[1], false);
    EXPECT_EQ(sniperRules.ends, std::vector<LevelEnd>{LevelEnd::TimeUp});
    EXPECT_FALSE(LevelState::won);

    // The same with a wave still requested when the level ends.
    LevelState::Clear();
    startLevel(5);
    wave = gangsters();
    for (GangsterS* g : wave) kill(*g, false);
    ASSERT_EQ(manager->curWave, 2);  // the banner is up, the wave is 3 s away
    LevelState::over = true;
    // One second more than the delay is waited, so an empty list means that the wave was called
    // off and is not merely late.
    seconds(GangsterManagerS::kWaveDelay + 1);
    EXPECT_TRUE(gangsters().empty());
}

TEST_F(SniperTest, OnATopPointAGangsterNeverHidesOrSearchesAndOnlyStands) {
    GangsterS::bLookDownMap = true;
    GangsterS::moveFight = 1;  // on the ground every fight would be a moving one
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        GangsterS& g = spawn({0, 0, -8});
        g.bTop = true;
        // The seed decides the gun, and the gun decides which variants are allowed, so both
        // expectations below depend on this flag.
        const bool ak = g.gunType == GunType::AK47;
        g.PlayAnim();
        const std::set<int> stands =
            ak ? std::set<int>{IDLE::Idle_Stand1, IDLE::Idle_Stand12}
               : std::set<int>{IDLE::Idle_Stand1, IDLE::Idle_Stand12, IDLE::Idle_Stand2_ShotGun};
        EXPECT_TRUE(stands.count(g.gIdle)) << g.gIdle;
        // Both states would take a gangster away from its point. PlayAnim turns them into
        // ReadyFight within the same call.
        for (int state : {GangsterStateS::Hide, GangsterStateS::FindingPlayer}) {
            g.gState = state;
            g.PlayAnim();
            EXPECT_EQ(g.gState, GangsterStateS::ReadyFight) << state;
        }
        g.gState = GangsterStateS::Fighting;
        // None makes PlayAnim draw a new fighting variant. The allowed ones are 6 and 7 for the
        // rifle, and 11 and 12 for the shotgun.
        g.gFighting = FIGHTING::None;
        g.PlayAnim();
        EXPECT_GE(g.gFighting, ak ? 6 : 11);
        EXPECT_LT(g.gFighting, ak ? 8 : 13);
        w().destroy(g.object());
    }
}

// ---- Numbers, fire and reload --------------------------------------------------

TEST_F(SniperTest, NumbersFollowTheLevelAndTheGunSetsTheModelAndClip) {
    struct Case {
        int level;
        float defLow, defHigh, atkLow, atkHigh, hitHigh;
    };
    // The bounds come from formulas on the level, so each value is checked as a range over ten
    // seeds; the small 1e-5 allows for float rounding at the upper end.
    const Case cases[] = {{1, 1, 1, 2.5f, 2.7f, 0.465f}, {30, 0.2f, 1.1f, 5, 11, 0.8f}};
    for (const Case& c : cases) {
        GangsterManagerS::curSelectLevel = c.level;
        std::set<int> guns;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << seed);
            engine::Random::seed(seed);
            GangsterS& g = spawn({0, 0, -8});
            EXPECT_GE(g.defense, c.defLow);
            EXPECT_LE(g.defense, c.defHigh);
            EXPECT_GE(g.attackforce, c.atkLow);
            EXPECT_LE(g.attackforce, c.atkHigh + 1e-5f);
            EXPECT_GE(g.hitPlayRandom, 0.45f);
            EXPECT_LE(g.hitPlayRandom, c.hitHigh + 1e-5f);
            EXPECT_GE(GangsterS::moveFight, 0.1f);
            // The limit grows by 0.02 a level from 0.1 and stops at 0.5: 0.12 at level 1, and at
            // level 30 the sum of 0.7 is cut to 0.5.
            EXPECT_LE(GangsterS::moveFight, std::min(0.5f, 0.02f * c.level + 0.1f) + 1e-5f);
            const bool shotGun = g.gunType == GunType::ShotGun;
            guns.insert(g.gunType);
            EXPECT_EQ(g.bulletsPerClip, shotGun ? 12 : 20);
            // shootPos refers to one of the two muzzle points and must agree with the gun model
            // that is switched on.
            EXPECT_EQ(g.shootPos.get(), (shotGun ? g.shotGunShootPos : g.ak47ShootPos).get());
            EXPECT_EQ(g.ak47Obj->activeSelf(), !shotGun);
            EXPECT_EQ(g.shotGunObj->activeSelf(), shotGun);
            w().destroy(g.object());
        }
        // Both guns have to turn up among the ten seeds, or the checks on one of them would never
        // have run.
        EXPECT_EQ(guns.size(), 2u);
    }
}

TEST_F(SniperTest, AShotgunGangsterFiresTwelveThenTwentyAfterEachReload) {
    GangsterS& g = spawn({0, 0, -8});
    frames(1);
    // Spawning has already drawn a gun and set the clip and muzzle to suit it, so all three are
    // overwritten together to keep them consistent.
    g.gunType = GunType::ShotGun;
    g.bulletsPerClip = 12;
    g.shootPos = g.shotGunShootPos;
    // At 1 each shot reaches the player, so the number of recorded hits equals the number of shots
    // fired.
    g.hitPlayRandom = 1;
    g.attackforce = 3;
    g.gState = GangsterStateS::Fighting;
    g.gFighting = FIGHTING::Stand_ShootFront_ShotGun;
    GangsterS::moveFight = 0;  // standing variants only
    ASSERT_TRUE(stepUntil([&] { return g.gState == GangsterStateS::Reload; }, 30));
    EXPECT_EQ(a.damage->hits.size(), 12u);
    EXPECT_EQ(a.damage->hits.front(), 3);
    ASSERT_TRUE(stepUntil([&] { return g.gState == GangsterStateS::Fighting; }, 4));
    // A reload fills 20 rounds for either gun; the 12 of a shotgun apply only to the clip it
    // spawns with.
    EXPECT_EQ(g.bulletsPerClip, 20);
    ASSERT_TRUE(stepUntil([&] { return g.gState == GangsterStateS::Reload; }, 40));
    // The first clip's 12 and the second one's 20 add up to 32.
    EXPECT_EQ(a.damage->hits.size(), 32u);
}

TEST_F(SniperTest, EveryFightingVariantHasAReloadSoRunnersReloadAndFightOn) {
    struct Case {
        int fighting;
        int reload;
    };
    // Variants 13 to 22 repeat the reloads of 3 to 12: variant 6 and variant 16 both use reload 2.
    const Case table[] = {{3, 1},  {4, 1},  {5, 1},  {6, 2},  {7, 3},  {8, 4},  {9, 4},  {10, 4}, {11, 5}, {12, 6},
                          {13, 1}, {14, 1}, {15, 1}, {16, 2}, {17, 3}, {18, 4}, {19, 4}, {20, 4}, {21, 5}, {22, 6}};
    for (const Case& c : table) EXPECT_EQ(GangsterS::ReloadVariantOf(c.fighting), c.reload) << c.fighting;

    // A runner's clip runs out: it plays the running reload and fights on.
    Object& far = w().createObject("Far");
    // The target lies about 30 units from the spawn point, to give the runner somewhere to go
    // while it empties its clip and reloads.
    far.transform().setPosition({25, 0, -25});
    for (const auto& [variant, gun, clip] : {std::tuple{FIGHTING::RUN_ShotGun2, GunType::ShotGun, "run_reload_ShotGun"},
                                             std::tuple{FIGHTING::RUN_AK472, GunType::AK47, "run_reload_AK47"}}) {
        SCOPED_TRACE(clip);
        GangsterS& g = spawn({0, 0, -8});
        frames(1);
        g.gunType = gun;
        g.gState = GangsterStateS::Fighting;
        g.gFighting = variant;
        g.moveTarget = far;
        // With a single round left, the next shot empties the clip, so the reload follows within
        // the 3 s allowed.
        g.bulletsPerClip = 1;
        ASSERT_TRUE(stepUntil([&] { return g.gState == GangsterStateS::Reload; }, 3));
        frames(1);
        EXPECT_TRUE(g.getComponent<engine::Animation>()->isPlaying(clip));
        ASSERT_TRUE(stepUntil([&] { return g.gState != GangsterStateS::Reload; }, 3));
        EXPECT_EQ(g.gState, GangsterStateS::Fighting);
        EXPECT_EQ(g.bulletsPerClip, 20);
        w().destroy(g.object());
    }
}

TEST_F(SniperTest, ANewPlayerIsAimedAtOnceTheOldOneIsGone) {
    GangsterS& g = spawn({0, 0, -8});
    frames(1);
    EXPECT_EQ(GangsterS::towardPlayer.get(), a.aim.get());
    EXPECT_EQ(GangsterS::playerObj.get(), a.player.get());
    // The shared references must not hold on to the destroyed player. A frame passes with no
    // player at all before the new one appears.
    w().destroy(*a.player);
    frames(1);
    Object& player = w().createObject("Player2");
    // The new objects carry other names than the old ones; the gangsters have to find them by the
    // tags "Player" and "TowardTo".
    player.setTag("Player");
    Object& aim = w().createObject("Aim2", &player);
    aim.setTag("TowardTo");
    frames(1);
    EXPECT_EQ(GangsterS::towardPlayer.get(), &aim);
    EXPECT_EQ(GangsterS::playerObj.get(), &player);
    EXPECT_EQ(g.gState, GangsterStateS::Idle);
}

// ---- Medical drops -------------------------------------------------------------

TEST_F(SniperTest, AMedicalKitDropsWhileThePlayerIsHurtAndNoneLiesThere) {
    GangsterManagerS::curSelectLevel = 2;  // "Pos1": its kit point is at x = 1
    struct Case {
        const char* name;
        int state;
        float health;
        bool kitThere;
        bool dropped;
        bool stillPending;
    };
    // A kit drops from 70 health down to just above 0. At 71 or 0, or while paused, the request
    // stays pending, but a kit already lying there uses it up without a second one appearing.
    const Case cases[] = {
        {"hurt", GameState::GAMEPLAY, 70, false, true, false},
        {"healthy: waits", GameState::GAMEPLAY, 71, false, false, true},
        {"dead: waits", GameState::GAMEPLAY, 0, false, false, true},
        {"a kit lies there: dropped", GameState::GAMEPLAY, 40, true, false, false},
        {"paused", GameState::PAUSE, 40, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Object* o : w().findAllWithTag("Medical")) w().destroy(*o);
        frames(1);
        if (c.kitThere) engine::instantiate(*manager->medical, Vec3{5, 0, 5}, engine::Quat{1, 0, 0, 0});
        GameR::gameState = c.state;
        PlayerR::profile->blood = c.health;
        // Setting the last draw to the present keeps the ten-second draw from falling due in this
        // frame, so the request made by hand is the only one.
        manager->makeMedicalTime = static_cast<float>(w().clock().time);
        manager->bMakeMedical = true;
        frames(1);
        GameR::gameState = GameState::GAMEPLAY;
        const auto kits = w().findAllWithTag("Medical");
        // One kit is expected in both cases, either the one just dropped or the one placed
        // beforehand; two would mean that the check for an existing kit failed.
        EXPECT_EQ(kits.size(), c.dropped || c.kitThere ? 1u : 0u);
        if (c.dropped) {
            // x = 1 is the kit point of the level's vantage, while a kit placed by this test lies
            // at x = 5.
            EXPECT_NEAR(kits.front()->transform().position().x, 1, 1e-4f);
        }
        EXPECT_EQ(manager->bMakeMedical, c.stillPending);
    }
    // The rig carries the manager in every mode; kits drop in sniper levels only.
    for (Object* o : w().findAllWithTag("Medical")) w().destroy(*o);
    GameR::modeManager->curMode = GameMode::CompetitiveMode;
    PlayerR::profile->blood = 40;
    manager->bMakeMedical = true;
    frames(2);
    EXPECT_TRUE(w().findAllWithTag("Medical").empty());
}

TEST_F(SniperTest, AKitIsDrawnEveryTenSecondsOfPlayWithFourChancesInTen) {
    PlayerR::profile->blood = 100;  // keeps a drawn drop pending
    const auto since = [&](float s) { manager->makeMedicalTime = static_cast<float>(w().clock().time) - s; };
    // The frame adds 0.05 s, so 9.9 s becomes 9.95 s, still short of ten; the 10.02 s used below
    // is already past it.
    since(9.9f);
    frames(1);
    EXPECT_FALSE(manager->bMakeMedical);
    // 5 fails and 6 passes. Of the ten values 0 to 9, that leaves 6, 7, 8 and 9.
    for (const auto& [draw, pending] : {std::pair{5, false}, std::pair{6, true}}) {
        SCOPED_TRACE(draw);
        manager->bMakeMedical = false;
        since(10.02f);
        engine::Random::scriptInts({draw});
        frames(1);
        engine::Random::clearScript();
        EXPECT_EQ(manager->bMakeMedical, pending);
        // The timer starts again after a failed draw too, so the next chance is ten seconds away
        // in both cases.
        EXPECT_NEAR(manager->makeMedicalTime, w().clock().time, 1e-3);
    }
}

// ---- Clip driver and sounds ----------------------------------------------------

TEST_F(SniperTest, DeathAndReloadClipsPlayOnceOthersLoopAndRunningShotsRunFast) {
    GangsterS& g = spawn({0, 0, -8});
    engine::Animation& anim = *g.getComponent<engine::Animation>();
    EXPECT_EQ(anim.clipCount(), 42);
    struct Case {
        const char* clip;
        engine::WrapMode wrap;
        float speed;
    };
    // The clip decides how it is played: reload and death clips stop at their end, the rest
    // repeat, and shooting on the run goes at double speed.
    const Case cases[] = {
        {"walk_free", engine::WrapMode::Loop, 1},           {"run_shootfront_AK47", engine::WrapMode::Loop, 2},
        {"run_shootup_ShotGun", engine::WrapMode::Loop, 2}, {"stand_reload_AK47", engine::WrapMode::Once, 1},
        {"die_leftdown", engine::WrapMode::Once, 1},
    };
    GangsterAnimS& driver = *g.getComponent<GangsterAnimS>();
    for (const Case& c : cases) {
        driver.playAnimByName(c.clip);
        const engine::AnimationState* s = anim.state(c.clip);
        ASSERT_NE(s, nullptr) << c.clip;
        EXPECT_EQ(s->wrapMode, c.wrap) << c.clip;
        EXPECT_EQ(s->speed, c.speed) << c.clip;
        EXPECT_GT(s->length(), 0) << c.clip;
    }
    driver.playAnimByName("no_such_clip");  // plays nothing, breaks nothing
    EXPECT_TRUE(driver.bReload);
}

// The rifle-only variant, spawned by hand (nothing in the game spawns it): always
// the rifle, no skin drawn, and its own clips, the death and reload ones played once.
TEST_F(SniperTest, TheRifleOnlyVariantCarriesTheRifleAndPlaysItsOwnClips) {
    auto tmpl = engine::Resources::load<engine::Template>("Enemies/GangsterNew");
    ASSERT_TRUE(tmpl);
    std::set<int> guns;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        engine::Random::seed(seed);
        Object& o = engine::instantiate(*tmpl, Vec3{0, 0, -8}, engine::Quat{1, 0, 0, 0});
        GangsterNew* g = o.getComponent<GangsterNew>();
        ASSERT_TRUE(g);
        // The drawn type is collected to show that it varies, while the clip size, muzzle and
        // model below stay those of the rifle whatever was drawn.
        guns.insert(g->gunType);
        EXPECT_EQ(g->bulletsPerClip, 20);
        EXPECT_EQ(g->shootPos.get(), g->ak47ShootPos.get());
        EXPECT_TRUE(g->ak47Obj->activeSelf());
        EXPECT_FALSE(g->shotGunObj->activeSelf());
        engine::Renderer* body = g->bfObj->getComponent<engine::Renderer>();
        // A missing renderer or material passes as well; what must not be there is a texture.
        EXPECT_FALSE(body && body->material() && body->material()->mainTexture()) << "no skin is drawn";
        w().destroy(o);
    }
    EXPECT_EQ(guns.size(), 2u) << "the gun type is still drawn";

    struct Case {
        int state, variant;
        const char* clip;
        engine::WrapMode wrap;
    };
    // The names come from this variant's own table, so even the crouching shotgun reload leads to
    // a rifle clip. The rows cover each state used here with the wrap mode its clip needs.
    const Case cases[] = {
        {GangsterStateS::Idle, 1, "Rifle_WalkFwdLoop", engine::WrapMode::Loop},
        {GangsterStateS::Idle, 6, "Rifle_Idle", engine::WrapMode::Loop},
        {GangsterStateS::Idle, 4, "Rifle_RunBwdLoop", engine::WrapMode::Loop},
        {GangsterStateS::ReadyFight, 5, "Rifle_CrouchLoop", engine::WrapMode::Loop},
        {GangsterStateS::Hide, 4, "Rifle_RunFwdLoop", engine::WrapMode::Loop},
        {GangsterStateS::Fighting, 9, "Rifle_StrafeRunLeftLoop", engine::WrapMode::Loop},
        {GangsterStateS::Fighting, 18, "Rifle_StrafeRightLoop", engine::WrapMode::Loop},
        {GangsterStateS::Fighting, 22, "Rifle_ShootBurstLong", engine::WrapMode::Loop},
        {GangsterStateS::Reload, RELOAD::Crouch_ShotGun, "Rifle_Reload_2", engine::WrapMode::Once},
        {GangsterStateS::Die, 5, "Rifle_Death_L", engine::WrapMode::Once},
    };
    Object& o = engine::instantiate(*tmpl, Vec3{0, 0, -8}, engine::Quat{1, 0, 0, 0});
    GangsterAnimS& driver = *o.getComponent<GangsterAnimS>();
    engine::Animation& anim = *o.getComponent<engine::Animation>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const char* clip = GangsterNew::ClipName(c.state, c.variant);
        ASSERT_NE(clip, nullptr);
        EXPECT_STREQ(clip, c.clip);
        driver.playAnimByName(clip);
        const engine::AnimationState* s = anim.state(clip);
        ASSERT_NE(s, nullptr) << "the template carries the clip";
        EXPECT_EQ(s->wrapMode, c.wrap);
        EXPECT_TRUE(anim.isPlaying(clip));
    }
    // Its shared fields are its own: its first hit starts its crossfire, not the sniper mode's gangsters'.
    GangsterNew& g = *o.getComponent<GangsterNew>();
    // The sniper gangsters' crossfire must not have started yet, or the later check that it is
    // still off would say nothing about the two being separate.
    ASSERT_EQ(GangsterS::crossFireState, CrossFireState::NO_CrossFire);
    g.TakeShot(arena::gunShot(false));
    EXPECT_EQ(GangsterNew::shared.crossFireState, CrossFireState::CrossFire);
    EXPECT_EQ(GangsterS::crossFireState, CrossFireState::NO_CrossFire);
    EXPECT_FALSE(GangsterNew::shared.gangsterPoints.empty()) << "its own point lists, cached by itself";

    // Its reload ends as the others do, with the reload clip, and the fight goes on.
    g.gState = GangsterStateS::Reload;
    g.gFighting = 6;
    EXPECT_TRUE(stepUntil([&] { return g.gState == GangsterStateS::Fighting; }, 5));
}

TEST_F(SniperTest, GunSoundsFollowTheirChainsAndAShotCutsInOnlyAfterTheLastOne) {
    GangsterS& g = spawn({0, 0, -8});
    auto& audio = w().system<engine::AudioSystem>();
    struct Step {
        float at;  // seconds after the message
        const char* clip;
        int plays;
    };
    struct Case {
        const char* message;
        std::vector<Step> steps;
    };
    // Times are given in pairs around the moment a clip is due: "ak47Clipin" has not sounded at
    // 1.6 s and has by 1.8 s, so it falls between the two.
    const Case cases[] = {
        {"AK47ClipSound", {{0, "ak37Clipout", 1}, {1.6f, "ak47Clipin", 0}, {1.8f, "ak47Clipin", 1}}},
        {"GunClipSound",
         {{0.2f, "m4clipout", 0}, {0.35f, "m4clipout", 1}, {0.45f, "m4clipin", 0}, {0.6f, "m4clipin", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const double sent = w().clock().time;
        std::vector<int> before;
        // The counts are taken before the message is sent, because a step at 0 s sounds during the
        // call itself. Later steps use the same starting counts, so their numbers are totals since
        // the message.
        for (const Step& s : c.steps) before.push_back(audio.playCount(s.clip));
        g.object().sendMessage(c.message);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            while (w().clock().time - sent < s.at - 1e-4) w().step(kFrame);
            EXPECT_EQ(audio.playCount(s.clip) - before[i], s.plays) << s.clip << " at " << s.at;
        }
    }
    // Two shots in one frame sound once; the next after 0.11 s sounds again.
    seconds(1);
    const int shots = audio.playCount("ak47Shoot");
    g.object().sendMessage("AK47ShootSound");
    g.object().sendMessage("AK47ShootSound");
    EXPECT_EQ(audio.playCount("ak47Shoot") - shots, 1);
    // Three frames are 0.15 s, past the 0.11 s gap; two would be 0.1 s and still too soon.
    frames(3);
    g.object().sendMessage("AK47ShootSound");
    EXPECT_EQ(audio.playCount("ak47Shoot") - shots, 2);
    const auto* sounds = g.getComponent<GangsterSoundControllerS>();
    EXPECT_EQ(sounds->ak47Index, 0);

    // Sound off: nothing, and the chains stop.
    GameR::bSound = false;
    const int clipIns = audio.playCount("m4clipin");
    g.object().sendMessage("GunClipSound");
    g.object().sendMessage("PlayerdDie");
    seconds(2);
    EXPECT_EQ(audio.playCount("m4clipin"), clipIns);
}

}  // namespace
