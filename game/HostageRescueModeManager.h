#pragma once
// The hostage-rescue mode's level manager; only the statics other modes and
// the gangsters read so far.
class HostageRescueModeManager {
public:
    static int ai;                 // difficulty 0 to 100
    static bool rescueingHostag;   // the player's rescue bar is running
};
