#pragma once
// Format texts of the weapon recommendation and unlock panels. "{0}" and
// "{1}" mark where the values go; Format puts them there.
#include <initializer_list>
#include <string>
#include <string_view>

class StringZk {
public:
    static inline const std::string WatchVideoAds = "Watch {0} Video Ads";
    static inline const std::string WatchVideo = "Watch {0} Videos";
    static inline const std::string WatchVideoS = "Watch Videos";
    static inline const std::string PlayGunOnce = "Play {0} Once";
    static inline const std::string UnlockGun = "Unlock Gun";
    static inline const std::string WatchedVideo = "Watched {0} Videos";
    static inline const std::string PassedLevel = "Passed Level {0}";
    static inline const std::string UnlockMap = "Unlock Map";
    static inline const std::string Coins = "{0} Coins";
    static inline const std::string UnlockMapSuccess = "Unlock {0} Map Success.";
    static inline const std::string HasWatchedOneRewardAd = "Watched One Reward Ad.";
    static inline const std::string DefenseLevel = "LEVEL {0}";
    static inline const std::string UpgradeToNeed = "Upgrade To {0} Defense,Need {1} Coins";
    static inline const std::string AvoidAd = "Avoid {0}% AD";

    // `text` with every "{i}" replaced by values[i]. A placeholder without a
    // value stays as it is, so a missing value shows instead of vanishing.
    // Numbers are passed already written out (std::to_string is locale-free).
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> values);
};
