#pragma once
// The weapon classes of the weapon tab's filter buttons, each naming one
// index table of the weapon catalogue.
#include <optional>
#include <span>

#include "game/WeaponManagerR.h"

struct QWPType {
    enum Value : int { ALLWP, HeavyMachineGun, RIFLEWP, SHOTGUN, SNIPERWP, HANDGUN, MAINGUN, SUBGUN };

    // The gun indices of that class; nullopt for a number outside the list.
    static std::optional<std::span<const int>> table(int qType) {
        switch (qType) {
            case ALLWP: return WeaponManagerR::wpAll;
            case HeavyMachineGun: return WeaponManagerR::wpHeavyMachineGunIndex;
            case RIFLEWP: return WeaponManagerR::wpRifleIndex;
            case SHOTGUN: return WeaponManagerR::wpShotgunIndex;
            case SNIPERWP: return WeaponManagerR::wpSniperIndex;
            case HANDGUN: return WeaponManagerR::wpHandgunIndex;
            case MAINGUN: return WeaponManagerR::mainGunIndex;
            case SUBGUN: return WeaponManagerR::subGunIndex;
            default: return std::nullopt;
        }
    }
};
