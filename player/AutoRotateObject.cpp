/*
 * Holds two small scene components. One spins its object about the up axis, looping an idle
 * animation if it has one, and a tap on the object stops or restarts the spin. The other frees its
 * listed children from their parent and then destroys its own object.
 */
#include "player/AutoRotateObject.h"

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void AutoRotateObject::bind(engine::ClassBinder<AutoRotateObject>& b) {
    b.method("Toggle", &AutoRotateObject::Toggle);
    b.field("dir", &AutoRotateObject::dir);
    b.field("rotating", &AutoRotateObject::rotating);
    b.field("speed", &AutoRotateObject::speed);
}

void AutoRotateObject::onCreate() {
    if (auto* a = object().getComponent<engine::Animation>()) {
        if (engine::AnimationState* s = a->state("idle1")) s->wrapMode = engine::WrapMode::Loop;
        a->play("idle1");
    }
    // The random offset makes copies turn at different rates; a speed set below 10 can come out
    // negative and turn the other way.
    speed += engine::Random::range(-10.0f, 10.0f);
}

bool AutoRotateObject::tappedThisFrame() const {
    const engine::Camera* cam = engine::Camera::mainCamera();
    if (!cam) return false;
    auto hitsMe = [&](engine::Vec2 p) {
        engine::RaycastHit hit;
        return engine::Physics::raycast(cam->screenPointToRay({p.x, p.y, 0}), hit) && hit.object() == &object();
    };
    // A mouse press and a touch in the same frame give a single true, so they toggle once and do
    // not cancel out.
    if (engine::Input::mouseButtonDown(0) && hitsMe(engine::Input::mousePosition())) return true;
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began && hitsMe(t.position)) return true;
    return false;
}

void AutoRotateObject::Toggle() {
    rotating = !rotating;
    // The direction flips only on restart: a tap stops the spin, and the next one starts it the
    // opposite way.
    if (rotating) dir = -dir;
}

void AutoRotateObject::onFrame() {
    if (tappedThisFrame()) Toggle();
    if (!rotating) return;
    const float degrees = speed * engine::Time::deltaTime() * static_cast<float>(dir);
    transform().setLocalRotation(transform().localRotation() * engine::angleAxis(degrees, engine::kUp));
}

void RemovePrefabRoot::bind(engine::ClassBinder<RemovePrefabRoot>& b) {
    b.field("children", &RemovePrefabRoot::children);
}

void RemovePrefabRoot::onCreate() {
    // The children are detached before the destroy below, so they are no longer under this object
    // when it goes; handles that are empty are passed over.
    for (const auto& h : children)
        if (engine::Object* c = h.get()) c->transform().setParent(nullptr);
    world().destroy(object());
}

ZK_REGISTER_COMPONENT(AutoRotateObject)
ZK_REGISTER_COMPONENT(RemovePrefabRoot)
