/*
 * Carries out the steps of an explosion for the object that owns it, which decides their order and
 * timing. The blast gathers colliders in reach, drops those behind cover, then sends damage and
 * pushes bodies one target at a time. Its cover test needs the explosive's own colliders still
 * enabled, so they may be switched off only afterwards.
 */
#include "player/Explosion.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "player/ShotDispatch.h"

using namespace engine::literals;

using engine::Vec3;

namespace explosion {

namespace {

// The shortest turn taking `from` onto `to` (both unit length).
engine::Quat fromTo(const Vec3& from, const Vec3& to) {
    const float c = glm::dot(from, to);
    // Opposite directions have a zero cross product and so give no axis; a half turn about forward
    // serves, as it is perpendicular to the up vector passed as `from`.
    if (c < -0.9999f) return engine::angleAxis(180, engine::kForward);
    const Vec3 axis = glm::cross(from, to);
    // Normalizing (1 + cos, axis) gives the half-angle quaternion without trigonometry: at 90
    // degrees, 1 and a unit axis become cos 45 and sin 45.
    return glm::normalize(engine::Quat(1 + c, axis.x, axis.y, axis.z));
}

bool ownedBy(const engine::Collider& c, const engine::Object& self) {
    for (const engine::Object* o = &c.object(); o; o = o->parent())
        if (o == &self) return true;
    return false;
}

}  // namespace

void playEffects(engine::Object* effect, const std::function<Vec3(const engine::Object&)>& at, const Vec3& up) {
    if (!effect) return;
    // `up` may have any length except zero, which cannot be normalized.
    const engine::Quat turn = fromTo(engine::kUp, glm::normalize(up));
    for (engine::Object* child : effect->children()) {
        child->transform().setPosition(at(*child));
        child->transform().setRotation(turn);
        if (auto* ps = child->getComponent<engine::ParticleSystem>()) ps->play();
    }
}

bool hideAndSound(engine::Object& self) {
    // The look may hang below the object (a barrel's box): all of it goes.
    for (auto* r : self.getComponentsInChildren<engine::Renderer>()) r->setEnabled(false);
    auto* source = self.getComponent<engine::AudioSource>();
    if (!source || source->clipName().empty()) return false;
    const float ts = engine::Time::timeScale();
    // The pitch follows slow motion: at a time scale of 0.5 it is drawn between 0.375 and 0.5.
    source->pitch = engine::Random::range(0.75f * ts, ts);
    source->play();
    return true;
}

float blast(engine::Object& self, const Vec3& centre, float reach, float radius, float force, int mask,
            const std::function<float(float)>& damage, bool whole, engine::RaycastHit& lastHit) {
    float dealt = 0;
    const std::vector<engine::Collider*> inReach =
        engine::Physics::overlapSphere(centre, reach, mask, engine::QueryTriggers::Ignore);
    // Handles, since a receiver may destroy what it was sent to.
    std::vector<engine::Handle<engine::Collider>> targets(inReach.begin(), inReach.end());
    for (const auto& h : targets) {
        engine::Collider* c = h.get();
        if (!c || !c->enabled() || ownedBy(*c, self)) continue;
        const Vec3 from = c->transform().position();
        // Cover: the first thing on the line back to the explosive must be the explosive.
        if (!engine::Physics::linecast(from, centre, lastHit, engine::kAllLayers, engine::QueryTriggers::Ignore))
            continue;
        if (!lastHit.collider || !ownedBy(*lastHit.collider, self)) continue;
        const float amount = damage(glm::distance(from, centre));
        // Below 1 no damage is sent, but the push further down still applies.
        if (amount >= 1) {
            dealt = amount;
            engine::Object& target = c->object();
            const engine::Value value = whole ? engine::Value(static_cast<int>(amount)) : engine::Value(amount);
            target.sendMessageUpwards("ApplyDamage"_name, value);
            // The first message may have destroyed the target, which would leave `target`
            // dangling, so the handle is asked again before each further use.
            if (!h.get()) continue;
            shot::HitTarget(target, shot::GunShot(shot::GunInHand(), false));
        }
        if (!h.get()) continue;
        // Scaling by mass makes the push equal for light and heavy bodies: a force of 15 is an
        // impulse of 30 on 2 kg and 1200 on 80 kg, both 15 m/s before falloff.
        if (engine::RigidBody* body = c->attachedRigidBody())
            body->addExplosionForce(force * body->mass(), centre, radius, 3, engine::ForceMode::Impulse);
    }
    return dealt;
}

bool sounding(engine::Object& self) {
    auto* source = self.getComponent<engine::AudioSource>();
    return source && source->isPlaying();
}

}  // namespace explosion
