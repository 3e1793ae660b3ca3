/*
 * Turns or moves objects by a rate times the elapsed time, so speed doesn't depend on the step
 * length. The fans turn in the physics step, the other components in the frame callback. The fans
 * share one helper that takes a world axis read afresh from the object.
 */
#include "player/FanRotate.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameSoundResPlayR.h"

using namespace engine::literals;

using engine::Time;
using engine::Vec3;

bool WeaponRotation::bRotation = true;
Vec3 WeaponRotation::vec{0, 0, 360};
ZK_PROCESS_STATE_VALUES(WeaponRotation, WeaponRotation::bRotation);
// Repeats the initial value of vec given above; change both together.
ZK_PROCESS_STATE(WeaponRotation) { WeaponRotation::vec = Vec3(0, 0, 360); }

namespace {

// A turn about one of the object's own axes, through its position.
void spin(engine::Transform& t, const Vec3& axis, float degrees) { t.rotateAround(t.position(), axis, degrees); }

}  // namespace

void FanRotate1::bind(engine::ClassBinder<FanRotate1>& b) { b.field("factor", &FanRotate1::factor); }

// Drawn again on each enable, so the speed can differ after a re-enable; the default factor 2
// gives 2 to 4 degrees per second.
void FanRotate1::onEnable() { m_Speed = engine::Random::range(1.0f, 2.0f) * factor; }

void FanRotate1::onPhysicsStep() { spin(transform(), transform().forward(), m_Speed * Time::fixedDeltaTime()); }

void FanRotate2::bind(engine::ClassBinder<FanRotate2>& b) { b.field("m_Speed", &FanRotate2::m_Speed); }

void FanRotate2::onPhysicsStep() { spin(transform(), transform().right(), m_Speed * Time::fixedDeltaTime()); }

void FanRotate3::bind(engine::ClassBinder<FanRotate3>& b) { b.field("m_Speed", &FanRotate3::m_Speed); }

void FanRotate3::onPhysicsStep() { spin(transform(), transform().up(), m_Speed * Time::fixedDeltaTime()); }

void WeaponRotation::onFrame() {
    if (bRotation) transform().rotate(vec * Time::deltaTime());
}

// The starting angles are kept here and written back whole each frame, so turns made by other code
// are overwritten. At 100 degrees per second a full turn takes 3.6 seconds.
void Rotate::onStart() { angle = transform().eulerAngles(); }

void Rotate::onFrame() {
    angle.y += 100 * Time::deltaTime();
    transform().setEulerAngles(angle);
}

void Move::bind(engine::ClassBinder<Move>& b) {
    b.method("PlayRicochet", &Move::PlayRicochet);
    b.field("moveSpeed", &Move::moveSpeed);
}

// The name must match the one registered in bind; the random delay keeps several objects from
// sounding together.
void Move::onStart() { invoke("PlayRicochet"_name, engine::Random::range(0.7f, 1.5f)); }

void Move::onFrame() {
    transform().setPosition(transform().position() + transform().forward() * (moveSpeed * Time::deltaTime()));
}

// Stays silent when no sound object exists.
void Move::PlayRicochet() {
    if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->PlayRicochet();
}

// Reapplied every frame, so drift from the parent's origin is undone.
void KeepPos::onFrame() { transform().setLocalPosition({0, 0, 0}); }

ZK_REGISTER_COMPONENT(FanRotate1)
ZK_REGISTER_COMPONENT(FanRotate2)
ZK_REGISTER_COMPONENT(FanRotate3)
ZK_REGISTER_COMPONENT(WeaponRotation)
ZK_REGISTER_COMPONENT(Rotate)
ZK_REGISTER_COMPONENT(Move)
ZK_REGISTER_COMPONENT(KeepPos)
