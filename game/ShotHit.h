#pragma once
// A shot's hit as the shooter sends it: the shooter (either rig, a grenade, a
// barrel) works out the power once and the target only applies it, so no
// victim reads the gun in hand. Every enemy's role base is a ShotTarget; the
// one hit dispatch finds it with getComponentInParent<ShotTarget>() on the
// struck collider's object.

struct ShotHit {
    float damage = 0;   // health points before the target's own defence; > 0
    bool head = false;  // the shot struck the head collider
};

class ShotTarget {
public:
    virtual ~ShotTarget() = default;
    // Applies the hit: health, the hurt or death sequence, the report of a
    // death to the level's rules. A dead target ignores further hits.
    virtual void TakeShot(const ShotHit& hit) = 0;
};
