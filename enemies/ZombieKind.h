#pragma once
// A zombie's kind, stored and compared as plain integers: its strength class
// (the number tables' rows) and its clip set and speeds.

// The zombie strength classes.
struct ZMB {
    enum Value : int { Zombie, MediumBoss, Boss };
};

// A zombie's clip set and speeds.
struct ZType {
    enum Value : int { Zombie1, Zombie2, Boss };
};
