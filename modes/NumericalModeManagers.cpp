/*
 * Holds the formulas behind the modes' numbers: enemy attack, hit rate and health, goals and time
 * limits, coin rewards and upgrade prices. The per-mode classes mostly pass their own constants to
 * the shared helpers in the unnamed namespace, which read the global managers and fall back to a
 * default when one is absent. Goals and time limits depend on the level alone and can be asked for
 * again at will. Values drawn at random can differ from call to call, so a caller that needs a
 * stable one must store it.
 */
#include "modes/NumericalModeManagers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "game/WeaponManagerR.h"
#include "modes/GameManagerR.h"

using engine::Log;
using engine::Random;

namespace {

constexpr int kGrenadeGun = 8;
constexpr int kGrenadeKillReward = 60;

// Without a game manager the count is 0, which keeps gangsters in the soft start: attack 1 and hit
// rate 0.1.
int ydcount() { return GameManagerR::instance ? GameManagerR::instance->ydcount : 0; }

float randomInt(int min, int max) { return static_cast<float>(Random::range(min, max)); }

// A soft first few games: one point of damage until `fromGames` are finished.
float gangsterAtk(int fromGames, int min, int max) { return ydcount() >= fromGames ? randomInt(min, max) : 1; }

// Rarely hit until `fromGames` are finished, then harder with the difficulty.
float gangsterHitRate(int fromGames, float ai) { return ydcount() < fromGames ? 0.1f : ai * 0.006f + 0.15f; }

// A kill is worth 5 + 7 = 12 and a headkill 5 + 8.4 = 13.4; the difficulty is added once, not per
// kill. With 3 kills, 1 headkill and difficulty 50 the sum is 99.4, cut to 99. No kills pay 0, not
// the bare difficulty.
int scoreReward(int kill, int headkill, float ai) {
    if (kill + headkill == 0) return 0;
    const float v = static_cast<float>((kill + headkill) * 5) +
                    (static_cast<float>(kill * 7) + static_cast<float>(headkill * 7) * 1.2f + ai);
    return static_cast<int>(v);
}

// An index that yields no weapon gives attack 0, as does an absent weapon manager.
float weaponAtk(int wpIndex) {
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(wpIndex) : nullptr;
    return w ? w->attackPower() : 0;
}

int curMode() { return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode; }

}  // namespace

// ---- Competitive ---------------------------------------------------------------

float NumericalCompetitiveModeManager::getAtk() { return gangsterAtk(2, 2, 10); }
// Once five games are finished, difficulty 0 gives 0.15 and difficulty 100 gives 0.75.
float NumericalCompetitiveModeManager::getHitRate(float ai) { return gangsterHitRate(5, ai); }
int NumericalCompetitiveModeManager::rewardCoins(int kill, int headkill, float ai) {
    return scoreReward(kill, headkill, ai);
}
float NumericalCompetitiveModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }

// ---- Hostage rescue ------------------------------------------------------------

float NumericalHostageRescueModeManager::getAtk() { return gangsterAtk(2, 5, 20); }
float NumericalHostageRescueModeManager::getHitRate(float ai) { return gangsterHitRate(5, ai); }
int NumericalHostageRescueModeManager::rewardCoins(int kill, int headkill, float ai) {
    return scoreReward(kill, headkill, ai);
}
float NumericalHostageRescueModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }
// Repeats every six levels, with 5 twice in a row: levels 1 to 7 give 1, 2, 3, 4, 5, 5, 1.
int NumericalHostageRescueModeManager::getNeedRescueHostageCount(int level) { return level % 6 == 0 ? 5 : level % 6; }
int NumericalHostageRescueModeManager::getGangstersCount(int level) { return level % 10 == 0 ? 10 : level % 10; }
// Level 12 has 5 hostages and 2 gangsters, so 150 + 40 = 190 seconds.
int NumericalHostageRescueModeManager::getTimeLimit(int level) {
    return 30 * getNeedRescueHostageCount(level) + 20 * getGangstersCount(level);
}

// ---- Break-bomb ----------------------------------------------------------------

float NumericalBreakBombModeManager::getAtk() { return gangsterAtk(3, 5, 20); }
float NumericalBreakBombModeManager::getHitRate(float ai) { return gangsterHitRate(2, ai); }
int NumericalBreakBombModeManager::rewardCoins(int kill, int headkill, float ai) {
    return scoreReward(kill, headkill, ai);
}
float NumericalBreakBombModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }
int NumericalBreakBombModeManager::getNeedBreakBombCount(int level) {
    return NumericalHostageRescueModeManager::getNeedRescueHostageCount(level);
}
// Unlike the hostage table, a level ending in 0 has the fewest gangsters: level 9 gives 10, level
// 10 gives 1.
int NumericalBreakBombModeManager::getGangstersCount(int level) { return level % 10 + 1; }
int NumericalBreakBombModeManager::getTimeLimit(int level) {
    return 30 * getNeedBreakBombCount(level) + 20 * getGangstersCount(level);
}

// ---- Knife and sniper ----------------------------------------------------------

float NumericalKnifeModeManager::getAtk() { return randomInt(10, 25); }
float NumericalKnifeModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }

float NumericalSniperModeManager::getAtk() { return randomInt(45, 55); }
int NumericalSniperModeManager::rewardCoins(int kill, int headkill, int ai) {
    // Must come before the division below, whose divisor would be zero without kills. Otherwise
    // the kills cancel out and ai is passed on unchanged.
    if (kill + headkill == 0) return 0;
    return scoreReward(kill, headkill, static_cast<float>(ai * (kill + headkill) / (kill + headkill)));
}
float NumericalSniperModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }

// ---- Elite ---------------------------------------------------------------------

float NumericalEliteModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }

// A number of 3 at level 5 gives (1.0 + 1.2) * 7 = 15.4. The cap applies after the log line, so
// the logged value can exceed 20.
float NumericalEliteModeManager::getAtk(int number, int level) {
    const float x = (static_cast<float>(level) * 0.2f + (static_cast<float>(number - 1) / 10.0f + 1.0f)) * 7.0f;
    Log::infof("EliteModeATk:", x);
    return std::min(x, 20.0f);
}

// Level 10 pays 11 * 7 = 77; from level 20 on the reward stays at 22 * 7 = 154. The headshot
// version pays 84 at level 10.
int NumericalEliteModeManager::rewardCoins(int level) {
    const float m = static_cast<float>(std::min(level, 20));
    return static_cast<int>((m * 0.1f + m) * 7.0f);
}

int NumericalEliteModeManager::rewardCoinsHeadShot(int level) {
    const float m = static_cast<float>(std::min(level, 20));
    return static_cast<int>((m * 0.2f + m) * 7.0f);
}

float NumericalEliteModeManager::getHitRateZombie() { return Random::range(0.6f, 0.8f); }
float NumericalEliteModeManager::getHitRateGangster() { return Random::range(0.2f, 0.4f); }
// The upper bound grows from 5 in wave 1 to 7 in wave 3 and then stays there.
int NumericalEliteModeManager::getZORGCount(int wave) { return Random::range(2, std::min(wave + 4, 7)); }

// ---- Zombie --------------------------------------------------------------------

float NumericalZombieModeManager::getHp(int level, int zmb) {
    // The level is capped for the base only; the test further down uses the real one. A Zombie at
    // level 10 has 11 * 30 = 330, and an unknown type gets 0.
    const float m = static_cast<float>(std::min(level, 20));
    const float base = m * 0.1f + m;
    float value = 0;
    switch (zmb) {
        case ZMB::Zombie: value = base * 30.0f; break;
        case ZMB::MediumBoss: value = base * 60.0f; break;
        case ZMB::Boss: value = base * 1000.0f; break;
        default: break;
    }
    // From level 20 the base no longer grows, so health is spread by a fifth either way: a
    // Zombie's 660 becomes 528 to 792.
    if (level >= 20) value = Random::range(0.8f * value, 1.2f * value);
    return value;
}

float NumericalZombieModeManager::getAtk(int level, int zmb) {
    if (level < 3) return 1;
    float k = 0;
    if (zmb == ZMB::Zombie) k = 3;
    if (zmb == ZMB::MediumBoss || zmb == ZMB::Boss) k = 6;
    const float l = static_cast<float>(level);
    // Not capped by level, unlike health. Level 10 gives 12 * 3 * 0.5 = 18 for a Zombie and 36 for
    // either boss.
    return (l * 0.2f + l) * k * 0.5f;
}

int NumericalZombieModeManager::getEnemyCountUnBoss(int level) {
    if (level < 3) return 1;
    // Integer division makes steps of three levels: level 3 gives 3, levels 4 to 6 give 6, level
    // 19 gives 21. Level 20 starts over at 3, as -1 / 3 truncates to 0.
    return 3 * ((level % 20 - 1) / 3) + 3;
}

int NumericalZombieModeManager::getEnemyCountBoss(int level) { return level % 10 == 0 ? 2 : 1; }

int NumericalZombieModeManager::getZombieCount(int /*wave*/, int zmb, int /*level*/) {
    switch (zmb) {
        case ZMB::Zombie: return Random::range(3, 6);
        case ZMB::MediumBoss: return Random::range(4, 6);
        case ZMB::Boss: return Random::range(3, 5);
        default: return 1;
    }
}

int NumericalZombieModeManager::getZombieType(int level, int tCount) {
    // An empty template list has no index to give; 0 keeps the caller's
    // lookup an ordinary "not found" instead of a division by zero.
    if (tCount <= 0) return 0;
    // Levels count from 1: with three templates, levels 1 to 4 give 0, 1, 2, 0. A level of 0 would
    // give a negative index.
    return (level - 1) % tCount;
}

// The zero test protects the division by p. Above the current level the defense shrinks in
// proportion: plevel 4 at curlevel 2 gives half of 168, which is 84. Otherwise the full value is
// returned, though the log still shows the scaled one.
float NumericalZombieModeManager::getPlayerDefense(int plevel, int curlevel) {
    if (plevel == 0) return 0;
    const float p = static_cast<float>(plevel);
    const float a = ((p * 0.2f + p) * 7.0f) * 5.0f;
    const float b = (static_cast<float>(curlevel) / p) * a;
    Log::infof("Player Defense:", b);
    return plevel > curlevel ? b : a;
}

// Each further level costs 300 more: 3050 at plevel 1, 3350 at plevel 2.
int NumericalZombieModeManager::needCoinsUpgrade(int plevel) { return (6 * plevel + 5 + 50) * 50; }

float NumericalZombieModeManager::getPlayerAtk(int wpIndex) { return weaponAtk(wpIndex); }

// Grenades pay a fixed sum whatever the hit count, so they are handled before any price per
// bullet. For other weapons a clip of 30 bullets costing 90 makes 3 per hit: 10 hits pay 39 in
// zombie mode and 60 elsewhere.
int NumericalZombieModeManager::rewardCoins(int hitedCount) {
    const WeaponManagerR* wm = GameR::weaponManager.get();
    if (wm && wm->getCurSelectedGun() == kGrenadeGun) return kGrenadeKillReward;
    Log::infof("hitedCount:", hitedCount);
    const WeaponR* w = wm ? wm->GetCurSelectWeapon() : nullptr;
    // A weapon without a clip size has no price per bullet: its kills pay nothing.
    if (!w || w->bulletsPerClip <= 0) return 0;
    const float price = static_cast<float>(w->clipPrice) / static_cast<float>(w->bulletsPerClip);
    Log::infof("PRICE:", price);
    const float f = curMode() == GameMode::ZombieMode ? 1.3f : 2.0f;
    const float value = f * (price * static_cast<float>(hitedCount));
    Log::infof("rewardCoins:", value);
    return static_cast<int>(value);
}
