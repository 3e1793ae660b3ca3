#include "engine/anim/AnimSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

void AnimSystem::afterFrameHooks() { update(world_.clock().deltaTime); }

void AnimSystem::update(float dt) {
    // State machines first: a clip animation driven from their states sees this step's state.
    animators_.forEach([dt](Animator& a) { a.update(dt); });
    animations_.forEach([dt](Animation& a) { a.update(dt); });
}

}  // namespace engine
