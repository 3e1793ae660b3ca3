#include "enemies/GangsterManagerS.h"

#include "engine/core/ProcessState.h"

int GangsterManagerS::curSelectLevel = -1;
int GangsterManagerS::gCountOneLevel_DefaultMode = 0;
int GangsterManagerS::gCountKilled_DefaultMode = 0;
int GangsterManagerS::headshots = 0;
float GangsterManagerS::timeLimit = 0;
float GangsterManagerS::playTime = 0;

ZK_PROCESS_STATE(GangsterManagerS) {
    GangsterManagerS::curSelectLevel = -1;
    GangsterManagerS::gCountOneLevel_DefaultMode = 0;
    GangsterManagerS::gCountKilled_DefaultMode = 0;
    GangsterManagerS::headshots = 0;
    GangsterManagerS::timeLimit = 0;
    GangsterManagerS::playTime = 0;
}

ZK_REGISTER_COMPONENT(GangsterManagerS)
