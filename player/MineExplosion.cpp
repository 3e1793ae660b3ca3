/*
 * Runs a mine as two instances of one component, joined by the parent link. The sphere's instance
 * watches for contact, marks itself and the main mine as detonated, and starts Detonate on the
 * main one. That routine beeps, waits, shows the effects, deals the blast and then destroys the
 * object, or leaves that to onPhysicsStep while a sound plays. Without a trigger, Detonate shows
 * the effects first and waits just before the blast.
 */
#include "player/MineExplosion.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "player/Explosion.h"
#include "player/WorldRecenter.h"

using namespace engine::literals;

using engine::Vec3;

namespace {

constexpr int kPlayerLayer = 11, kEnemyLayer = 13;
constexpr float kGroundRay = 2;  // metres below the mine searched for the ground

// The mine a trigger sphere belongs to: its parent's mine, or itself.
MineExplosion* mainMine(MineExplosion& sphere) {
    engine::Object* p = sphere.object().parent();
    MineExplosion* m = p ? p->getComponent<MineExplosion>() : nullptr;
    return m ? m : &sphere;
}

}  // namespace

void MineExplosion::bind(engine::ClassBinder<MineExplosion>& b) {
    b.method("Detonate", &MineExplosion::Detonate);
    b.method("AlignToGround", &MineExplosion::AlignToGround);
    b.field("explosionDamage", &MineExplosion::explosionDamage, {0, 100000});
    b.field("damageDelay", &MineExplosion::damageDelay, {0, 60});  // seconds
    b.field("blastForce", &MineExplosion::blastForce, {0, 10000});
    b.field("explosionEffect", &MineExplosion::explosionEffect);
    b.field("explosionFX", &MineExplosion::explosionFX);
    b.field("beepFx", &MineExplosion::beepFx);
    b.field("isRadiusCollider", &MineExplosion::isRadiusCollider);
    b.field("blastMask", &MineExplosion::blastMask);
    b.field("initPosMask", &MineExplosion::initPosMask);
}

void MineExplosion::onCreate() {
    myTransform = &transform();
    if (engine::Object* p = world().findWithTag("Player"))
        if (auto* r = p->getComponent<WorldRecenter>()) WorldRecenterComponent = r;
    // A sphere instance needs only the recentre handle, for its trigger test; the radius and the
    // ground pose belong to the main mine.
    if (isRadiusCollider) return;
    if (auto* sphere = object().getComponentInChildren<engine::SphereCollider>()) radius = sphere->radius();
    AlignToGround();
}

void MineExplosion::AlignToGround() {
    // Down is the mine's own, so a tilted mine searches along its tilt. A miss leaves the pose and
    // inPosition as they were.
    const Vec3 down = -transform().up();
    if (!engine::Physics::raycast(transform().position(), down, hitInit, kGroundRay, initPosMask,
                                  engine::QueryTriggers::Ignore))
        return;
    const Vec3 n = glm::normalize(hitInit.normal);
    const Vec3 up = transform().up();
    // The normalized Quat(1 + c, axis) is the shortest turn from up to n. With up (0,1,0) and n
    // (1,0,0), c is 0 and the axis (0,0,-1), which gives 90 degrees about -z. Near c = -1 its
    // length falls toward zero and no axis is defined, so the rotation is kept.
    const float c = glm::dot(up, n);
    const Vec3 axis = glm::cross(up, n);
    if (c > -0.9999f)
        transform().setRotation(glm::normalize(engine::Quat(1 + c, axis.x, axis.y, axis.z)) * transform().rotation());
    transform().setPosition(hitInit.point);
    inPosition = true;
}

void MineExplosion::onTriggerEnter(engine::Collider& other) {
    if (!isRadiusCollider || detonated) return;
    // A world shift moves the mine under whatever stands near it: no step set it off.
    if (WorldRecenter* r = WorldRecenterComponent.get())
        if (engine::Time::time() - r->worldRecenterTime <= 0.2 * engine::Time::timeScale()) return;
    const int layer = other.object().layer();
    if (layer != kPlayerLayer && layer != kEnemyLayer && !other.attachedRigidBody()) return;
    detonated = true;
    MineExplosion* mine = mainMine(*this);
    // Set before the routine starts, since Detonate reads triggered to choose the beep and the
    // early wait.
    mine->triggered = true;
    mine->detonated = true;
    for (auto* c : object().getComponents<engine::SphereCollider>()) c->setEnabled(false);
    if (mine != this) mine->startRoutine("Detonate"_name);
}

engine::Routine MineExplosion::Detonate() {
    detonated = true;
    auto* source = object().getComponent<engine::AudioSource>();
    if (triggered) {
        if (beepFx && source) source->playOneShot(beepFx);
        co_await engine::WaitSeconds{damageDelay};
    }
    // Read after the fuse, so a mine shifted during that wait goes off where it stands now.
    const Vec3 pos = myTransform->position();
    explosion::playEffects(
        explosionEffect.get(),
        [&](const engine::Object& child) {
            explodePos = pos + (child.name() == "Shockwave" ? Vec3(0, -0.15f, 0) : Vec3(0, 0.1f, 0));
            return explodePos;
        },
        explosionEffect ? explosionEffect->transform().up() : engine::kUp);
    if (source && explosionFX) source->setClip(explosionFX);
    audioPlayed = explosion::hideAndSound(object());
    if (!triggered) co_await engine::WaitSeconds{damageDelay};
    // The callback ignores its argument, so damage has no falloff: with a sphere radius of 4 the
    // reach is 6 m, and the default 200 applies at 5 m as at 1 m.
    const int damage = explosionDamage;
    explosion::blast(
        object(), pos, 1.5f * radius, radius, blastForce, blastMask, [&](float) { return static_cast<float>(damage); },
        true, hit);
    for (auto* c : object().getComponentsInChildren<engine::SphereCollider>()) c->setEnabled(false);
    // With a sound playing the object must outlive this routine; onPhysicsStep removes it once the
    // sound ends.
    if (!audioPlayed) world().destroy(object());
}

void MineExplosion::onPhysicsStep() {
    if (isRadiusCollider || !audioPlayed) return;
    if (!explosion::sounding(object())) world().destroy(object());
}

ZK_REGISTER_COMPONENT(MineExplosion)
