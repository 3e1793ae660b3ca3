#pragma once
// The number tables of the modes: enemy health, attack, hit rate and fire
// intervals, level sizes, time limits, score rewards, the zombie mode's
// enemy counts and defence bonus, and the kill reward every enemy pays.
//
// Each operation is a pure function of its arguments and of a few static
// inputs (the current mode, the games-finished counter, the current gun).
// All arithmetic on fractions is single-precision float, in the order the
// rules are written: the results must match the game's own figures to the
// last digit. "Truncated" drops the fraction toward zero. L is a level (1 on).
#include "enemies/ZombieKind.h"  // ZMB, the strength classes

// The competitive, hostage-rescue and break-bomb tables share their shape.
class NumericalCompetitiveModeManager {
public:
    static float geHp() { return 100; }
    static float getAtk();  // 2 to 9 from the second game finished on, else 1
    static float getDefense() { return 1; }
    static float getHitRate(float ai);
    // 0 without kills; else (kill + headkill) × 5 + (kill × 7 + headkill × 7 × 1.2 + ai), truncated.
    static int rewardCoins(int kill, int headkill, float ai);
    static float getPlayerAtk(int wpIndex);  // the catalogue weapon's attack power; 0 outside it
    static float getPlayerDefense(int /*plevel*/) { return 0; }
    static float getAK47AttackTimeInterval() { return 0.101f; }
    static float getM4AttackTimeInterval() { return 0.066f; }
};

class NumericalHostageRescueModeManager {
public:
    static float geHp() { return 100; }
    static float getAtk();  // 5 to 19 from the second game finished on, else 1
    static float getDefense() { return 1; }
    static float getHitRate(float ai);
    static int rewardCoins(int kill, int headkill, float ai);
    static float getPlayerAtk(int wpIndex);
    static float getPlayerDefense(int /*plevel*/) { return 0; }
    static float getAK47AttackTimeInterval() { return 0.1173333f; }
    static float getM4AttackTimeInterval() { return 0.066f; }
    static int getNeedRescueHostageCount(int level);  // L mod 6, 5 when that is 0
    static int getGangstersCount(int level);          // L mod 10, 10 when that is 0
    static int getTimeLimit(int level);               // seconds: 30 a hostage, 20 a gangster
};

class NumericalBreakBombModeManager {
public:
    static float geHp() { return 100; }
    static float getAtk();  // 5 to 19 from the third game finished on, else 1
    static float getDefense() { return 1; }
    static float getHitRate(float ai);  // the competitive rule, but from the second game on
    static int rewardCoins(int kill, int headkill, float ai);
    static float getPlayerAtk(int wpIndex);
    static float getPlayerDefense(int /*plevel*/) { return 0; }
    static float getAK47AttackTimeInterval() { return 0.1173333f; }
    static float getM4AttackTimeInterval() { return 0.066f; }
    static int getNeedBreakBombCount(int level);  // L mod 6, 5 when that is 0
    static int getGangstersCount(int level);      // (L mod 10) + 1
    static int getTimeLimit(int level);           // seconds: 30 a bomb, 20 a gangster
};

class NumericalKnifeModeManager {
public:
    static float geHp() { return 100; }
    static float getAtk();  // 10 to 24
    static float getDefense() { return 1; }
    static float getAttackTimeInterval() { return 0.3f; }
    static float getHitRate(int ai) { return static_cast<float>(ai) * 0.002f + 0.4f; }
    static int rewardCoins(int kill, int headkill, int /*ai*/) { return kill + headkill; }
    static float getPlayerAtk(int wpIndex);
    static float getPlayerDefense(int /*plevel*/) { return 0; }
};

class NumericalSniperModeManager {
public:
    static float geHp() { return 100; }
    static float getAtk();  // 45 to 54
    static float getDefense() { return 1; }
    static float getHitRate(int ai) { return static_cast<float>(ai) * 0.004f + 0.2f; }
    static float getAttackTimeInterval() { return 1; }
    static int rewardCoins(int kill, int headkill, int ai);
    static float getPlayerAtk(int wpIndex);
    static float getPlayerDefense(int /*plevel*/) { return 0; }
};

class NumericalEliteModeManager {
public:
    static float geHp() { return 100; }
    static float getPlayerAtk(int wpIndex);
    static float getPlayerDefense(int /*plevel*/) { return 0; }
    static float getAK47AttackTimeInterval() { return 0.1173333f; }
    static float getM4AttackTimeInterval() { return 0.066f; }
    // (level × 0.2 + ((number − 1) / 10 + 1)) × 7, at most 20; `number` is the
    // wave's enemy count, `level` the wave number.
    static float getAtk(int number, int level);
    static int rewardCoins(int level);          // m = min(level, 20): (m × 0.1 + m) × 7, truncated
    static int rewardCoinsHeadShot(int level);  // (m × 0.2 + m) × 7, truncated
    static float getHitRateZombie();            // 0.6 to 0.8
    static float getHitRateGangster();          // 0.2 to 0.4
    static int getZORGCount(int wave);          // 2 to min(wave + 4, 7) − 1
};

class NumericalZombieModeManager {
public:
    static float getHp(int level, int zmb);
    static float getAtk(int level, int zmb);
    static float getHitRate() { return 1; }
    static int getEnemyCountUnBoss(int level);
    static int getEnemyCountMediumBoss(int level) { return getEnemyCountUnBoss(level); }
    static int getEnemyCountBoss(int level);  // 2 when L mod 10 is 0, else 1
    static int getZombieCount(int wave, int zmb, int level);
    // The template of the level in a list of tCount templates: (level − 1) mod tCount.
    static int getZombieType(int level, int tCount);
    static int getMediumBoss(int level, int tCount) { return getZombieType(level, tCount); }
    static int getBoss(int level, int tCount) { return getZombieType(level, tCount); }
    // The defence bonus of the player and of the crystal; `plevel` is the
    // profile's level, `curlevel` the chosen zombie level.
    static float getPlayerDefense(int plevel, int curlevel);
    static int needCoinsUpgrade(int plevel);  // 2750 + 300 × plevel coins
    static float getPlayerAtk(int wpIndex);
    // The kill reward of every enemy in every mode, from the hits it took:
    // 60 with the grenade in hand; else 2 (1.3 in the zombie mode) × the
    // current weapon's price per bullet × hits, truncated.
    static int rewardCoins(int hitedCount);
};
