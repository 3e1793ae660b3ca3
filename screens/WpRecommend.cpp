#include "screens/WpRecommend.h"

engine::Handle<WpRecommend> WpRecommend::wpRecommendScript;

ZK_REGISTER_COMPONENT(WpRecommend)
