#pragma once
// Steps every enabled clip animation and state machine once per frame, after
// the frame hooks and routines and before the late-frame hooks, by the game
// delta (a time scale of 0 freezes them).
#include "engine/core/SlotList.h"
#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;

class AnimSystem : public System {
public:
    explicit AnimSystem(World& world) : world_(world) {}

    void afterFrameHooks() override;

    // Steps everything registered by dt game seconds now (the frame does this).
    void update(float dt);

    // Components register while enabled. Removal during a step is safe.
    SlotList<Animation>& animations() { return animations_; }
    SlotList<Animator>& animators() { return animators_; }

private:
    World& world_;
    SlotList<Animation> animations_;
    SlotList<Animator> animators_;
};

}  // namespace engine
