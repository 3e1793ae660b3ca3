#include "bridge/Ads.h"

bool Ads::bFirst = true;
bool Ads::LoadingAdsShowed = false;
