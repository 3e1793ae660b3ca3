#pragma once
// The hostage-rescue mode's terrorist: seeks out a hostage and guards it,
// fights the player it sees; the level's rules count its death for that mode.
#include <vector>

#include "enemies/Terrorist.h"

class TerroristForResuedHostage : public Terrorist {
    ZK_COMPONENT(TerroristForResuedHostage, Terrorist)
public:
    // The objects tagged "Hostage", looked up on first need; the mode's
    // manager forgets them at level start.
    static std::vector<engine::Handle<engine::Object>> hostageObjs;
    static bool hostageObjsSet;

    engine::Handle<engine::Object> hostageTran;  // the hostage this guard chose
    bool bNursedHostage = false;                 // it has sought or guarded a hostage

    void SeekHostageAi() override;
    void NurseHostage() override;
    // Terrorist's fight, with the standing and moving styles paired
    // differently, and back to its hostage when it loses sight.
    void PlayFightingAi() override;
};
