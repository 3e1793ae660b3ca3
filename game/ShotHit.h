#pragma once
// A shot's hit as the shooter sends it: the shooter (either rig, a grenade, a
// barrel) works out the power once and the target only applies it, so no
// victim reads the gun in hand. Every enemy's role base is a ShotTarget; the
// one hit dispatch finds it with getComponentInParent<ShotTarget>() on the
// struck collider's object.

struct ShotHit {
    float damage = 0;   // health points before the target's own defence and before
                        // the head doubles them (the target does both); > 0
    bool head = false;  // the shot struck the head collider
    // A gun's shot also gives the gun's power before upgrades and its upgrade
    // level (0 to 5): a zombie works its power out from them in its own order,
    // base × (1 + level / 5), which can differ from `damage` in the last bit.
    // 0: not given (a blast); the target takes `damage`.
    float basePower = 0;
    int level = 0;
};

class ShotTarget {
public:
    virtual ~ShotTarget() = default;
    // Applies the hit: health, the hurt or death sequence, the report of a
    // death to the level's rules. A dead target ignores further hits.
    virtual void TakeShot(const ShotHit& hit) = 0;
    // Whether the target has died (the minimap hides its marker).
    virtual bool Dead() const { return false; }
};
