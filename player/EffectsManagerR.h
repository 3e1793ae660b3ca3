#pragma once
// Places the hit effects of shots and deaths: copies of the level's effect
// templates (GameResR) at a point, turned like the main camera. Wall hits and
// blood are throttled separately, so a burst of shots makes one effect per
// kThrottle seconds each. On the level's object tagged "Games", reached
// through EffectsManagerR::inLevel.
#include "engine/core/Component.h"

class EffectsManagerR : public engine::Component {
    ZK_COMPONENT(EffectsManagerR, engine::Component)
public:
    static constexpr float kThrottle = 0.2f;         // seconds between two effects of one kind
    static engine::Handle<EffectsManagerR> inLevel;  // the running level's (the rig's bootstrap sets it)

    float preHitWallEffect = 0;   // game time of the last wall-hit effect
    float prebloodOutEffect = 0;  // game time of the last blood effect

    static void bind(engine::ClassBinder<EffectsManagerR>& b);

    void PlayHitWallEffect(engine::Vec3 point);
    void PlayBloodOutEffect(engine::Vec3 point);
    void PlayZombieDieExplosion(engine::Vec3 point);
    // Moves the level's muzzle flash to the point and plays it.
    void PlayFireEffect(const engine::Transform& point);
};
