#include "player/Joystick.h"

#include "engine/core/World.h"
#include "game/LevelState.h"

namespace {

void placeAt(engine::Transform& t, engine::Vec2 p) {
    engine::Vec3 at = t.position();
    t.setPosition({p.x, p.y, at.z});
}

engine::Vec2 planar(const engine::Transform& t) {
    engine::Vec3 p = t.position();
    return {p.x, p.y};
}

}  // namespace

void Joystick::bind(engine::ClassBinder<Joystick>& b) {
    b.field("bg", &Joystick::bg);
    b.method("JoystickAdjust", static_cast<void (Joystick::*)()>(&Joystick::JoystickAdjust));
    b.method("ResetJoystick", &Joystick::ResetJoystick);
}

void Joystick::onCreate() {
    if (!bg && object().parent()) bg = object().parent()->findChild("StickBg");
}

void Joystick::onFrame() {
    // Outside play (paused, over, under a panel) the stick lets go and rests.
    if (!LevelState::InputLive()) touchID = -1;
    follow();
    if (engine::Object* base = bg.get()) position = (planar(transform()) - planar(base->transform())) * (1 / kRadius);
    else position = {0, 0};
}

void Joystick::follow() {
    engine::Object* base = bg.get();
    if (!base) return;
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.fingerId != touchID) continue;
        // A lifted finger lets go now: its id may come back next frame for a
        // finger that went down somewhere else on the screen.
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) break;
        engine::Vec2 centre = planar(base->transform());
        engine::Vec2 offset = t.position - centre;
        float d2 = offset.x * offset.x + offset.y * offset.y;
        if (d2 > kRadius * kRadius) offset *= kRadius / std::sqrt(d2);
        placeAt(transform(), centre + offset);
        return;
    }
    touchID = -1;
    placeAt(transform(), planar(base->transform()));
}

void Joystick::JoystickAdjust() {
    auto touches = engine::Input::touches();
    if (!touches.empty()) JoystickAdjust(touches.back());
}

void Joystick::JoystickAdjust(const engine::Touch& touch) {
    if (touchID != -1 || !LevelState::InputLive()) return;
    touchID = touch.fingerId;
    placeAt(transform(), touch.position);
    if (engine::Object* base = bg.get()) placeAt(base->transform(), touch.position);
}

ZK_REGISTER_COMPONENT(Joystick)
