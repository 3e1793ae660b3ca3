#pragma once
// The old ad bridge's flags that the start-up loading screen sets.
class Ads {
public:
    static bool bFirst;            // first start of the process; read by nothing
    static bool LoadingAdsShowed;  // the loading advertisement finished; read by nothing
    static bool HasPlayedGame;     // a level's display was opened; read by nothing
};
