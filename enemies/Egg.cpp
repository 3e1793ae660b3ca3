#include "enemies/Egg.h"

#include <numbers>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

engine::Handle<engine::Object> Egg::eggTran;

ZK_PROCESS_STATE_VALUES(Egg, Egg::eggTran);

namespace {
constexpr float kTilt = -90;  // degrees about x: the egg stands upright
float now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void Egg::onStart() {
    vec3.x = kTilt;
    vec3.z = 0;
    eggTran = object();
    bHasEgg = true;
    eggStartTime = now();
}

void Egg::onLateFrame() {
    engine::Transform& t = transform();
    // One radian per second about its own up axis.
    t.rotate(engine::kUp, engine::Time::deltaTime() * 180.0f / std::numbers::pi_v<float>);
    vec3.y = t.eulerAngles().y;
    t.setEulerAngles(vec3);
    if (liveTime - (now() - eggStartTime) > 0) return;
    bHasEgg = false;
    world().destroy(object());
}

void Egg::onDestroy() {
    // An egg that outlived its successor's throw must not call that one off.
    if (!eggTran || eggTran.get() == &object()) bHasEgg = false;
}

ZK_REGISTER_COMPONENT(Egg)
