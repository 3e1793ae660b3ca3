#pragma once
// A call by name that a scene makes once: `delay` game seconds after this
// component starts, it sends `method` with the argument `vector` to the
// components of `target` (of its own object when the target is not set).
// Scenes use it for the set-up a level needs once it is running, such as
// preparing a body with its start rotation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SceneCall : public Component {
    ZK_COMPONENT(SceneCall, Component)
public:
    // Data fields: "target" (an object), "method" (a method name), "vector"
    // (the argument, [0, 0, 0] by default), "delay" (seconds, 0 or more;
    // 0 calls on the first frame).
    static void bind(ClassBinder<SceneCall>& b);
    void onStart() override;
    void onFrame() override;

    Handle<Object> target;
    std::string method;
    Vec3 vector{0, 0, 0};
    float delay = 0;
    bool done = false;  // the call was made

private:
    double due_ = 0;
};

}  // namespace engine
