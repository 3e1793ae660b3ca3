#pragma once
// The classes of equipment, stored as plain integers.
struct PropsClassify {
    enum Value : int { ALL, Gloves, Armor, Medical, Grenade, Decoy, Radar };
};
