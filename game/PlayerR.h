#pragma once
// The one player profile of the process (PlayerRManager::player): coins,
// defence, equipped guns, health during a level, per-mode tallies, gifts and
// a few screen counters.
//
// Setters named set…/add… write their key and save the store at once, so
// progress survives a crash. The properties coins, defense and deflevel
// (method pairs: x() reads, x(value) writes) change memory only, and so do
// the health operations.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/Masked.h"

namespace engine {
class Object;
}
class PlayerRManager;

class PlayerR {
public:
    // The one profile of the process, created by the game root's start-up.
    // The rest of the game reads it by the arm-model controller's name for it,
    // PlayerRManager::player, which refers to this slot.
    static std::unique_ptr<PlayerR> profile;
    // Health at a level's start and what a medical kit heals up to (armour
    // adds its power above it).
    static constexpr float kFullHealth = 100;

    PlayerR();

    // Reads the saved profile; needs the weapon catalogue (GameR::weaponManager).
    void initPlayer();

    // ---- Coins and defence ----
    int coins() const { return coins_; }
    void coins(int value) { coins_ = value; }  // memory only
    int getCoins() const { return coins(); }
    void setCoins(int value);
    // A grant of coins by name from outside the game (an ad's reward, a
    // purchase). `text` is a whole number, blanks around it allowed; a text
    // that is no number, or a number below zero, is refused with a warning
    // naming `who` and changes nothing. The balance stops at the largest it
    // can hold. Returns the amount granted.
    std::optional<int> grantCoins(std::string_view text, std::string_view who);
    float defense() const { return defense_; }
    void defense(float value) { defense_ = value; }  // memory only
    float getDefense() const { return defense(); }
    void setDefense(float value);
    int deflevel() const { return deflevel_; }
    void deflevel(int value);     // memory only; recomputes defensePower
    void setDefLevel(int level);  // saved as "P.level"
    void setLevel(int level);
    void setLevelUpgrade(float lu);

    // ---- Guns ----
    int getCurSelectedGun() const { return curSelectedGun; }
    int getCurSelectedMainGun() const { return curSelectedMainGun; }
    int getCurSelectedSubGun() const { return curSelectedSubGun; }
    void setCurSelectedGun(int gun);
    void setCurSelectedMainGun(int gun);
    void setCurSelectedSubGun(int gun);

    // ---- Health (memory only) ----
    void setBlood(float value) { blood = value; }
    float getBlood() const { return blood; }
    float ReduceBlood(float rblood) { return blood -= rblood; }
    void AddBlood(float ablood) { blood += ablood; }

    // ---- Flags and counters ----
    void setData(bool bd);
    void setGift1(bool bG);
    void setGift2(bool bG);
    void setGift3(bool bG);
    bool IsPlayedGame() const { return isPlayedGame; }
    void IsPlayedGame(bool value);
    int PlayCount() const { return playCount; }
    void PlayCount(int value);
    void AddRateCount();
    void addKillCount(int kc);
    void setHead(int value);
    void setName(std::string value);
    void setPid(std::string value);
    void setDevn(std::string value);

    // ---- Tallies ----
    void setCWin(int v);
    void setCLost(int v);
    void setCKills(int v);
    void setCHeadShots(int v);
    void setEWin(int v);
    void setELost(int v);
    void setEKills(int v);
    void setEHeadShots(int v);
    void setSWin(int v);
    void setSLost(int v);
    void setSKills(int v);
    void setSHeadShots(int v);
    void setKWin(int v);
    void setKLost(int v);
    void setKKills(int v);
    void setKHeadShots(int v);
    // Results of a finished level. setCTJ counts on the current map's own tallies.
    void setCTJ(bool bWin, int kills, int headShots);
    void setSTJ(bool bWin, int kills, int headShots);
    void setKTJ(bool bWin, int kills, int headShots);
    // Elite games keep only the best kill count.
    void setETJ(bool bWin, int kills, int headShots);
    // Loads the competitive tallies of map number mapIndex (counted from 1).
    void getCTJ(int mapIndex);

    bool data = true;
    float blood = kFullHealth;
    int curSelectedGun = 4;
    int curSelectedMainGun = 1;
    int curSelectedSubGun = 4;
    int shootCount = 0;
    int shoothited = 0;
    float moveSpeed = 0;
    int level = 0;           // the mode screens' defence-upgrade level
    float levelUpgrade = 0;  // progress toward the next level, 0 to 1
    int head = 0;
    std::string name;
    std::string pid = "pid";
    std::string devn;
    bool isPlayedGame = false;
    // The first-person path's damage factor: max(0.3, 1 / (1 + deflevel / 10000)).
    float defensePower = 1;
    int killCount = 0;
    int CWin = 0, CLost = 0, CKills = 0, CHeadShots = 0;
    bool bGift1 = false, bGift2 = false, bGift3 = false;
    int rateCount = 0;
    int EWin = 0, ELost = 0, EKills = 0, EHeadShots = 0;
    int SWin = 0, SLost = 0, SKills = 0, SHeadShots = 0;
    int KWin = 0, KLost = 0, KKills = 0, KHeadShots = 0;
    engine::Handle<engine::Object> playerController;  // the body in the current level
    int playCount = 0;

private:
    void loadMapTallies(int mapNumber);
    void saveMapTallies(int mapNumber);

    Masked<int> coins_{15000};
    Masked<float> defense_{0.0f};
    Masked<int> deflevel_{0};
};
