/*
 * Loads the player's saved profile into memory and writes it back as it changes. initPlayer fills
 * the fields from SavePrefs, with saved guns checked against the weapon catalogue; from then on
 * the getters answer from memory, while the saving setters change the field, write its key and
 * flush. The end-of-level methods add a result to the totals of one mode and save them together.
 * The four competitive tallies are the special case: the same fields serve every map in turn, so a
 * map's figures must be loaded before they are changed or saved.
 */
#include "game/PlayerR.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"

std::unique_ptr<PlayerR> PlayerR::profile;

using engine::Log;

namespace {

// The field is taken by reference, so the value in memory and the one under the key change in a
// single call. A setter that passes the wrong key would still look right until the next initPlayer
// reads the store.
void saveInt(int& field, std::string_view key, int value) {
    field = value;
    SavePrefs::SetInt(key, value);
    SavePrefs::Flush();
}

void saveBool(bool& field, std::string_view key, bool value) {
    field = value;
    SavePrefs::SetBool(key, value);
    SavePrefs::Flush();
}

void saveString(std::string& field, std::string_view key, std::string value) {
    // The store is written first because the move on the next line leaves value without its text.
    SavePrefs::SetString(key, value);
    field = std::move(value);
    SavePrefs::Flush();
}

// Used when no "P.coins" is saved. The in-memory balance in the class starts at the same figure,
// so the two should change together.
constexpr int kStartingCoins = 15000;
constexpr int kDefaultMainGun = 1;
constexpr int kDefaultSubGun = 4;

// A saved gun is kept only while it is still owned; else its slot's default.
// A saved 9 is the old "no gun" mark (GUNS::NULL_) or the Desert Eagle, the
// catalogue's gun 9: owned, it is the Desert Eagle; not owned, the mark,
// which gives the default as it always did. Equipping never puts the Desert
// Eagle in the main slot, so a 9 there is always the mark.
int ownedOr(int gun, int fallback, bool mainSlot) {
    if (gun == GUNS::NULL_ && mainSlot) return fallback;
    // Without a weapon manager w stays null and each saved gun gives way to its default, which is
    // why the catalogue has to exist before initPlayer runs. A number GetWeapon finds nothing for
    // ends the same way. The fallback itself is not checked for ownership.
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetWeapon(gun) : nullptr;
    return w && w->isActive() ? gun : fallback;
}

}  // namespace

PlayerR::PlayerR() = default;

void PlayerR::initPlayer() {
    data = SavePrefs::GetBool("p.bdata", true);
    // The memory-only overload is used, so loading a balance does not write it back.
    coins(SavePrefs::GetInt("P.coins", kStartingCoins));
    defense(SavePrefs::GetFloat("P.defense", 0));

    curSelectedSubGun = ownedOr(SavePrefs::GetInt("P.curSelectedSubGun", kDefaultSubGun), kDefaultSubGun, false);
    curSelectedMainGun = ownedOr(SavePrefs::GetInt("P.curSelectedMainGun", kDefaultMainGun), kDefaultMainGun, true);
    // The gun in hand starts as the sub gun, so this has to come after curSelectedSubGun has
    // passed its ownership check.
    curSelectedGun = curSelectedSubGun;
    Log::infof("curSelectedMainGun:", curSelectedMainGun, " curSelectedSubGun:", curSelectedSubGun);

    // Goes through the method rather than the field so that defensePower is worked out from the
    // saved level too.
    deflevel(SavePrefs::GetInt("P.level"));
    // Both are saved by the upgrade screens; reading them back keeps the
    // mode set's upgrade progress across restarts.
    level = SavePrefs::GetInt("P.level");
    levelUpgrade = SavePrefs::GetFloat("P.levelUpgrade");

    CWin = SavePrefs::GetInt("P.CWin");
    CLost = SavePrefs::GetInt("P.CLost");
    CKills = SavePrefs::GetInt("P.CKills");
    CHeadShots = SavePrefs::GetInt("P.CHeadShots");
    EWin = SavePrefs::GetInt("P.EWin");
    ELost = SavePrefs::GetInt("P.ELost");
    EKills = SavePrefs::GetInt("P.EKills");
    EHeadShots = SavePrefs::GetInt("P.EHeadShots");
    SWin = SavePrefs::GetInt("P.SWin");
    SLost = SavePrefs::GetInt("P.SLost");
    SKills = SavePrefs::GetInt("P.SKills");
    SHeadShots = SavePrefs::GetInt("P.SHeadShots");
    KWin = SavePrefs::GetInt("P.KWin");
    KLost = SavePrefs::GetInt("P.KLost");
    KKills = SavePrefs::GetInt("P.KKills");
    KHeadShots = SavePrefs::GetInt("P.KHeadShots");

    head = SavePrefs::GetInt("P.head");
    name = SavePrefs::GetString("P.name");
    devn = SavePrefs::GetString("P.devn");
    pid = SavePrefs::GetString("P.pid", "pid");
    bGift1 = SavePrefs::GetBool("P.Gift1");
    bGift2 = SavePrefs::GetBool("P.Gift2");
    bGift3 = SavePrefs::GetBool("P.Gift3");
    rateCount = SavePrefs::GetInt("P.RateCount");
    killCount = SavePrefs::GetInt("P.killcount");
    isPlayedGame = SavePrefs::GetBool("BOOL_IS_PLAYEDGAME");
    playCount = SavePrefs::GetInt("INT_PLAY_COUNT");

    // A fresh install writes its starting balance, so the grant is on disk
    // from the first run rather than living only in a default.
    if (!SavePrefs::HasKey("P.coins")) setCoins(coins());
}

// ---- Coins and defence ----

void PlayerR::setCoins(int value) {
    coins(value);
    SavePrefs::SetInt("P.coins", value);
    SavePrefs::Flush();
}

std::optional<int> PlayerR::grantCoins(std::string_view text, std::string_view who) {
    // Only this view is trimmed; text stays whole so the warnings can quote what was really sent.
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so one plus is dropped by hand. "+50"
    // is read as 50.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int amount = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), amount);
    // The end check refuses trailing characters: "12.5" parses as 12 but stops at the dot. The
    // plus test refuses "++5", which still has one sign left, and a number too large for int
    // arrives as an error in ec. Testing for empty first keeps front() from being called on
    // nothing.
    if (s.empty() || s.front() == '+' || ec != std::errc() || end != s.data() + s.size()) {
        engine::Log::warningf(who, ": not a whole number of coins: \"", text, "\"");
        return std::nullopt;
    }
    // A grant pays; taking coins away is no grant.
    if (amount < 0) {
        engine::Log::warningf(who, ": a grant below zero is refused: \"", text, "\"");
        return std::nullopt;
    }
    // Added in the wider type because the int sum could overflow. A balance of 2147483000 plus
    // 1000 gives 2147484000, which is stored as 2147483647.
    const long long sum = static_cast<long long>(coins()) + amount;
    setCoins(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
    return amount;
}

void PlayerR::setDefense(float value) {
    defense(value);
    SavePrefs::SetFloat("P.defense", value);
    SavePrefs::Flush();
}

void PlayerR::deflevel(int value) {
    deflevel_ = value;
    // Dividing by 10000.0f keeps the fraction that integer division would lose. Level 0 gives 1,
    // level 10000 gives 0.5, and level 30000 would give 0.25 but is held at 0.3; the floor takes
    // over a little above level 23333.
    defensePower = std::max(0.3f, 1.0f / (1.0f + static_cast<float>(value) / 10000.0f));
}

void PlayerR::setDefLevel(int value) {
    // Setting the level through deflevel keeps defensePower in step with the value being saved.
    deflevel(value);
    SavePrefs::SetInt("P.level", value);
    SavePrefs::Flush();
}

// Writes the same key as setDefLevel, so whichever of the two ran last supplies both levels at the
// next initPlayer.
void PlayerR::setLevel(int value) { saveInt(level, "P.level", value); }

void PlayerR::setLevelUpgrade(float lu) {
    levelUpgrade = lu;
    SavePrefs::SetFloat("P.levelUpgrade", lu);
    SavePrefs::Flush();
}

// ---- Guns ----

void PlayerR::setCurSelectedGun(int gun) { saveInt(curSelectedGun, "P.curSelectedGun", gun); }
// Ownership is not tested here or in the sub gun's setter; a gun that is not owned is replaced
// only when initPlayer next loads it.
void PlayerR::setCurSelectedMainGun(int gun) { saveInt(curSelectedMainGun, "P.curSelectedMainGun", gun); }
void PlayerR::setCurSelectedSubGun(int gun) { saveInt(curSelectedSubGun, "P.curSelectedSubGun", gun); }

// ---- Flags and counters ----

void PlayerR::setData(bool bd) { saveBool(data, "p.bdata", bd); }
void PlayerR::setGift1(bool bG) { saveBool(bGift1, "P.Gift1", bG); }
void PlayerR::setGift2(bool bG) { saveBool(bGift2, "P.Gift2", bG); }
void PlayerR::setGift3(bool bG) { saveBool(bGift3, "P.Gift3", bG); }
void PlayerR::IsPlayedGame(bool value) { saveBool(isPlayedGame, "BOOL_IS_PLAYEDGAME", value); }
void PlayerR::PlayCount(int value) { saveInt(playCount, "INT_PLAY_COUNT", value); }
void PlayerR::AddRateCount() { saveInt(rateCount, "P.RateCount", rateCount + 1); }
// Adds to the running total instead of replacing it: 10 kills and a kc of 3 save 13.
void PlayerR::addKillCount(int kc) { saveInt(killCount, "P.killcount", killCount + kc); }
void PlayerR::setHead(int value) { saveInt(head, "P.head", value); }
void PlayerR::setName(std::string value) { saveString(name, "P.name", std::move(value)); }
void PlayerR::setPid(std::string value) { saveString(pid, "P.pid", std::move(value)); }
void PlayerR::setDevn(std::string value) { saveString(devn, "P.devn", std::move(value)); }

// ---- Tallies ----

void PlayerR::setCWin(int v) { saveInt(CWin, "P.CWin", v); }
// The competitive setters write plain keys without a map number. They share their fields with the
// per-map tallies but not the keys, so calling one does not change any map's saved figures.
void PlayerR::setCLost(int v) { saveInt(CLost, "P.CLost", v); }
void PlayerR::setCKills(int v) { saveInt(CKills, "P.CKills", v); }
void PlayerR::setCHeadShots(int v) { saveInt(CHeadShots, "P.CHeadShots", v); }
void PlayerR::setEWin(int v) { saveInt(EWin, "P.EWin", v); }
void PlayerR::setELost(int v) { saveInt(ELost, "P.ELost", v); }
void PlayerR::setEKills(int v) { saveInt(EKills, "P.EKills", v); }
void PlayerR::setEHeadShots(int v) { saveInt(EHeadShots, "P.EHeadShots", v); }
void PlayerR::setSWin(int v) { saveInt(SWin, "P.SWin", v); }
void PlayerR::setSLost(int v) { saveInt(SLost, "P.SLost", v); }
void PlayerR::setSKills(int v) { saveInt(SKills, "P.SKills", v); }
void PlayerR::setSHeadShots(int v) { saveInt(SHeadShots, "P.SHeadShots", v); }
void PlayerR::setKWin(int v) { saveInt(KWin, "P.KWin", v); }
void PlayerR::setKLost(int v) { saveInt(KLost, "P.KLost", v); }
void PlayerR::setKKills(int v) { saveInt(KKills, "P.KKills", v); }
void PlayerR::setKHeadShots(int v) { saveInt(KHeadShots, "P.KHeadShots", v); }

// Overwrites the four competitive fields with those of one map, dropping whatever they held. Map 3
// is read from "P.CWinMap3" and its three companions.
void PlayerR::loadMapTallies(int mapNumber) {
    const std::string n = std::to_string(mapNumber);
    CWin = SavePrefs::GetInt("P.CWinMap" + n);
    CLost = SavePrefs::GetInt("P.CLostMap" + n);
    CKills = SavePrefs::GetInt("P.CKillsMap" + n);
    CHeadShots = SavePrefs::GetInt("P.CHeadShotsMap" + n);
}

// Writes whatever the four fields hold at this moment, so loadMapTallies must have run for the
// same map; otherwise another map's figures would be stored under this number.
void PlayerR::saveMapTallies(int mapNumber) {
    const std::string n = std::to_string(mapNumber);
    SavePrefs::SetInt("P.CWinMap" + n, CWin);
    SavePrefs::SetInt("P.CLostMap" + n, CLost);
    SavePrefs::SetInt("P.CKillsMap" + n, CKills);
    SavePrefs::SetInt("P.CHeadShotsMap" + n, CHeadShots);
    SavePrefs::Flush();
}

// Returns nothing: the caller finds the figures in CWin, CLost, CKills and CHeadShots.
void PlayerR::getCTJ(int mapIndex) { loadMapTallies(mapIndex); }

// Loads, adds and saves in that order, because the fields may still hold another map's tallies. If
// map 3 has 4 wins and 50 kills, a win with 12 kills leaves 5 and 62. The fields keep this map's
// figures afterwards.
void PlayerR::setCTJ(bool bWin, int kills, int headShots) {
    // With no map manager the result counts on map 1.
    const int map = GameR::mapManager ? GameR::mapManager->curMapIndex() : 1;
    loadMapTallies(map);
    (bWin ? CWin : CLost) += 1;
    CKills += kills;
    CHeadShots += headShots;
    saveMapTallies(map);
}

namespace {

// Adds one finished level to a mode's totals and saves its four keys
// ("P." + mode letter + "Win" ...).
void addResult(char mode, bool bWin, int kills, int headShots, int& win, int& lost, int& killsTotal,
               int& headShotsTotal) {
    (bWin ? win : lost) += 1;
    // The totals are references to the profile's own fields, so memory and store end up with the
    // same numbers.
    killsTotal += kills;
    headShotsTotal += headShots;
    // The letter must give the keys that initPlayer reads: 'S' makes "P.SWin", "P.SLost",
    // "P.SKills" and "P.SHeadShots".
    const std::string p = std::string("P.") + mode;
    SavePrefs::SetInt(p + "Win", win);
    SavePrefs::SetInt(p + "Lost", lost);
    SavePrefs::SetInt(p + "Kills", killsTotal);
    SavePrefs::SetInt(p + "HeadShots", headShotsTotal);
    SavePrefs::Flush();
}

}  // namespace

void PlayerR::setSTJ(bool bWin, int kills, int headShots) {
    addResult('S', bWin, kills, headShots, SWin, SLost, SKills, SHeadShots);
}

void PlayerR::setKTJ(bool bWin, int kills, int headShots) {
    addResult('K', bWin, kills, headShots, KWin, KLost, KKills, KHeadShots);
}

// Wins, losses and head shots are left alone here. With a best of 40, a game of 35 kills changes
// nothing and one of 41 becomes the new best; a tie keeps the old value.
void PlayerR::setETJ(bool /*bWin*/, int kills, int /*headShots*/) {
    if (kills > EKills) {
        EKills = kills;
        SavePrefs::SetInt("P.EKills", EKills);
    }
    SavePrefs::Flush();
}
