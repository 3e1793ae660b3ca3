/*
 * Starting fixes a due time, and the first frame at or past it sends the message once.
 */
#include "engine/data/SceneCall.h"

#include "engine/core/World.h"

namespace engine {

void SceneCall::bind(ClassBinder<SceneCall>& b) {
    b.field("target", &SceneCall::target)
        .field("method", &SceneCall::method)
        .field("vector", &SceneCall::vector)
        .field("delay", &SceneCall::delay);
}

// A negative delay counts as 0; starting at 12 with delay 1.5 gives 13.5.
void SceneCall::onStart() { due_ = Time::time() + (delay > 0 ? delay : 0); }

void SceneCall::onFrame() {
    if (done || method.empty() || Time::time() < due_) return;
    // Set before sending, so a target that resolves to null also uses up the call.
    done = true;
    Object* to = target ? target.get() : &object();
    if (to) to->sendMessage(method, Value(vector));
}

ZK_REGISTER_COMPONENT(SceneCall)

}  // namespace engine
