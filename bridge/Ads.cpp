#include "bridge/Ads.h"

#include "engine/core/ProcessState.h"

bool Ads::bFirst = true;
bool Ads::LoadingAdsShowed = false;
bool Ads::HasPlayedGame = false;

ZK_PROCESS_STATE(Ads) {
    Ads::bFirst = true;
    Ads::LoadingAdsShowed = false;
    Ads::HasPlayedGame = false;
}
