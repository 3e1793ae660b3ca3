#include "player/Joystick.h"

#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"
#include "game/LevelState.h"

namespace {

// The stick works in screen pixels, the units of the touches; its pictures
// stand in their UI root's world, which the root maps onto the screen.
void placeAt(engine::Object& o, engine::Vec2 pixel) {
    engine::Transform& t = o.transform();
    const engine::Vec3 at = t.position();
    const glm::mat4 toScreen = engine::UiLayout::worldToScreen(o);
    const float z = (toScreen * glm::vec4(at, 1)).z;
    const glm::vec4 world = glm::inverse(toScreen) * glm::vec4(pixel.x, pixel.y, z, 1);
    t.setPosition({world.x, world.y, at.z});
}

engine::Vec2 pixelOf(const engine::Object& o) {
    const glm::vec4 p = engine::UiLayout::worldToScreen(o) * glm::vec4(o.transform().position(), 1);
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
    if (engine::Object* base = bg.get()) position = (pixelOf(object()) - pixelOf(*base)) * (1 / kRadius);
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
        engine::Vec2 centre = pixelOf(*base);
        engine::Vec2 offset = t.position - centre;
        float d2 = offset.x * offset.x + offset.y * offset.y;
        if (d2 > kRadius * kRadius) offset *= kRadius / std::sqrt(d2);
        placeAt(object(), centre + offset);
        return;
    }
    touchID = -1;
    placeAt(object(), pixelOf(*base));
}

void Joystick::JoystickAdjust() {
    auto touches = engine::Input::touches();
    if (!touches.empty()) JoystickAdjust(touches.back());
}

void Joystick::JoystickAdjust(const engine::Touch& touch) {
    if (touchID != -1 || !LevelState::InputLive()) return;
    touchID = touch.fingerId;
    placeAt(object(), touch.position);
    if (engine::Object* base = bg.get()) placeAt(*base, touch.position);
}

ZK_REGISTER_COMPONENT(Joystick)
