#include "screens/PlayRateKor1.h"

#include "engine/core/ProcessState.h"

engine::Handle<PlayRateKor1> PlayRateKor1::playRateScript;

ZK_PROCESS_STATE(PlayRateKor1) { PlayRateKor1::playRateScript = {}; }

ZK_REGISTER_COMPONENT(PlayRateKor1)
