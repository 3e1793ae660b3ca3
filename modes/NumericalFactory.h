#pragma once
// Writes a mode's numbers into a freshly spawned gangster.
class Terrorist;

class NumericalFactory {
public:
    // Competitive, hostage-rescue and break-bomb gangsters all get the
    // competitive attack and hit rate (with their own mode's difficulty);
    // knife gangsters the knife table's; other modes nothing. `bZombie` is not used.
    static void EquipZombieNumerical(Terrorist* role, bool bZombie);
    // An elite-mode gangster: attack by the wave's size and number; nothing for a zombie.
    static void EquipZombieEliteModeNumerical(Terrorist* role, bool bZombie, int wave, int number);
};
