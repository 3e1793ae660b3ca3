/*
 * Holds the shared wording as constants and pairs it with a substitution routine. Both kinds of
 * constant, std::string and std::string_view, convert to the view that Fill takes, and Fill works
 * on its own copy, so the constants stay unchanged. A text with several placeholders needs one
 * Fill call for each, with the result of one call passed as the text of the next.
 */
#pragma once
// The fixed English texts that more than one screen shows. Numbers go where
// the placeholder "$" stands (in upgradeLevelNeedCoins also "c", in the
// result line the letters "a" to "d"); Fill puts them there.
#include <string>
#include <string_view>

class GameStringR {
public:
    static inline const std::string gCooling = "Grenade Is Cooling...";
    static inline const std::string eCooling = "Decoy Is Cooling...";
    static inline const std::string needKill = "Protect SJ,Need Kill $ Zombie.";
    // Fill(buySuccess, "$", 250) gives "Buy Success, Spend 250 Coins."; the full stop and spacing
    // belong to the text, not to the value.
    static inline const std::string buySuccess = "Buy Success, Spend $ Coins.";
    static inline const std::string noCoins = "Not Enough Coins.";
    static inline const std::string upgradeLv = "Upgrade To LV$";
    static inline const std::string upgradeSuccess = "Successfully Upgraded To $ Level.";
    // Takes two fills, "$" for the level and "c" for the price: 3 and 500 give "Upgrade To 3 Level
    // Need 500 Coins". Matching is case-sensitive, so the capital in "Coins" is left alone;
    // another small "c" in the wording would be replaced too.
    static inline const std::string upgradeLevelNeedCoins = "Upgrade To $ Level Need c Coins";
    static inline const std::string LvMax = "LV Maxed";
    static inline const std::string QTY = "QTY:";
    // The attribute tab's competitive line: "a" to "d" are the wins, losses,
    // kills and head shots (no other letter of it is one of those four).
    static inline const std::string TJResult = "Won a  Lost b  Kills c  HS d";
    // Has no placeholder, so Fill would return it unchanged; a number has to be appended, and the
    // trailing space separates it.
    static inline const std::string TJBestResult = "Best Kills: ";
    static inline const std::string unlockMapSuccess = "Successfully Unlock $ Map";
    static inline const std::string unlockAllMaps = "Unlock All Maps";
    static inline const std::string getCoins = "Got $ Coins";
    static inline const std::string unlockGunSuccess = "Successfully Unlock $ Weapon";
    static inline const std::string invalidCode = "Invalid Exchange Code";
    static inline const std::string curDefense = "Defense Level:$";
    static inline const std::string upgradeToDefense = "Please Upgrade Defense To $ Level.";
    static inline const std::string unlockSuccessGunAndEquiped = "Successfully Unlock $,,And Equiped";
    static inline const std::string fCoins = "Coins";
    static inline const std::string fLevel = "Level";
    static inline const std::string fWin = "Win";
    static inline const std::string maxKills = "Kills Max:";
    static inline const std::string fPass = "Level";
    static inline const std::string getGift2Success = "Successfully Got Super Gift";
    static inline const std::string getGift3Success = "Successfully Got Luxury Gift";
    static inline const std::string receiveCoins = "Successfully Got $ Coins";
    static inline const std::string noBullets = "No Bullets, Click Red Icon To Buy";
    static inline const std::string noBombs = "No Grenades, Click Red Icon To Buy";
    static inline const std::string cantBuyBullet = "Weapons Not Yet Unlocked Can't Buy Bullets";
    static inline const std::string maxedLevel = "LV Maxed, Can't Upgrade";
    static inline const std::string coins = "Coins";
    static inline const std::string task1 = "Kill Zombies:$";
    static inline const std::string task2 = "Kill Medium Bosses:$";
    static inline const std::string task3 = "Kill Ultimate Bosses:$";
    // Ends where the level belongs and has no "$", unlike upgradeToDefense, so the number is
    // appended instead of filled in.
    static inline const std::string tjUpgradeTo = "Please:Upgrade Defense To LV";

    // Label texts.
    static constexpr std::string_view UNLOCK = "Unlock";
    static constexpr std::string_view COINS = "Coins";
    static constexpr std::string_view DECOY = "Decoy";
    static constexpr std::string_view BLOOD = "Blood";
    static constexpr std::string_view GRENADE = "Grenade";
    static constexpr std::string_view GLOVES = "Gloves";
    static constexpr std::string_view ARMOR = "Armor";
    static constexpr std::string_view GLOD_AK = "Glod AK";
    static constexpr std::string_view GLOD_HK23 = "Glod HK23";
    static constexpr std::string_view EQUIP = "Equip";
    static constexpr std::string_view EQUIPED = "Equiped";
    // Begins with a line break, so that the word starts a new line when it is appended to other
    // text.
    static constexpr std::string_view BUY = "\r\nBuy";
    static constexpr std::string_view GET_GIFT1_SUCCESS = "getGift1Success";

    // `text` with every occurrence of `placeholder` replaced by `value`
    // (a number in decimal).
    static std::string Fill(std::string_view text, std::string_view placeholder, std::string_view value);
    // Whole numbers of any smaller type convert to this overload. A floating-point value would
    // convert as well and lose its fraction, 2.9 becoming "2".
    static std::string Fill(std::string_view text, std::string_view placeholder, long long number);
};
