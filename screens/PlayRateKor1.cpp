#include "screens/PlayRateKor1.h"

engine::Handle<PlayRateKor1> PlayRateKor1::playRateScript;

ZK_REGISTER_COMPONENT(PlayRateKor1)
