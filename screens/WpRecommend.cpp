#include "screens/WpRecommend.h"

#include "engine/core/ProcessState.h"

engine::Handle<WpRecommend> WpRecommend::wpRecommendScript;

ZK_PROCESS_STATE(WpRecommend) { WpRecommend::wpRecommendScript = {}; }

ZK_REGISTER_COMPONENT(WpRecommend)
